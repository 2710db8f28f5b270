#pragma once
// Counting ink in a part of a painted or printed label image.
#include <QImage>
#include <QRect>

#include <algorithm>

namespace tk::test {

// The dark pixels of `image` inside `r` (clipped to the image).
inline int inkIn(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace tk::test

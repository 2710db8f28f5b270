#pragma once
// Helpers of the component engine tests.

#include "platform/component/Jqx.h"

#include <QImage>
#include <QRect>

namespace tk::test {

// Releases an engine component at the end of a test.
class Released
{
public:
    explicit Released(JqxHandle h) : h_(h) {}
    ~Released() { JQX_ReleaseComponent(h_); }
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    operator JqxHandle() const { return h_; }

private:
    JqxHandle h_;
};

// True when every pixel is pure black or pure white: what printing must give.
inline bool onlyBlackAndWhite(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            if (p != 0 && p != 0xFFFFFF)
                return false;
        }
    return true;
}

// A pixel that is not pure white.
inline bool isInk(QRgb p)
{
    return (p & 0xFFFFFF) != 0xFFFFFF;
}

// The box around the ink of an image, or of a part of it, and how many
// pixels of ink there are; the sides are -1 where there is none.
struct Ink
{
    int left = -1, top = -1, right = -1, bottom = -1;
    int count = 0;
    bool any() const { return count > 0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

inline Ink inkOf(const QImage& img, const QRect& within = QRect())
{
    const QRect r = within.isNull() ? img.rect() : within;
    Ink b;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isInk(img.pixel(x, y))) {
                ++b.count;
                if (b.left < 0 || x < b.left)
                    b.left = x;
                if (x > b.right)
                    b.right = x;
                if (b.top < 0)
                    b.top = y;
                b.bottom = y;
            }
    return b;
}

} // namespace tk::test

#pragma once
// Helpers of the component engine tests.

#include "platform/component/Jqx.h"

#include <QImage>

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

} // namespace tk::test

#pragma once
// Barcodes read back from printed images by an independent reader (zxing-cpp),
// so that tests prove what a scanner would see, not what our encoder meant.

// Results give their text as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace tk::test {

inline std::vector<ZXing::Result> readBarcodes(const QImage& img, bool all)
{
    const QImage grey = img.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    if (all)
        return ZXing::ReadBarcodes(view, hints);
    return {ZXing::ReadBarcode(view, hints)};
}

inline std::string resultText(const ZXing::Result& r)
{
    std::string t = r.text();
    // GS1 element strings come back with group separators between them.
    std::erase(t, '\x1d');
    return t;
}

// The text of the one symbol in the image, "<no symbol>" when none is found.
inline std::string decodeBarcode(const QImage& img)
{
    const std::vector<ZXing::Result> r = readBarcodes(img, false);
    return r.front().isValid() ? resultText(r.front()) : "<no symbol>";
}

// The texts of every symbol in the image, sorted.
inline std::vector<std::string> decodeAllBarcodes(const QImage& img)
{
    std::vector<std::string> out;
    for (const ZXing::Result& r : readBarcodes(img, true))
        if (r.isValid())
            out.push_back(resultText(r));
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace tk::test

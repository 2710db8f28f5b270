// Damaged text and barcode records with any content, printed and drawn: no
// crash, no overrun, bounded memory. The first byte picks the kind, the next
// bytes overwrite the record from its start (so geometry, font, style and the
// symbol settings all vary), the rest is the content as UTF-16.
#include "platform/component/Jqx.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

QGuiApplication* app()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    return a.get();
}

template <class R> void overwrite(R* rec, const std::uint8_t* data, std::size_t n)
{
    if (rec && n > 0)
        std::memcpy(rec->data(), data, std::min(n, R::kSize));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    app();
    if (size < 2)
        return 0;
    const bool isText = data[0] & 1;
    // At most this many bytes go into the record; the rest is content.
    const std::size_t recBytes = std::min<std::size_t>(size - 1, data[1] * 16u);
    const std::uint8_t* rec = data + 2;
    const std::size_t recN = std::min(recBytes, size - 2);
    const std::uint8_t* rest = rec + recN;
    const std::size_t restN = size - 2 - recN;
    std::u16string content(restN / 2, u' ');
    std::memcpy(content.data(), rest, content.size() * 2);

    const tk::JqxHandle h = isText ? JQX_AddText(nullptr, 1, 1) : JQX_AddCodebar(nullptr, 1, 1);
    if (isText)
        overwrite(JQX_GetTextAttrib(h), rec, recN);
    else
        overwrite(JQX_GetCodebarAttrib(h), rec, recN);
    JQX_SetContent(h, content);
    JQX_Encode(h);
    QImage img = tk::makePrintImage(240, 240, 8);
    {
        QPainter p(&img);
        tk::JqxDevice dc{&p};
        JQX_Print(h, &dc, 8, 8);
        JQX_Draw(h, &dc, -1, -1);
    }
    char buf[256];
    JQX_GeneratePrintInstruct(h, buf, sizeof buf, 1, "V%d");
    JQX_ReleaseComponent(h);
    return 0;
}

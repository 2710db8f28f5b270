// Records and pictures come from label files: any bytes copied into a
// component's record, and any bytes handed over as its picture, must draw,
// print, hit-test and edit without a crash or an overrun.
//
// Input: one byte choosing the kind, then the record's bytes (as many as
// there are, over the kind's default record), then for pictures the image
// bytes.
#include "platform/component/Jqx.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

void ensureApplication()
{
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "component_record_fuzzer";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

template <class R> std::size_t fill(R* rec, const uint8_t* data, std::size_t size)
{
    const std::size_t n = std::min(size, R::size());
    std::memcpy(rec->data(), data, n);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    if (size < 1)
        return 0;
    using namespace tk;
    const int kind = data[0] % 7;
    ++data;
    --size;
    JqxHandle h = 0;
    std::size_t used = 0;
    switch (kind) {
    case 0:
        h = JQX_AddBox(nullptr, 1, 1);
        used = fill(JQX_GetBoxAttrib(h), data, size);
        break;
    case 1:
        h = JQX_AddEllipse(nullptr, 1, 1);
        used = fill(JQX_GetEllipseAttrib(h), data, size);
        break;
    case 2:
        h = JQX_AddLine(nullptr, 1, 1);
        used = fill(JQX_GetLineAttrib(h), data, size);
        break;
    case 3:
        h = JQX_AddPicture(nullptr, 1, 1);
        used = fill(JQX_GetPictureAttrib(h), data, size);
        if (size > used) {
            const JqxPicture pic{std::uint32_t(size - used), data + used};
            QString error;
            if (JQX_SetPicture(h, &pic, &error) == JqxOk)
                JQX_PreparePicture(h);
        }
        break;
    case 4:
        h = JQX_AddRfid(nullptr, 1, 1);
        used = fill(JQX_GetRfidAttrib(h), data, size);
        JQX_SetContent(h, u"E2801160");
        break;
    case 5:
        h = JQX_AddText(nullptr, 1, 1);
        used = fill(JQX_GetTextAttrib(h), data, size);
        break;
    default:
        h = JQX_AddCodebar(nullptr, 1, 1);
        used = fill(JQX_GetCodebarAttrib(h), data, size);
        break;
    }

    QImage printed = makePrintImage(96, 96, 8);
    {
        QPainter painter(&printed);
        JqxDevice dc{&painter};
        JQX_Print(h, &dc, 8, 8);
    }
    JQX_SetScale(h, 3, 3);
    JQX_SetSelected(h, 1);
    QImage screen(96, 96, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        JqxDevice dc{&painter};
        JQX_Draw(h, &dc, -1, -1);
    }
    for (int y = 0; y < 96; y += 12)
        for (int x = 0; x < 96; x += 12) {
            JQX_PointInSelf(h, x, y);
            JQX_PointInFocus(h, x, y);
        }
    JQX_SelfInRect(h, 0, 0, 95, 95);
    JqxRectF mm;
    JqxRect px;
    JQX_GetCrisisRect(h, &mm);
    JQX_GetCrisisRectPx(h, &px);
    for (int grip = 0; grip <= 8; ++grip)
        JQX_Stretch(h, grip, 5, 5, 9, 12, grip & 1);
    JQX_Moving(h, 2, 3);
    JQX_MoveFinish(h);
    JQX_SetNextPoint(h, 20, 30, 1);
    JQX_ReleaseComponent(h);
    return 0;
}

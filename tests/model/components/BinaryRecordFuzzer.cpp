// Binary component records come from label files, undo entries and the
// clipboard: any bytes must read without a crash, an overrun or a large
// allocation, and a record that reads must write and read back the same.
//
// Input: one byte choosing the kind, then the record after its kind word.
#include "model/components/ByteCursor.h"
#include "model/components/ComponentBinaryRecord.h"
#include "model/components/ComponentFactory.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {

void ensureApplication()
{
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "component_binary_record_fuzzer";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

std::unique_ptr<tk::CComponentManager> make(int kind)
{
    using namespace tk;
    switch (kind) {
    case 0:
        return CreateTextComponent(0, 0, u"x", 4, 4, 8);
    case 1:
        return CreateBarcodeComponent(nullptr, 0, 0, 4, 4, 8);
    case 2:
        return CreateLineComponent(nullptr, 0, 0, 4, 4, 8);
    case 3:
        return CreateBoxComponent(nullptr, 0, 0, 4, 4, 8);
    case 4:
        return CreateEllipseComponent(nullptr, 0, 0, 4, 4, 8);
    default:
        return CreatePictureComponent(nullptr, 0, 0, 4, 4, 8);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    if (size < 1)
        return 0;
    const int kind = data[0] % 6;
    auto m = make(kind);
    tk::ByteCursor in(std::span<const std::uint8_t>(data + 1, size - 1));
    if (!m->ReadRecordFrom(in)) {
        if (in.position() != 0)
            std::abort(); // a failed read gives the bytes back
        return 0;
    }
    m->PushAttributes();
    const std::vector<std::uint8_t> written = tk::WriteComponentRecord(*m);
    auto again = make(kind);
    tk::ByteCursor back(std::span<const std::uint8_t>(written).subspan(4));
    if (!again->ReadRecordFrom(back) || !back.atEnd())
        std::abort(); // what was written must read back
    return 0;
}

// A second program for the clipboard test under a real X display: "copy"
// copies a text of the given content from a label view and keeps serving the
// clipboard until its input closes; "paste" pastes into a new label view and
// prints what it pasted.

#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "tests/editor/LabelViewTestData.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    tk::CLabelView view;
    view.ApplyPageRecord(tk::test::pageOf(60, 40));
    tk::LabelDocument& doc = view.document();
    if (std::strcmp(argv[1], "copy") == 0 && argc >= 3) {
        const auto id = doc.addComponent(
            tk::CreateTextComponent(4, 5, QString::fromUtf8(argv[2]).toStdU16String(), 1, 1, 8));
        doc.select(id);
        if (view.CopySelection() != 1)
            return 1;
        std::printf("copied\n");
        std::fflush(stdout);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
            char c;
            if (read(STDIN_FILENO, &c, 1) <= 0)
                app.quit();
        });
        // Never outlives a test that forgot it.
        QTimer::singleShot(60000, &app, &QApplication::quit);
        return app.exec();
    }
    if (std::strcmp(argv[1], "paste") == 0) {
        const int n = view.PasteClipboard();
        std::u16string content;
        if (n > 0)
            JQX_GetContent(doc.components().front().manager->component(), &content);
        std::printf("pasted %d %s\n", n, QString::fromStdU16String(content).toUtf8().constData());
        return 0;
    }
    return 2;
}

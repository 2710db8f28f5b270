// The library's exported functions. Each checks that it runs on the thread of
// the program's QApplication (there is nothing it could do elsewhere) and
// resolves every window handle against the live widgets before using it.

#include "platform/core/Export.h"
#include "platform/win/WindowHandle.h"
#include "symbol/CDlgSymbol.h"
#include "symbol/InputWindow.h"
#include "symbol/Symbol.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace tk::symbol {

namespace {

// The one dialog; null before it is made and after its owner took it along.
QPointer<CDlgSymbol> gDialog;
// The window the dialog was made for, when it was made for one.
QPointer<QWidget> gOwner;
QPointer<QWidget> gInput;
bool gCleanupAdded = false;

bool onUiThread()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

// A dialog without an owner would outlive the application's widgets.
void deleteDialog()
{
    delete gDialog.data();
}

void makeDialog(QWidget* owner)
{
    gOwner = owner;
    gDialog = new CDlgSymbol(owner);
    if (!gCleanupAdded) {
        qAddPostRoutine(deleteDialog);
        gCleanupAdded = true;
    }
}

void show()
{
    if (!gDialog)
        makeDialog(nullptr);
    // A modal dialog open in front blocks every window that is not its own:
    // the picker becomes a tool window of it while it is up, and returns to
    // its owner afterwards.
    QWidget* host = QApplication::activeModalWidget();
    if (host == gDialog.data())
        host = nullptr;
    QWidget* parent = host ? host : gOwner.data();
    if (gDialog->parentWidget() != parent) {
        const QRect where = gDialog->geometry();
        gDialog->setParent(parent, parent ? Qt::Tool : Qt::Dialog);
        gDialog->setGeometry(where);
    }
    gDialog->show();
    gDialog->raise();
    gDialog->activateWindow();
}

} // namespace

QWidget* InputWindow()
{
    return gInput.data();
}

} // namespace tk::symbol

extern "C" {

TK_EXPORT void CreateSymbolDialogInstance(SymbolWindowHandle parent)
{
    using namespace tk::symbol;
    if (!onUiThread() || gDialog)
        return;
    makeDialog(tk::win::windowFromHandle(parent));
}

TK_EXPORT void ShowSymbolDialog(void)
{
    if (tk::symbol::onUiThread())
        tk::symbol::show();
}

TK_EXPORT void ShowSymbolDlg(int)
{
    if (tk::symbol::onUiThread())
        tk::symbol::show();
}

TK_EXPORT void SetSymbolDialogInputHwnd(SymbolWindowHandle input)
{
    if (tk::symbol::onUiThread())
        tk::symbol::gInput = tk::win::windowFromHandle(input);
}

} // extern "C"

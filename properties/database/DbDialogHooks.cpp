#include "properties/database/DbDialogHooks.h"

#include "platform/database/Database.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace tk {

DbDialogHooks DbDialogHooks::withDefaults() const
{
    DbDialogHooks h = *this;
    if (!h.chooseFile)
        h.chooseFile = [](QWidget* parent, const QString& title, const QString& filter) {
            return QFileDialog::getOpenFileName(parent, title, QString(), filter, nullptr,
                                                QFileDialog::DontUseNativeDialog);
        };
    if (!h.message)
        h.message = [](QWidget* parent, const QString& text) {
            QMessageBox::warning(parent, QString(), text);
        };
    if (!h.confirm)
        h.confirm = [](QWidget* parent, const QString& text) {
            return QMessageBox::question(parent, QString(), text) == QMessageBox::Yes;
        };
    if (!h.run)
        h.run = [](QDialog& dialog) { return dialog.exec(); };
    if (!h.createConnection)
        h.createConnection = &Ado_CreateInstance;
    return h;
}

} // namespace tk

/*
 * Routes warnings and picture choices either to an installed hook or to a Qt dialog. Each hook
 * lives in one program-wide slot that the setters replace and the two calls test every time, so a
 * change takes effect at the next call.
 */
#include "properties/attrib/AttribServices.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tk::attrib {
namespace {

// Returns a reference, so the setter can assign through it; the slot is created empty on first
// use.
WarningHook& warningHook()
{
    static WarningHook hook;
    return hook;
}

PictureChooserHook& chooserHook()
{
    static PictureChooserHook hook;
    return hook;
}

} // namespace

void setWarningHook(WarningHook hook)
{
    warningHook() = std::move(hook);
}

void setPictureChooserHook(PictureChooserHook hook)
{
    chooserHook() = std::move(hook);
}

void warn(QWidget* parent, const QString& text)
{
    if (warningHook()) {
        warningHook()(parent, text);
        return;
    }
    QMessageBox::warning(parent, QString(), text);
}

QString choosePicture(QWidget* parent, const QString& folder)
{
    if (chooserHook())
        return chooserHook()(parent, folder);
    QFileDialog dialog(parent, QString(), folder,
                       QStringLiteral("*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff"));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling and an empty selection both give the empty answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

} // namespace tk::attrib

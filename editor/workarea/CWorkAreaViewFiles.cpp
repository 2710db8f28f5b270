// CWorkAreaView: opening and saving label files, the question before a
// modified label closes, and the dialogs these ask through.

#include "editor/workarea/CWorkAreaView.h"

#include "editor/files/PreviewImage.h"
#include "platform/language/Language.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tk {

namespace {

// The save dialog's filters: the XML form first; a template only as ZRT.
const QString kXmlFilter = QStringLiteral("Kestrove Files (*.ZRX *.zrx)");
const QString kBinaryFilter = QStringLiteral("Kestrove Files (*.ZRF *.zrf)");
const QString kTemplateFilter = QStringLiteral("Kestrove Template Files (*.ZRT *.zrt)");

} // namespace

CWorkAreaView::Prompts CWorkAreaView::DefaultPrompts()
{
    Prompts p;
    p.saveFileName = [](QWidget* parent, const QString& caption, const QString& filters,
                        QString* selectedFilter) {
        // The toolkit's own dialog: the overwrite question is ours.
        QFileDialog dialog(parent, caption, QString(), filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (selectedFilter && !selectedFilter->isEmpty())
            dialog.selectNameFilter(*selectedFilter);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        if (selectedFilter)
            *selectedFilter = dialog.selectedNameFilter();
        return dialog.selectedFiles().front();
    };
    p.ask = [](QWidget* parent, const QString& caption, const QString& text,
               QMessageBox::StandardButtons buttons) {
        return QMessageBox::question(parent, caption, text, buttons);
    };
    p.tell = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QString(), text);
    };
    return p;
}

void CWorkAreaView::setTemplate(bool on)
{
    template_ = on;
    for (Entry& e : views_)
        e.view->setTemplateFlag(on);
}

void CWorkAreaView::setTitle(const QString& title)
{
    title_ = title;
    emit titleChanged(title);
}

bool CWorkAreaView::isModified() const
{
    for (const Entry& e : views_)
        if (e.view->document().modified)
            return true;
    return false;
}

bool CWorkAreaView::LoadLabelFile(const QString& path)
{
    if (views_.empty())
        return false;
    QString message;
    QStringList notices;
    bool isTemplate = template_;
    // The views change only when the whole file was read; the path and the
    // title follow only then.
    if (!files::LoadLabelFile(path, *this, &message, &notices, &isTemplate)) {
        if (!message.isEmpty())
            prompts_.tell(this, message);
        return false;
    }
    setTemplate(isTemplate);
    path_ = path;
    setTitle(files::LabelFileTitle(path));
    LayoutWorkArea();
    if (!notices.isEmpty())
        prompts_.tell(this, notices.join(QLatin1Char('\n')));
    return true;
}

std::optional<QString> CWorkAreaView::chooseSavePath()
{
    QString filter = template_ ? kTemplateFilter : kXmlFilter;
    const QString filters =
        template_ ? kTemplateFilter : kXmlFilter + QStringLiteral(";;") + kBinaryFilter;
    QString path = prompts_.saveFileName(this, LangText(45121), filters, &filter);
    if (path.isEmpty())
        return std::nullopt;
    // The name keeps an extension of a form we write; any other gets the
    // chosen filter's (so "x.ZRX.txt" becomes "x.ZRX.txt.ZRX", never a file
    // that nothing is written to).
    const files::LabelFileForm form = files::LabelFileFormOf(path);
    const bool kept =
        template_ ? form == files::LabelFileForm::BinaryTemplate
                  : form == files::LabelFileForm::Xml || form == files::LabelFileForm::Binary;
    if (!kept) {
        if (template_)
            path += QStringLiteral(".ZRT");
        else
            path += filter == kBinaryFilter ? QStringLiteral(".ZRF") : QStringLiteral(".ZRX");
    }
    if (QFileInfo::exists(path)) {
        const QString question = LangText(45120).arg(path);
        if (prompts_.ask(this, LangText(45121), question, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return std::nullopt;
    }
    return path;
}

bool CWorkAreaView::writeTo(const QString& path)
{
    QString message;
    QString warning;
    const bool ok = files::SaveLabelFile(path, *this, &message, &warning);
    if (!warning.isEmpty())
        prompts_.tell(this, warning);
    if (!ok) {
        prompts_.tell(this, message);
        return false;
    }
    path_ = path;
    setTitle(files::LabelFileTitle(path));
    return true;
}

bool CWorkAreaView::SaveWorkArea(bool saveAs)
{
    if (views_.empty())
        return false;
    // A stored path is used by Save when we can write its form; a path of a
    // form that is only read (an XML template) asks for a new name.
    const files::LabelFileForm form = files::LabelFileFormOf(path_);
    if (!saveAs && !path_.isEmpty() && files::IsWritableForm(form) &&
        (!template_ || form == files::LabelFileForm::BinaryTemplate))
        return writeTo(path_);
    const std::optional<QString> chosen = chooseSavePath();
    if (!chosen)
        return false;
    return writeTo(*chosen);
}

bool CWorkAreaView::SavePrinterTemplateAs()
{
    // The template stands beside the label file: the label is saved first,
    // and a save that was cancelled or failed makes no template.
    if (!SaveWorkArea(false))
        return false;
    for (int i = 0; i < viewCount(); ++i) {
        QString message;
        if (files::SavePrinterTemplateAs(*view(i), i + 1, &message) != 0) {
            if (!message.isEmpty())
                prompts_.tell(this, message);
            return false;
        }
    }
    return true;
}

QImage CWorkAreaView::ComposePreviewImage()
{
    std::vector<QImage> images;
    for (Entry& e : views_)
        images.push_back(files::RenderPreviewOfView(*e.view));
    return files::ComposePreviewImage(images);
}

bool CWorkAreaView::QuerySaveWorkArea()
{
    // The job works on the views until it ends.
    if (printing())
        return false;
    if (isModified()) {
        const QMessageBox::StandardButton answer =
            prompts_.ask(this, title_, LangText(40048),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return false;
        // A save that was cancelled or failed keeps the label open.
        if (answer == QMessageBox::Yes && !SaveWorkArea(false))
            return false;
    }
    for (Entry& e : views_)
        e.view->ReleaseLabelContents();
    return true;
}

} // namespace tk

#include "printing/download/DialogPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace tk {

void TellUser(const PageMessage& showMessage, QWidget* parent, const QString& text)
{
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(parent, parent ? parent->windowTitle() : QString(), text);
}

QString PickFileFor(const PickFile& pickFile, QWidget* parent, const QString& filter)
{
    return pickFile ? pickFile(parent, filter)
                    : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

} // namespace tk

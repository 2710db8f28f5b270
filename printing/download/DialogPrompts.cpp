#include "printing/download/DialogPrompts.h"

#include <QFileDialog>
#include <QWidget>

namespace tk {

QString PickFileFor(const PickFile& pickFile, QWidget* parent, const QString& filter)
{
    return pickFile ? pickFile(parent, filter)
                    : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

} // namespace tk

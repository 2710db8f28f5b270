#include "printing/page/PageMessages.h"

#include <QMessageBox>
#include <QWidget>

namespace tk {

void ShowPageMessage(const PageMessage& show, QWidget* parent, const QString& text)
{
    if (show) {
        show(text);
        return;
    }
    QMessageBox::information(parent, parent ? parent->window()->windowTitle() : QString(), text);
}

} // namespace tk

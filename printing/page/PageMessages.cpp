#include "printing/page/PageMessages.h"

#include <QMessageBox>
#include <QWidget>

#include <limits>

namespace tk {

void ShowPageMessage(const PageMessage& show, QWidget* parent, const QString& text)
{
    if (show) {
        show(text);
        return;
    }
    QMessageBox::information(parent, parent ? parent->window()->windowTitle() : QString(), text);
}

bool RouteSpinEditMessage(win::MessageId message, win::WParam wParam,
                          const std::function<void(int id)>& changed,
                          const std::function<void(int id, bool up)>& arrow)
{
    switch (message) {
    case win::WM_SPINEDIT_CHANGED:
        changed(int(wParam));
        return true;
    case win::WM_SPINEDIT_UP:
    case win::WM_SPINEDIT_DOWN:
        arrow(int(wParam), message == win::WM_SPINEDIT_UP);
        return true;
    default:
        return false;
    }
}

int StepSpinValue(int value, bool up)
{
    if (up)
        return value == std::numeric_limits<int>::max() ? value : value + 1;
    return value == std::numeric_limits<int>::min() ? value : value - 1;
}

} // namespace tk

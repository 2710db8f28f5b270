#include "app/controls/InterfaceLanguage.h"

#include "platform/language/Language.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tk {

bool ApplyInterfaceLanguage(const QString& name)
{
    if (!Lang_LoadLanguage(name.toStdU16String()))
        return false;
    // A widget's handler may close or create windows: hold the list by weak
    // pointers and skip what was deleted meanwhile.
    QList<QPointer<QWidget>> widgets;
    for (QWidget* w : QApplication::allWidgets())
        widgets.append(w);
    for (const QPointer<QWidget>& w : widgets) {
        if (!w)
            continue;
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &change);
    }
    return true;
}

} // namespace tk

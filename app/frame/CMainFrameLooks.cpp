// CMainFrame: the visual styles.

#include "app/frame/CMainFrame.h"

#include "app/frame/VisualStyles.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

namespace tk::frame {

namespace {

// The file is per user and in INI format. QSettings cannot be copied, so the object is built
// straight in the caller and each call opens the store anew.
QSettings profile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kestrove"),
                     QStringLiteral("Kestrove"));
}

} // namespace

int CMainFrame::StoredApplicationLook()
{
    return profile().value(QStringLiteral("ApplicationLook"), 210).toInt();
}

void CMainFrame::OnApplicationLook(int id)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const VisualStyle style = VisualStyleOf(id);
    // Being static, the name is taken on the first call, before setStyle below replaces the style.
    // Look 205, whose styleName is empty, can so return to it after other looks.
    static const QString platformStyle =
        QApplication::style() ? QApplication::style()->name() : QString();
    const QString name = style.styleName.isEmpty() ? platformStyle : style.styleName;
    if (QStyle* s = QStyleFactory::create(name))
        QApplication::setStyle(s);
    // This comes after setStyle because standardPalette() is asked of the style now in effect.
    // When create() gave null, that is still the previous style.
    QApplication::setPalette(style.usePalette ? style.palette
                                              : QApplication::style()->standardPalette());
    setDockOptions(style.smartDocking ? (AnimatedDocks | AllowNestedDocks) : AnimatedDocks);
    look_ = id;
    if (QAction* a = action(id))
        a->setChecked(true);
    profile().setValue(QStringLiteral("ApplicationLook"), id);
    update();
    QGuiApplication::restoreOverrideCursor();
}

} // namespace tk::frame

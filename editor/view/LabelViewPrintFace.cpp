#include "editor/view/LabelViewPrintFace.h"

#include "editor/view/LabelView.h"
#include "model/components/ContentLinks.h"
#include "platform/database/Database.h"

#include <QMetaObject>

namespace tk {

LabelViewPrintFace::LabelViewPrintFace(CLabelView& view) : view_(view), viewport_(view.viewport())
{
}

std::unique_lock<std::mutex> LabelViewPrintFace::lock()
{
    return view_.document().lock();
}

PageRecord& LabelViewPrintFace::pageRecord()
{
    return view_.document().pageRecord();
}

PrintSettingsBlock& LabelViewPrintFace::printSettings()
{
    return view_.document().printSettings();
}

int LabelViewPrintFace::dotsPerMm() const
{
    return view_.document().dotsPerMm();
}

std::vector<JqxHandle> LabelViewPrintFace::decorationHandles()
{
    return view_.document().decorationHandles();
}

std::vector<JqxHandle> LabelViewPrintFace::componentHandles()
{
    return view_.document().componentHandles();
}

void LabelViewPrintFace::increaseSerialData()
{
    LabelDocument& d = view_.document();
    for (const DbConnectionRecord& r : d.connections().records())
        if (const std::int32_t h = r.get(DbConnectionRecord::Handle); h != 0)
            Ado_IncreaseParameter(h);
    for (const LabelComponent& c : d.components())
        c.manager->IncreaseParameters();
}

void LabelViewPrintFace::refreshContent()
{
    for (const LabelComponent& c : view_.document().components())
        RefreshComponentContent(c.manager.get());
}

int LabelViewPrintFace::promptKeyboardData()
{
    return keyboardPrompt ? keyboardPrompt(view_) : 0;
}

void LabelViewPrintFace::requestRepaint()
{
    // Queued with the window as its context: the call runs on the window's
    // thread, and Qt drops it if the window goes first.
    QWidget* w = viewport_;
    QMetaObject::invokeMethod(
        w, [w] { w->update(); }, Qt::QueuedConnection);
}

} // namespace tk

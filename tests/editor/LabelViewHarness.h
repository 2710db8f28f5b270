#pragma once
// A shown, active label view of a 100 x 50 mm label for tests that drive it
// with the mouse as a person does, with makers of components of every kind
// and the points to press.

#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "tests/editor/LabelViewTestData.h"

#include <gtest/gtest.h>

#include <QTest>

#include <optional>
#include <vector>

namespace tk::test {

struct Harness
{
    Harness()
    {
        view.resize(800, 400);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        view.OnInitialUpdate();
        view.ApplyPageRecord(pageOf(100, 50));
        view.RelayoutForSize(0, 0);
        view.setInPlaceEditDelayMs(20);
    }

    LabelDocument& doc() { return view.document(); }
    QWidget* vp() { return view.viewport(); }

    ComponentId add(std::unique_ptr<CComponentManager> m, float w = 0, float h = 0)
    {
        if (w > 0) {
            JQX_SetWidth(m->component(), w);
            JQX_SetHeight(m->component(), h);
            m->PullAttributes();
        }
        return doc().addComponent(std::move(m));
    }
    ComponentId box(float x, float y, float w = 10, float h = 6)
    {
        JqxDevice dc{nullptr, view.scaleX(), view.scaleY()};
        return add(CreateBoxComponent(&dc, x, y, view.scaleX(), view.scaleY(), 8), w, h);
    }
    JqxDevice dc() { return {nullptr, view.scaleX(), view.scaleY()}; }
    // Texts and barcodes at the view's scale and dots, laid out as the label
    // shows them: as a component made again by Undo is.
    ComponentId text(float x, float y, std::u16string_view content = u"Text")
    {
        return laidOut(CreateTextComponent(x, y, content, view.scaleX(), view.scaleY(), dots()));
    }
    ComponentId barcode(float x, float y)
    {
        JqxDevice d = dc();
        return laidOut(CreateBarcodeComponent(&d, x, y, view.scaleX(), view.scaleY(), dots()));
    }
    float dots() { return float(doc().dotsPerMm()); }
    ComponentId laidOut(std::unique_ptr<CComponentManager> m)
    {
        RefreshComponentContent(m.get());
        return add(std::move(m));
    }
    ComponentId line(float x, float y)
    {
        JqxDevice d = dc();
        return add(CreateLineComponent(&d, x, y, view.scaleX(), view.scaleY(), 8), 12, 0);
    }
    ComponentId ellipse(float x, float y)
    {
        JqxDevice d = dc();
        return add(CreateEllipseComponent(&d, x, y, view.scaleX(), view.scaleY(), 8), 10, 6);
    }
    ComponentId picture(float x, float y)
    {
        JqxDevice d = dc();
        return add(CreatePictureComponent(&d, x, y, view.scaleX(), view.scaleY(), 8), 10, 6);
    }
    ComponentId rfid(float x, float y)
    {
        JqxDevice d = dc();
        auto m = CreateRfidComponent(&d, x, y, view.scaleX(), view.scaleY(), 8);
        m->PullAttributes();
        return add(std::move(m));
    }
    JqxHandle handle(ComponentId id) { return doc().component(id)->component(); }

    // The viewport point at the centre of a component.
    QPoint centre(ComponentId id)
    {
        JqxRect r;
        JQX_GetCrisisRectPx(handle(id), &r);
        return view.toViewport(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    QRect rectPx(ComponentId id)
    {
        JqxRect r;
        JQX_GetCrisisRectPx(handle(id), &r);
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    }
    // A viewport point where the engine answers the grip, found by looking
    // around the component.
    std::optional<QPoint> gripPoint(ComponentId id, int grip)
    {
        const QRect r = rectPx(id).adjusted(-40, -40, 40, 40);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (JQX_PointInFocus(handle(id), x, y) == grip)
                    return view.toViewport(QPoint(x, y));
        return std::nullopt;
    }

    void click(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(vp(), p);
        QTest::mouseClick(vp(), b, mods, p);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {},
              Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(vp(), from);
        QTest::mousePress(vp(), b, mods, from);
        QTest::mouseMove(vp(), (from + to) / 2);
        QTest::mouseMove(vp(), to);
        QTest::mouseRelease(vp(), b, mods, to);
    }
    std::vector<ComponentId> selection() { return doc().selection(); }

    CLabelView view;
};

// The components' ids in list order (the z-order).
inline std::vector<ComponentId> listOrder(const LabelDocument& d)
{
    std::vector<ComponentId> ids;
    for (const LabelComponent& c : d.components())
        ids.push_back(c.id);
    return ids;
}

} // namespace tk::test

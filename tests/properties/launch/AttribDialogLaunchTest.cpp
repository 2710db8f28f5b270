// The attribute dialog of each kind opened from a shown label view as a
// person opens it (a double click on the component, Enter, Attrib in the
// component menu), worked with the mouse and keys: an edit confirmed with OK
// changes that field alone and is two undo entries that take it back byte
// for byte; Cancel and an untouched OK leave every byte and push nothing.
// And what a dialog is told about the label around its component.

#include "properties/launch/AttribDialogLaunch.h"
#include "properties/launch/ViewDialogs.h"

#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelView.h"
#include "properties/attrib/CDlgBarcodeAttrib.h"
#include "properties/attrib/CDlgBoxAttrib.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgEllipseAttrib.h"
#include "properties/attrib/CDlgImageAttrib.h"
#include "properties/attrib/CDlgLineAttrib.h"
#include "properties/attrib/CDlgRfidAttrib.h"
#include "properties/attrib/CDlgTextAttrib.h"
#include "properties/database/CDlgDbSetting.h"

#include "tests/editor/LabelViewHarness.h"
#include "tests/properties/attrib/AttribTestSupport.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using namespace tk;
using namespace tk::test;

namespace {

// One kind of component, with a way to put it on a label and a way to work its dialog. It lets the
// tests run the same steps over every kind without knowing the dialog classes.
struct Kind
{
    const char* name;
    std::function<ComponentId(Harness&)> make;
    // Sets up what the person does in the open dialog of this kind.
    std::function<void(std::function<void(CAttribHost&)>)> whenOpen;
};

// Makes the whenOpen entry for one dialog class. The inner function takes the dialog by its own
// type and hands it on as a CAttribHost, so Dlg must derive from that. act is copied into it,
// because it runs later, when the dialog is open.
template <class Dlg> std::function<void(std::function<void(CAttribHost&)>)> opens()
{
    return [](std::function<void(CAttribHost&)> act) { whenOpen<Dlg>([act](Dlg& d) { act(d); }); };
}

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {"text", [](Harness& h) { return h.text(20, 10, u"Some text"); }, opens<CDlgTextAttrib>()},
        {"barcode", [](Harness& h) { return h.barcode(20, 10); }, opens<CDlgBarcodeAttrib>()},
        {"RFID", [](Harness& h) { return h.rfid(20, 10); }, opens<CDlgRfidAttrib>()},
        {"picture", [](Harness& h) { return h.picture(20, 10); }, opens<CDlgImageAttrib>()},
        {"rectangle", [](Harness& h) { return h.box(20, 10); }, opens<CDlgBoxAttrib>()},
        {"ellipse", [](Harness& h) { return h.ellipse(20, 10); }, opens<CDlgEllipseAttrib>()},
        {"line", [](Harness& h) { return h.line(20, 10); }, opens<CDlgLineAttrib>()},
    };
    return all;
}

ComponentData dataOf(Harness& h, ComponentId id)
{
    return SnapshotComponent(*h.doc().component(id));
}

// The component's data with another name: what renaming it alone gives.
ComponentData renamed(const ComponentData& data, std::u16string_view name)
{
    // The copy belongs to no label, so renaming it touches neither the document nor its history.
    auto m = MakeDetachedComponent(data);
    EXPECT_TRUE(m);
    // EXPECT_TRUE has already recorded the failure but doesn't stop the function, so the null
    // pointer must not be used.
    if (!m)
        return data;
    m->SetName(name);
    return SnapshotComponent(*m);
}

void rename(CAttribHost& d, const QString& name)
{
    // The page with the name must be in front before anything is typed, since the dialog may have
    // opened on another tab.
    selectTab(d, d.tabOf(d.findChild<CDlgChildNormal*>()));
    typeInto(control<QLineEdit>(d, "1124"), name);
}

// A double click on the component, through the window so that Qt makes the
// double click of the second press.
void doubleClick(Harness& h, ComponentId id)
{
    // The centre is a point of the viewport, but the events go to the window, so it is mapped from
    // the viewport to the view and from there to the window.
    const QPoint at = h.view.mapTo(h.view.window(), h.vp()->mapTo(&h.view, h.centre(id)));
    QWindow* window = h.view.window()->windowHandle();
    QTest::mouseMove(window, at);
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
}

// The component menu's Attrib, clicked.
void attribFromMenu(Harness& h, ComponentId id)
{
    h.click(h.centre(id), {}, Qt::RightButton);
    // The right click has opened the menu as a popup. If nothing opened, or something that isn't a
    // menu, the cast gives null and the helper ends here.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("32854")) {
            // The item is found by its object name, which doesn't change with the language, and
            // clicked in the middle of its place in the menu.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    ADD_FAILURE() << "no Attrib item";
}

} // namespace

TEST(AttribDialogLaunch, AnEditConfirmedIsTwoUndoEntriesThatTakeItBackByteForByte)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Harness h;
        InstallAttributeDialogs(h.view);
        InstallAttributeDialogs(h.view); // a second call adds nothing
        // A second component that nobody edits, to show that a change stays with the component it
        // was made on.
        const ComponentId other = h.box(60, 30);
        const ComponentId id = kind.make(h);
        const ComponentData before = dataOf(h, id), otherBefore = dataOf(h, other);
        int opened = 0;
        // The actions are set up before the double click, because doubleClick returns only after
        // the dialog has been closed again.
        kind.whenOpen([&](CAttribHost& d) {
            ++opened;
            rename(d, QStringLiteral("Renamed"));
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
        doubleClick(h, id);
        EXPECT_EQ(opened, 1);
        // The name changed and nothing else did.
        EXPECT_EQ(JQX_GetComponentName(h.handle(id)), u"Renamed");
        // The expected data is the old data with only the name replaced, so any other field
        // written by the dialog shows up as a difference.
        EXPECT_EQ(difference({dataOf(h, id)}, {renamed(before, u"Renamed")}), "");
        EXPECT_EQ(dataOf(h, other), otherBefore);
        EXPECT_TRUE(h.doc().modified);
        const auto& e = h.doc().history().entries();
        ASSERT_EQ(e.size(), 2u);
        // Both entries of the edit have the same time stamp.
        EXPECT_EQ(e[0].step.timeStamp, e[1].step.timeStamp);
        ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
        // The first undo leaves the new name in place; only the second brings back the old data,
        // and with it the unmodified state of the document.
        EXPECT_EQ(JQX_GetComponentName(h.handle(id)), u"Renamed");
        ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
        EXPECT_EQ(difference({dataOf(h, id)}, {before}), "");
        EXPECT_FALSE(h.doc().modified);
    }
}

TEST(AttribDialogLaunch, CancelAfterAnEditAndAnUntouchedOkLeaveEveryByte)
{
    struct How
    {
        const char* name;
        std::function<void(CAttribHost&)> act;
    };
    // Three ways to close the dialog without a change. Two of them type a new name first, so they
    // also show that typing alone doesn't reach the component.
    const std::vector<How> hows = {
        {"Cancel after an edit",
         [](CAttribHost& d) {
             rename(d, QStringLiteral("Renamed"));
             QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
         }},
        {"OK untouched", [](CAttribHost& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); }},
        {"Escape after an edit",
         [](CAttribHost& d) {
             rename(d, QStringLiteral("Renamed"));
             // The key goes to the widget that has the focus after typing, as it would for a
             // person, and must still close the dialog from there.
             QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
         }},
    };
    for (const Kind& kind : kinds()) {
        for (const How& how : hows) {
            SCOPED_TRACE(std::string(kind.name) + ", " + how.name);
            Harness h;
            InstallAttributeDialogs(h.view);
            h.box(60, 30);
            const ComponentId id = kind.make(h);
            // The whole label is compared, not just the component that was opened, so a change to
            // the rectangle beside it would be found too.
            const std::vector<ComponentData> before = labelData(h.doc());
            int opened = 0;
            kind.whenOpen([&](CAttribHost& d) {
                ++opened;
                how.act(d);
            });
            doubleClick(h, id);
            EXPECT_EQ(opened, 1);
            EXPECT_EQ(difference(labelData(h.doc()), before), "");
            EXPECT_TRUE(h.doc().history().entries().empty());
            EXPECT_FALSE(h.doc().modified);
        }
    }
}

TEST(AttribDialogLaunch, EnterAndTheMenuOpenTheDialogOfTheFirstSelected)
{
    Harness h;
    InstallAttributeDialogs(h.view);
    const ComponentId e = h.ellipse(20, 10), b = h.box(60, 30);
    std::vector<std::string> opened;
    const auto record = [&](const char* what) {
        // what is captured by value because record has returned by the time the dialog opens;
        // opened is the list that all the dialogs write to.
        return [&opened, what](CAttribHost& d) {
            opened.push_back(what);
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        };
    };
    // The order matters: the ellipse is selected first and the rectangle last, so the first and
    // the last of the selection lead to different dialogs.
    h.doc().select(e);
    h.doc().select(b);
    whenOpen<CDlgEllipseAttrib>(record("ellipse"));
    h.view.setFocus();
    QTest::keyClick(&h.view, Qt::Key_Return);
    // A right click on the rectangle keeps it last of the selection; Attrib
    // opens the first selected's dialog.
    whenOpen<CDlgEllipseAttrib>(record("ellipse"));
    attribFromMenu(h, b);
    // A double click opens the dialog of what it is on.
    whenOpen<CDlgBoxAttrib>(record("rectangle"));
    doubleClick(h, b);
    // The last entry differs although the ellipse was the first selected before: a double click
    // goes by the place clicked and not by the order of selection.
    EXPECT_EQ(opened, (std::vector<std::string>{"ellipse", "ellipse", "rectangle"}));
    EXPECT_TRUE(h.doc().history().entries().empty());
}

TEST(AttribDialogLaunch, TheDialogIsToldTheOtherNamesTheSourcesItMayShowAndTheConnections)
{
    Harness h;
    const ComponentId a = h.text(10, 5, u"A"), b = h.text(10, 15, u"B"), c = h.barcode(10, 25);
    const ComponentId box = h.box(60, 30);
    const auto name = [&](ComponentId id, std::u16string_view n) {
        // The name is set through the component's handle, and PullAttributes then brings the
        // document's component up to date with it.
        JQX_SetComponentName(h.handle(id), n);
        h.doc().component(id)->PullAttributes();
    };
    name(a, u"A");
    name(b, u"B");
    name(c, u"C");
    name(box, u"Frame");
    // B shows A's content: A may not show B, which would close a circle.
    setSources(*h.doc().component(b), {objectSource(u"A")});
    // The source was given by name only, so it is linked to the component A once it has been set.
    RelinkObjectSources(h.doc(), *h.doc().component(b));
    DbConnectionRecord connection;
    connection.set(DbConnectionRecord::Name, u"Stock");
    h.doc().connections().append(connection);

    const AttribLabelContext forA = BuildAttribLabelContext(h.doc(), a);
    EXPECT_EQ(forA.otherNames, (std::vector<QString>{"B", "C", "Frame"}));
    // B is left out because it shows A, and the rectangle is no candidate either, so of the three
    // other components only the barcode C remains.
    ASSERT_EQ(forA.objectCandidates.size(), 1u);
    EXPECT_EQ(forA.objectCandidates[0].name, "C");
    ASSERT_EQ(forA.connections.size(), 1u);
    EXPECT_EQ(forA.connections[0].get(DbConnectionRecord::Name), u"Stock");

    const AttribLabelContext forC = BuildAttribLabelContext(h.doc(), c);
    // Nothing shows C, so it may show both texts. B's own source A is passed along in objectNames.
    ASSERT_EQ(forC.objectCandidates.size(), 2u);
    EXPECT_EQ(forC.objectCandidates[0].name, "A");
    EXPECT_EQ(forC.objectCandidates[1].name, "B");
    EXPECT_EQ(forC.objectCandidates[1].objectNames, std::vector<QString>{"A"});

    // Shapes take no object sources.
    EXPECT_TRUE(BuildAttribLabelContext(h.doc(), box).objectCandidates.empty());
    EXPECT_EQ(BuildAttribLabelContext(h.doc(), box).otherNames,
              (std::vector<QString>{"A", "B", "C"}));
}

TEST(AttribDialogLaunch, UndoWaitsWhileTheDialogIsOpen)
{
    Harness h;
    InstallAttributeDialogs(h.view);
    // Placed through the view's own command, so that the history has an entry which an undo could
    // take back.
    const ComponentId t = h.view.PlaceText(20, 10);
    ASSERT_NE(t, 0u);
    const std::size_t placed = h.doc().history().entries().size();
    ASSERT_GT(placed, 0u);
    // Starts as true so that the check below also fails if the dialog never opened and the refusal
    // was never tried.
    bool undone = true;
    whenOpen<CDlgTextAttrib>([&](CDlgTextAttrib& d) {
        // Undoing the placing now would take away what the dialog edits.
        undone = h.view.UndoRedo(UndoDirection::Undo);
        rename(d, QStringLiteral("Kept"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    doubleClick(h, t);
    EXPECT_FALSE(undone);
    ASSERT_NE(h.doc().component(t), nullptr);
    EXPECT_EQ(JQX_GetComponentName(h.handle(t)), u"Kept");
    // The refused undo took nothing away, and the rename adds its usual two entries to those of
    // the placing.
    EXPECT_EQ(h.doc().history().entries().size(), placed + 2);
}

TEST(AttribDialogLaunch, TheDatabaseSettingsCommandOpensItsDialogOverTheLabelsConnections)
{
    Harness h;
    // The command is disabled until a dialog has been installed for it.
    EXPECT_FALSE(h.view.commandState(int(ViewCommand::DbSettings))->enabled);
    InstallViewDialogs(h.view);
    EXPECT_TRUE(h.view.commandState(int(ViewCommand::DbSettings))->enabled);
    DbConnectionRecord connection;
    connection.set(DbConnectionRecord::Name, u"Stock");
    h.doc().connections().append(connection);
    int opened = 0;
    whenOpen<CDlgDbSetting>([&](CDlgDbSetting& d) {
        ++opened;
        EXPECT_EQ(d.records().size(), 1u);
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    // The command returns after the dialog is closed, so the count and the connections can be
    // checked right away.
    ASSERT_TRUE(h.view.RunCommand(int(ViewCommand::DbSettings)));
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(h.doc().connections().size(), 1u);
    EXPECT_EQ(h.doc().connections().records()[0].get(DbConnectionRecord::Name), u"Stock");
    EXPECT_FALSE(h.doc().modified);
}

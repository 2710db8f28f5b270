// The attribute dialogs as wholes: opening one and pressing OK changes no
// byte of the component, Cancel drops every edit, Enter and Escape end the
// dialog from any page, the tab each opens on, the processing panel's width,
// and the component's name (cut at its field, refused when taken).

#include "properties/attrib/CDlgBarcodeAttrib.h"
#include "properties/attrib/CDlgBoxAttrib.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"
#include "properties/attrib/CDlgEllipseAttrib.h"
#include "properties/attrib/CDlgImageAttrib.h"
#include "properties/attrib/CDlgLineAttrib.h"
#include "properties/attrib/CDlgRfidAttrib.h"
#include "properties/attrib/CDlgTextAttrib.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "platform/language/Language.h"

#include "app/controls/InterfaceLanguage.h"
#include "properties/source/DataSourcePage.h"

#include "tests/properties/attrib/AttribFixtures.h"
#include "tests/support/CommaLocale.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <clocale>

#include <functional>

namespace tk {
namespace {

using namespace tk::test;

// Opens the dialog over the component, shows every tab once, presses OK
// with the mouse and copies the working copy back as the view does.
template <class Dlg, class M> void openEveryTabAndOk(M& component)
{
    const std::vector<std::uint8_t> before = snapshot(component);
    Dlg dialog(component, AttribLabelContext{});
    showActive(dialog);
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        selectTab(dialog, i);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    dialog.commitTo(component);
    EXPECT_EQ(snapshot(component), before);
}

// Runs the dialog as the view does; the person moves the component, renames
// it and presses Cancel.
template <class Dlg, class M> void editAndCancel(M& component)
{
    const std::vector<std::uint8_t> before = snapshot(component);
    whenOpen<Dlg>([](Dlg& d) {
        selectTab(d, d.tabOf(d.template findChild<CDlgChildPosition*>()));
        typeInto(control<CSpinEditEx>(d, "1050")->edit(), "7.5");
        selectTab(d, d.tabOf(d.template findChild<CDlgChildNormal*>()));
        typeInto(control<QLineEdit>(d, "1124"), "Renamed");
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(Dlg::Edit(component, {}));
    EXPECT_EQ(snapshot(component), before);
}

template <class Dlg, class M> void openAndCheck(M& component)
{
    openEveryTabAndOk<Dlg>(component);
    editAndCancel<Dlg>(component);
}

struct KindCase
{
    const char* kind;
    std::function<void()> run;
};

const std::vector<KindCase>& everyKind()
{
    static const std::vector<KindCase> cases = {
        {"text", [] { openAndCheck<CDlgTextAttrib>(*arbitraryText()); }},
        {"barcode", [] { openAndCheck<CDlgBarcodeAttrib>(*arbitraryBarcode()); }},
        {"picture", [] { openAndCheck<CDlgImageAttrib>(*arbitraryPicture()); }},
        {"rectangle", [] { openAndCheck<CDlgBoxAttrib>(*arbitraryShape<CBoxManager>(4)); }},
        {"ellipse", [] { openAndCheck<CDlgEllipseAttrib>(*arbitraryShape<CEllipseManager>(5)); }},
        {"line", [] { openAndCheck<CDlgLineAttrib>(*arbitraryShape<CLineManager>(6)); }},
        {"rfid", [] { openAndCheck<CDlgRfidAttrib>(*arbitraryRfid()); }},
    };
    return cases;
}

TEST(AttribDialogs, OkWithoutEditsAndCancelAfterEditsLeaveEveryByteOfEveryKind)
{
    for (const KindCase& c : everyKind()) {
        SCOPED_TRACE(c.kind);
        c.run();
    }
}

TEST(AttribDialogs, CancelAfterEditsLeavesTheComponentAndOkCopiesTheEditsBack)
{
    auto text = arbitraryText();
    const std::vector<std::uint8_t> before = snapshot(*text);
    whenOpen<CDlgTextAttrib>([](CDlgTextAttrib& d) {
        selectTab(d, CDlgTextAttrib::kGeneralTab);
        typeInto(d.generalPage()->nameEdit(), "Renamed");
        selectTab(d, CDlgTextAttrib::kPositionTab);
        typeInto(control<CSpinEditEx>(d, "1050")->edit(), "7.5");
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(CDlgTextAttrib::Edit(*text, {}));
    EXPECT_EQ(snapshot(*text), before);

    whenOpen<CDlgTextAttrib>([](CDlgTextAttrib& d) {
        selectTab(d, CDlgTextAttrib::kGeneralTab);
        typeInto(d.generalPage()->nameEdit(), "Renamed");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(CDlgTextAttrib::Edit(*text, {}));
    EXPECT_EQ(text->GetName(), u"Renamed");
}

// Every dialog of every kind, made anew over a fresh component.
std::vector<std::pair<const char*, std::function<std::unique_ptr<CAttribHost>()>>> everyHost()
{
    // The components live as long as the test program; each dialog copies.
    static auto text = arbitraryText();
    static auto barcode = arbitraryBarcode();
    static auto picture = arbitraryPicture();
    static auto box = arbitraryShape<CBoxManager>(4);
    static auto ellipse = arbitraryShape<CEllipseManager>(5);
    static auto line = arbitraryShape<CLineManager>(6);
    static auto rfid = arbitraryRfid();
    return {
        {"text", [] { return std::make_unique<CDlgTextAttrib>(*text, AttribLabelContext{}); }},
        {"barcode",
         [] { return std::make_unique<CDlgBarcodeAttrib>(*barcode, AttribLabelContext{}); }},
        {"picture",
         [] { return std::make_unique<CDlgImageAttrib>(*picture, AttribLabelContext{}); }},
        {"rectangle", [] { return std::make_unique<CDlgBoxAttrib>(*box, AttribLabelContext{}); }},
        {"ellipse",
         [] { return std::make_unique<CDlgEllipseAttrib>(*ellipse, AttribLabelContext{}); }},
        {"line", [] { return std::make_unique<CDlgLineAttrib>(*line, AttribLabelContext{}); }},
        {"rfid", [] { return std::make_unique<CDlgRfidAttrib>(*rfid, AttribLabelContext{}); }},
    };
}

// Enter with the focus on the first control of any page, or on any push
// button of a page, ends the dialog with OK and presses nothing else;
// Escape ends it with Cancel.
TEST(AttribDialogs, EnterInAnyPageIsOkAndEscapeIsCancel)
{
    attrib::setPictureChooserHook([](QWidget*, const QString&) {
        ADD_FAILURE() << "Enter pressed a page's button";
        return QString();
    });
    int pressed = 0;
    for (const auto& [kind, make] : everyHost()) {
        SCOPED_TRACE(kind);
        const int tabs = make()->tabs()->count();
        for (int tab = 0; tab < tabs; ++tab) {
            SCOPED_TRACE(tab);
            std::vector<QString> buttons = {QString()}; // the first control
            {
                const std::unique_ptr<CAttribHost> probe = make();
                QWidget* page = probe->tabs()->widget(tab);
                for (QPushButton* b : page->findChildren<QPushButton*>())
                    if (b->isVisibleTo(page) && b->isEnabled())
                        buttons.push_back(b->objectName());
            }
            for (const QString& button : buttons) {
                SCOPED_TRACE(button.toStdString());
                ++pressed;
                for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
                    std::unique_ptr<CAttribHost> dialog = make();
                    showActive(*dialog);
                    selectTab(*dialog, tab);
                    QWidget* page = dialog->tabs()->currentWidget();
                    if (button.isEmpty()) {
                        page->setFocus();
                        QTest::keyClick(page, Qt::Key_Tab);
                    } else {
                        page->findChild<QPushButton*>(button)->setFocus();
                    }
                    QWidget* focused = QApplication::focusWidget();
                    ASSERT_NE(focused, nullptr);
                    QTest::keyClick(focused, key);
                    EXPECT_EQ(dialog->result(),
                              key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
                    EXPECT_FALSE(dialog->isVisible());
                }
            }
        }
    }
    attrib::setPictureChooserHook({});
    // 28 pages, and the push buttons among them.
    EXPECT_GT(pressed, 28);
}

TEST(AttribDialogs, EachOpensOnItsTab)
{
    auto text = arbitraryText();
    auto barcode = arbitraryBarcode();
    auto rfid = arbitraryRfid();
    auto box = arbitraryShape<CBoxManager>(4);
    auto picture = arbitraryPicture();
    CDlgTextAttrib t(*text, {});
    CDlgBarcodeAttrib b(*barcode, {});
    CDlgRfidAttrib r(*rfid, {});
    CDlgBoxAttrib x(*box, {});
    CDlgImageAttrib p(*picture, {});
    EXPECT_EQ(t.tabs()->currentWidget(), t.sourcePage());
    EXPECT_EQ(t.tabs()->currentIndex(), 1);
    EXPECT_EQ(b.tabs()->currentWidget(), b.sourcePage());
    EXPECT_EQ(b.tabs()->currentIndex(), 2);
    EXPECT_EQ(r.tabs()->currentWidget(), r.sourcePage());
    EXPECT_EQ(r.tabs()->currentIndex(), 1);
    EXPECT_EQ(x.tabs()->currentIndex(), CDlgBoxAttrib::kShapeTab);
    EXPECT_EQ(p.tabs()->currentIndex(), CDlgImageAttrib::kSourceTab);
    EXPECT_EQ(r.tabs()->tabText(0), "RFID");
    EXPECT_EQ(t.windowTitle(), LangText(30310));
}

TEST(AttribDialogs, TheProcessingPanelWidensAndNarrowsWithLeftAndTopKept)
{
    auto barcode = arbitraryBarcode();
    CDlgBarcodeAttrib dialog(*barcode, {});
    showActive(dialog);
    dialog.move(40, 50);
    const QPoint at = dialog.pos();
    const int narrow = dialog.width();
    EXPECT_EQ(narrow, dialog.narrowWidth());
    EXPECT_FALSE(dialog.panelArea()->isVisible());
    // As the data-source page asks for it.
    win::SendMessage(&dialog, win::WM_DSPAGE_WIDEN, 1, 0);
    EXPECT_TRUE(dialog.isWide());
    EXPECT_TRUE(dialog.panelArea()->isVisible());
    EXPECT_EQ(dialog.width(), dialog.wideWidth());
    EXPECT_EQ(dialog.pos(), at);
    dialog.onPanelRequested(false, nullptr);
    EXPECT_FALSE(dialog.panelArea()->isVisible());
    EXPECT_EQ(dialog.width(), narrow);
    EXPECT_EQ(dialog.pos(), at);
    // Escape handed up by a page.
    win::SendMessage(&dialog, win::WM_PAGE_CANCEL, 0, 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(AttribDialogs, ALongNameIsCutAtItsFieldAndATakenNameIsRefused)
{
    auto box = arbitraryShape<CBoxManager>(4);
    const auto flagsBefore = box->record().get(BoxAttributeRecord::NonPrintElement);
    AttribLabelContext context;
    context.otherNames = {QStringLiteral("Taken")};
    CDlgBoxAttrib dialog(*box, context);
    showActive(dialog);
    selectTab(dialog, CDlgBoxAttrib::kGeneralTab);
    CEditEx* name = dialog.generalPage()->nameEdit();
    typeInto(name, QString(200, u'n'));
    EXPECT_EQ(dialog.working().GetName(), std::u16string(79, u'n'));
    EXPECT_EQ(dialog.working().record().get(BoxAttributeRecord::NonPrintElement), flagsBefore);

    WarningRecorder warnings;
    typeInto(name, "Taken");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_EQ(warnings.texts[0], LangText(30809));
    typeInto(name, "Free");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(warnings.texts.size(), 1u);
}

TEST(AttribDialogs, OnlyTheTextDialogShowsWhiteOnBlackOnItsGeneralPage)
{
    auto text = arbitraryText();
    auto barcode = arbitraryBarcode();
    auto line = arbitraryShape<CLineManager>(6);
    CDlgTextAttrib t(*text, {});
    CDlgBarcodeAttrib b(*barcode, {});
    CDlgLineAttrib l(*line, {});
    for (CAttribHost* host : std::initializer_list<CAttribHost*>{&t, &b, &l}) {
        showActive(*host);
        selectTab(*host, host->tabOf(host->findChild<CDlgChildNormal*>()));
        EXPECT_EQ(control<QCheckBox>(*host, "1038")->isVisible(), host == &t);
        EXPECT_FALSE(control<QCheckBox>(*host, "1037")->isVisible());
        host->hide();
    }
}

// The data-source page's panel button widens the host and shows the
// processing panel over the selected source; a second press narrows it.
TEST(AttribDialogs, TheDataSourcePagesPanelButtonWidensTheHost)
{
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text);
        auto textComponent = arbitraryText();
        auto rfidComponent = arbitraryRfid();
        std::unique_ptr<CAttribHost> dialog;
        if (text)
            dialog = std::make_unique<CDlgTextAttrib>(*textComponent, AttribLabelContext{});
        else
            dialog = std::make_unique<CDlgRfidAttrib>(*rfidComponent, AttribLabelContext{});
        showActive(*dialog);
        const QPoint at = dialog->pos();
        auto* page = dialog->findChild<CDlgChildDataSource*>();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(dialog->tabs()->currentWidget(), page);
        QTest::mouseClick(control<QPushButton>(*page, "1015"), Qt::LeftButton);
        EXPECT_TRUE(dialog->isWide());
        EXPECT_EQ(dialog->width(), dialog->wideWidth());
        EXPECT_EQ(dialog->pos(), at);
        auto* panel = dialog->panelArea()->findChild<CDlgChildMoreSet*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        ASSERT_NE(page->currentSource(), nullptr);
        EXPECT_EQ(panel->record(), &page->currentSource()->rec);
        QTest::mouseClick(control<QPushButton>(*page, "1015"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isWide());
        EXPECT_EQ(dialog->width(), dialog->narrowWidth());
    }
}

// The data-source tab is built by the factory over the host's own working
// list: what the page changes there reaches the component on OK only.
TEST(AttribDialogs, TheDataSourcePageEditsTheHostsWorkingList)
{
    DataSourceList* given = nullptr;
    struct DefaultFactoryAfter
    {
        ~DefaultFactoryAfter() { CAttribHost::setDataSourcePageFactory({}); }
    } restore;
    CAttribHost::setDataSourcePageFactory(
        [&given](DataSourceList& working, const AttribLabelContext& context, CAttribHost& host,
                 QWidget* panelArea) -> QWidget* {
            given = &working;
            EXPECT_EQ(context.otherNames.size(), 1u);
            EXPECT_EQ(panelArea, host.panelArea());
            return new QLabel(QStringLiteral("sources"));
        });
    auto barcode = arbitraryBarcode();
    const std::vector<std::uint8_t> before = snapshot(*barcode);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        AttribLabelContext context;
        context.otherNames = {QStringLiteral("Other")};
        CDlgBarcodeAttrib dialog(*barcode, context);
        ASSERT_NE(given, nullptr);
        EXPECT_EQ(given, &dialog.working().GetDataSourceList());
        EXPECT_NE(given, &barcode->GetDataSourceList());
        EXPECT_EQ(dialog.tabs()->widget(CDlgBarcodeAttrib::kSourceTab), dialog.sourcePage());
        given->erase(given->begin());
        showActive(dialog);
        QTest::mouseClick(ok ? dialog.okButton() : dialog.cancelButton(), Qt::LeftButton);
        if (ok) {
            ASSERT_EQ(dialog.result(), QDialog::Accepted);
            dialog.commitTo(*barcode);
        }
        EXPECT_EQ(barcode->GetDataSourceList().size(), ok ? 2u : 3u);
    }
    // Every byte but the removed source's is as it was.
    auto expected = arbitraryBarcode();
    expected->GetDataSourceList().erase(expected->GetDataSourceList().begin());
    EXPECT_EQ(snapshot(*barcode), snapshot(*expected));
    EXPECT_NE(snapshot(*barcode), before);
}

// Numbers in records ignore the user's locale: a decimal-comma one shows
// and reads a point all the same.
TEST(AttribDialogs, NumbersAreShownAndReadWithAPointUnderACommaLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const QLocale savedQt;
    if (!setCommaLocale())
        GTEST_SKIP() << "no decimal-comma locale to be had";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        CBoxManager box;
        box.record().set(BoxAttributeRecord::Width, 1.5f);
        CDlgBoxAttrib dialog(box, {});
        showActive(dialog);
        EXPECT_EQ(control<CSpinEditEx>(dialog, "1117")->text(), "1.50");
        typeInto(control<CSpinEditEx>(dialog, "1117")->edit(), "2.75");
        EXPECT_EQ(dialog.working().record().get(BoxAttributeRecord::Width), 2.75f);
        selectTab(dialog, CDlgBoxAttrib::kPositionTab);
        typeInto(control<CSpinEditEx>(dialog, "1051")->edit(), "-0.5");
        EXPECT_EQ(dialog.working().GetTop(), -0.5f);
    }
    std::setlocale(LC_ALL, saved.c_str());
    QLocale::setDefault(savedQt);
}

TEST(AttribDialogs, AnOpenDialogFollowsTheInterfaceLanguage)
{
    auto text = arbitraryText();
    CDlgTextAttrib dialog(*text, {});
    showActive(dialog);
    const QString before = dialog.tabs()->tabText(CDlgTextAttrib::kPositionTab);
    const QString other = lang::Current() == lang::Language::Chinese ? "English" : "Chinese";
    const QString back = lang::Current() == lang::Language::Chinese ? "Chinese" : "English";
    ASSERT_TRUE(ApplyInterfaceLanguage(other));
    EXPECT_EQ(dialog.tabs()->tabText(CDlgTextAttrib::kPositionTab), LangText(30314));
    EXPECT_NE(dialog.tabs()->tabText(CDlgTextAttrib::kPositionTab), before);
    EXPECT_EQ(control<QLabel>(dialog, "1058")->text(), LangText(30403));
    EXPECT_EQ(dialog.okButton()->text(), LangText(10010));
    ASSERT_TRUE(ApplyInterfaceLanguage(back));
    EXPECT_EQ(dialog.tabs()->tabText(CDlgTextAttrib::kPositionTab), before);
}

} // namespace
} // namespace tk

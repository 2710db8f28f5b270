// A print job over label documents: component managers with counters and a
// keyboard source, database-free stepping through the managers, the keyboard
// dialog asked on the interface thread, and the test printer on loopback.
#include "editor/print/DocumentPrintFace.h"
#include "editor/print/PrintCommand.h"
#include "editor/view/LabelDocument.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "printing/keyboard/KeyboardInputDialog.h"
#include "tests/editor/WorkAreaStandIn.h"
#include "tests/editor/print/DocumentJobSupport.h"
#include "tests/editor/print/JobFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

extern "C" const char* __tsan_default_options()
{
    // ThreadSanitizer looks this hook up by name at startup, hence the C linkage. The option drops
    // reports that arise from calls made by libraries built without instrumentation, whose own
    // locking the tool cannot see.
    return "ignore_noninstrumented_modules=1";
}

namespace tk::print {
namespace {

// Kind and the typed record have to agree, so both are set here. The default serial record counts
// from "0001", which the tests below rely on.
DataSource counterSource()
{
    DataSource src;
    src.rec.set(DataSourceRecord::Kind, kSourceSerial);
    SerialSourceRecord serial;
    serial.setDefaults();
    src.typed = serial;
    return src;
}

// `text` is the content the component has before anybody answers. The tests type something else,
// so a label still showing it would reveal that the answer was lost.
DataSource keyboardSource(std::u16string_view text)
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kSourceKeyboard);
    KeyboardSourceRecord k;
    k.set(KeyboardSourceRecord::Text, text);
    k.set(KeyboardSourceRecord::Prompt, u"Lot?");
    s.typed = k;
    return s;
}

class DocumentJob : public test::DocumentJobFixture
{
};

// Three labels use the values 0001 to 0003, and the counter steps after each one, the last
// included, so it rests at 0004.
TEST_F(DocumentJob, CountersStepThroughTheManagers)
{
    CComponentManager* code = addBarcode(3, 3, {counterSource()});
    // This asks for three labels with a new counter value each; SameLabelCopies stays at the 1 set
    // by the fixture.
    doc.printSettings().set(PrintSettingsBlock::SerialLabelCount, 3);
    DocumentPrintFace face(doc);
    run(face);

    ASSERT_EQ(labels.size(), 3u);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(test::decodeAll(labels[std::size_t(n - 1)].image),
                  std::vector<std::string>{"000" + std::to_string(n)});
    // The manager's own copy of its sources followed every step: pushing it
    // now would not undo them.
    const SerialSourceRecord* serial = code->dataSources().at(0).typedAs<SerialSourceRecord>();
    // Asserted rather than expected because the next line dereferences the pointer, which is null
    // when the source holds another record type.
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->get(SerialSourceRecord::CurrentValue), u"0004");
    // Push and update compute the content again from the manager's own list. If only the library's
    // copy had been stepped, this would bring back 0001.
    code->PushAttributes();
    DS_UpdateContent(code->dataSourceManager());
    EXPECT_EQ(DS_GetObjectContent(code->dataSourceManager()), u"0004");
}

TEST_F(DocumentJob, KeyboardAnswersArePrinted)
{
    addBarcode(3, 3, {keyboardSource(u"LOT1")});
    doc.printSettings().set(PrintSettingsBlock::SerialLabelCount, 2);
    int asked = 0;
    bool onUi = true;
    // The job's thread waits while this runs on the test's thread. Capturing the locals by
    // reference works because run() returns only after the job has been joined.
    DocumentPrintFace face(doc, [&](const std::vector<DataSourceList*>& lists) {
        // Combined with the earlier value, so a single call on the wrong thread keeps the flag
        // false.
        onUi = onUi && QThread::currentThread() == qApp->thread();
        return PromptKeyboardData(lists, nullptr, [&](KeyboardInputDialog& d) {
            d.show();
            // The first call gives 1 + 6, so LOT7, and the second LOT8. Neither equals the preset
            // LOT1, and the two differ, so a reused answer would show.
            d.edits().at(0)->setText(QStringLiteral("LOT%1").arg(++asked + 6));
            QTest::mouseClick(d.printButton(), Qt::LeftButton);
            return d.result();
        });
    });
    run(face);

    EXPECT_TRUE(onUi);
    EXPECT_EQ(asked, 2); // before each page
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(test::decodeAll(labels[0].image), std::vector<std::string>{"LOT7"});
    EXPECT_EQ(test::decodeAll(labels[1].image), std::vector<std::string>{"LOT8"});
}

// Two labels are asked for so that the test also proves Cancel ends the whole job, not just the
// first page. No page is reported done, yet the end message still arrives exactly once, which the
// progress dialog needs to close.
TEST_F(DocumentJob, CancelInTheKeyboardDialogStopsBeforeThePage)
{
    addBarcode(3, 3, {keyboardSource(u"LOT1")});
    doc.printSettings().set(PrintSettingsBlock::SerialLabelCount, 2);
    DocumentPrintFace face(doc, [&](const std::vector<DataSourceList*>& lists) {
        return PromptKeyboardData(lists, nullptr, [&](KeyboardInputDialog& d) {
            d.show();
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
            return d.result();
        });
    });
    run(face);
    EXPECT_TRUE(labels.empty());
    EXPECT_TRUE(progress.of(win::WM_PRINT_PAGE_DONE).empty());
    EXPECT_EQ(progress.of(win::WM_PRINT_JOB_END).size(), 1u);
}

TEST_F(DocumentJob, PrintCommandStartsPrintingOrSendsTheSelfTest)
{
    addBarcode(3, 3, {counterSource()});
    tk::test::WorkAreaStandIn area;
    using Choice = PrintDialogResult::Choice;
    // The inner function captures the choice by value because it outlives the call that made it.
    // It writes direction and command form into the block for every choice, so the checks below
    // show which outcomes carry them into the page record.
    auto dialog = [](Choice choice) {
        return [choice](PrintSettingsBlock& s, const PageRecord& page,
                        const std::vector<DbConnectionRecord>& connections) {
            s.set(PrintSettingsBlock::PrintDirection, 3);
            s.set(PrintSettingsBlock::CommandForm, 0);
            return PrintDialogResult{choice, page, connections};
        };
    };
    const int port = printer.port();
    auto keepPort = [&] {
        // The dialog opens with the port kind of the print way in use; the
        // test's dialog points the block back at the test printer.
        doc.printSettings().set(PrintSettingsBlock::PortKind, PortNetwork);
        doc.printSettings().set(PrintSettingsBlock::NetworkPort, port);
    };
    EXPECT_EQ(RunPrintDialog(doc, dialog(Choice::Cancel), test::boundPortLibrary(), 0, &area),
              PrintCommandOutcome::Cancelled);
    EXPECT_EQ(area.count(win::WM_WA_START_PRINT), 0u);
    EXPECT_EQ(doc.pageRecord().get(PageRecord::PrintDirection), 0);

    EXPECT_EQ(RunPrintDialog(doc, dialog(Choice::Print), test::boundPortLibrary(), 0, &area),
              PrintCommandOutcome::PrintStarted);
    // The work area only counts the message, so no job runs here. That is why the printer can
    // still have no labels at the end of the test.
    EXPECT_EQ(area.count(win::WM_WA_START_PRINT), 1u);
    EXPECT_EQ(doc.pageRecord().get(PageRecord::PrintDirection), 3);
    EXPECT_EQ(doc.pageRecord().get(PageRecord::BitmapCommandForm), 0);

    auto selfTest = [&](PrintSettingsBlock& s, const PageRecord& page,
                        const std::vector<DbConnectionRecord>& connections) {
        keepPort();
        s.set(PrintSettingsBlock::PortKind, PortNetwork);
        return PrintDialogResult{Choice::SelfTest, page, connections};
    };
    EXPECT_EQ(RunPrintDialog(doc, selfTest, test::boundPortLibrary(), 0, &area),
              PrintCommandOutcome::SelfTestSent);
    // Still the one message from the Print choice above: the self-test goes straight to the
    // printer and starts no job.
    EXPECT_EQ(area.count(win::WM_WA_START_PRINT), 1u);
    bool seen = false;
    // The printer reads on its own time, so its session is polled for up to 500 x 10 ms, about
    // five seconds, and the loop stops at the first match.
    for (int i = 0; i < 500 && !seen; ++i) {
        for (const emu::ParameterCommand& c : printer.session().parameters)
            seen = seen || (c.code == 294 && c.item == "PRTSELF");
        if (!seen)
            QTest::qWait(10);
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(printer.session().labels.empty()); // nothing printed
}

// The printer parameters changed in the print dialog are the label's for the
// job it starts; Cancel and the self-test leave the label's page as it was.
TEST_F(DocumentJob, PrinterParametersChangedInTheDialogAreTheLabelsForItsJob)
{
    tk::test::WorkAreaStandIn area;
    using Choice = PrintDialogResult::Choice;
    auto dialog = [](Choice choice) {
        return [choice](PrintSettingsBlock&, const PageRecord& page,
                        const std::vector<DbConnectionRecord>& connections) {
            PageRecord edited = page;
            // The edit is made on a copy and handed back in the result, so RunPrintDialog decides
            // whether the document takes it. The different steps, 2 and 3, would expose speed and
            // density being swapped.
            edited.set(PageRecord::Speed, page.get(PageRecord::Speed) + 2);
            edited.set(PageRecord::Density, page.get(PageRecord::Density) + 3);
            return PrintDialogResult{choice, edited, connections};
        };
    };
    const PageRecord before = doc.pageRecord();
    // These two run before Print because Print changes the record for good; afterwards a
    // comparison with `before` would no longer hold.
    for (Choice untouched : {Choice::Cancel, Choice::SelfTest}) {
        RunPrintDialog(doc, dialog(untouched), test::boundPortLibrary(), 0, &area);
        EXPECT_EQ(doc.pageRecord().get(PageRecord::Speed), before.get(PageRecord::Speed));
        EXPECT_EQ(doc.pageRecord().get(PageRecord::Density), before.get(PageRecord::Density));
    }
    ASSERT_EQ(RunPrintDialog(doc, dialog(Choice::Print), test::boundPortLibrary(), 0, &area),
              PrintCommandOutcome::PrintStarted);
    EXPECT_EQ(doc.pageRecord().get(PageRecord::Speed), before.get(PageRecord::Speed) + 2);
    EXPECT_EQ(doc.pageRecord().get(PageRecord::Density), before.get(PageRecord::Density) + 3);
}

} // namespace
} // namespace tk::print

// Opening and saving through the work area: Save, Save As, Save as template,
// the overwrite question, a folder that cannot be written, a cancelled file
// dialog and the question before a modified label closes, with real files;
// the toolkit's own dialogs driven like a person once.

#include "editor/files/LabelFileIo.h"
#include "editor/files/PrinterTemplate.h"
#include "editor/files/XmlLabelFile.h"
#include "editor/workarea/CChildFrame.h"
#include "tests/editor/workarea/WorkAreaFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <deque>

namespace tk {
namespace {

// Gives an empty array both for a file that cannot be opened and for one that holds nothing. The
// close table below relies on this: it reads a path that may not exist yet and takes any later
// difference as a write.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes away, for this thread, the one privilege that lets root write into a
// folder without write permission; a user without it needs nothing taken.
class WithoutOverride
{
public:
    // Reads the thread's capability sets, clears one bit in a copy and installs the copy, while
    // saved_ keeps the untouched sets for the destructor. If either system call fails, changed_
    // stays false and nothing is put back later.
    WithoutOverride()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct d[2] = {saved_[0], saved_[1]};
        // The first element holds capabilities 0 to 31, and CAP_DAC_OVERRIDE is number 1, so the
        // mask cleared is 2. The permitted set keeps the bit, and that is what allows the
        // destructor to make it effective again.
        d[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        changed_ = ::syscall(SYS_capset, &header_, d) == 0;
    }
    // Restores the sets when the scope ends, also when a failed ASSERT returns early, so later
    // rows run with the privileges the thread began with.
    ~WithoutOverride()
    {
        if (changed_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    // A copy would carry changed_ along and put the privilege back as soon as the copy died, while
    // the first object's scope still counts on it being gone.
    WithoutOverride(const WithoutOverride&) = delete;
    WithoutOverride& operator=(const WithoutOverride&) = delete;

private:
    // Process id 0 addresses the calling thread. Permission checks made by other threads are not
    // touched, so the write under test has to happen on the thread that made this object.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface splits each 64-bit set into two 32-bit halves, and the kernel
    // reads and writes both elements.
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// The user's side of the dialogs, scripted: the names chosen in the save
// dialog (empty: Cancel) with the filter, and the answers to the questions.
struct Script
{
    // Taken from the front, one for each save dialog. A test that saves twice under the same name
    // has to queue it twice.
    std::deque<QString> names;
    // Picks the second entry of the filter list. It has no effect when the list offers a single
    // form, as for a template work area.
    bool binaryFilter = false;
    // Used up one for each question. When none is left the answer is Cancel, so a question the
    // test did not foresee stops the action instead of letting it through.
    std::deque<QMessageBox::StandardButton> answers;
    // Counts each save dialog, the cancelled ones too, which is how a test tells a cancelled
    // dialog from one that did not come up.
    int dialogs = 0;
    QString filters;
    QStringList asked;
    QStringList told;
};

// A folder of its own, the scripted user and work areas that ask them.
struct FileBench
{
    // The callbacks hold a pointer to this bench, so the bench must outlive each work area it
    // makes and stay where it is. All work areas of one bench share one script: names, answers and
    // counters run on from one to the next.
    std::unique_ptr<test::ShownWorkArea> make(int faces)
    {
        auto w = std::make_unique<test::ShownWorkArea>();
        w->faces(faces);
        CWorkAreaView::Prompts p;
        p.saveFileName = [this](QWidget*, const QString&, const QString& filters,
                                QString* selected) {
            ++script.dialogs;
            script.filters = filters;
            if (script.names.empty())
                return QString();
            const QString name = script.names.front();
            script.names.pop_front();
            // Qt separates the entries of a filter string with two semicolons. The chosen entry
            // goes back through the pointer, as the real dialog reports it.
            const QStringList list = filters.split(QStringLiteral(";;"));
            *selected = script.binaryFilter && list.size() > 1 ? list[1] : list[0];
            return name;
        };
        p.ask = [this](QWidget*, const QString&, const QString& text,
                       QMessageBox::StandardButtons) {
            // Noted before the answers are looked at, so a question that falls back to Cancel
            // still shows in the list.
            script.asked << text;
            if (script.answers.empty())
                return QMessageBox::Cancel;
            const QMessageBox::StandardButton b = script.answers.front();
            script.answers.pop_front();
            return b;
        };
        p.tell = [this](QWidget*, const QString& text) { script.told << text; };
        w->area->setPrompts(p);
        return w;
    }
    // Components on every face: the label is modified. The page takes the
    // stored settings first, as a new label does, since both file forms read
    // those settings from the store rather than from the file.
    static void fill(CWorkAreaView& area)
    {
        // The face's index shifts the components, so two faces do not hold the same content: the
        // text's first coordinate is 3 on face 0 and 4 on face 1, the rectangle's second is 12 and
        // 13.
        for (int i = 0; i < area.viewCount(); ++i) {
            CLabelView* v = area.view(i);
            PageRecord page = v->document().pageRecord();
            files::ApplyStoredSettingsBinary(page);
            v->ApplyPageRecord(page);
            v->PlaceText(3 + float(i), 4);
            v->PlaceRectangle(10, 12 + float(i));
        }
    }
    static bool anyModified(CWorkAreaView& area) { return area.isModified(); }
    // Asks each document rather than the work area, so a single face that lost its flag after a
    // refused save is enough to fail the test.
    static bool allModified(CWorkAreaView& area)
    {
        for (CLabelView* v : area.labelViews())
            if (!v->document().modified)
                return false;
        return true;
    }
    // The file opened in a new work area and saved again under another name
    // gives the same bytes.
    void expectReopensIdentical(const QString& path, int faces)
    {
        const QByteArray before = readAll(path);
        ASSERT_FALSE(before.isEmpty()) << path.toStdString();
        // Starts with one face whatever the file holds, so a file with two faces also shows that
        // loading adds the second.
        auto other = make(1);
        ASSERT_TRUE(other->area->LoadLabelFile(path)) << script.told.join("\n").toStdString();
        EXPECT_EQ(other->area->viewCount(), faces);
        EXPECT_EQ(other->area->title(), QFileInfo(path).fileName());
        const QString again = dir.filePath("again." + QFileInfo(path).suffix());
        // A file left under this name would bring up the overwrite question, which an empty answer
        // queue cancels.
        QFile::remove(again);
        script.names = {again};
        ASSERT_TRUE(other->area->SaveAs());
        const QByteArray after = readAll(again);
        // Serves the failure message alone. For equal files it ends at their size, and when one
        // file is the beginning of the other it ends at the shorter size.
        int at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at])
            ++at;
        EXPECT_EQ(after, before) << path.toStdString() << " first difference at " << at << " of "
                                 << before.size() << "/" << after.size();
    }

    QTemporaryDir dir;
    Script script;
};

// Joins the bench to the fixture, so each TEST_F gets a new folder and an empty script and can
// call make and fill directly.
class WorkAreaFiles : public testing::Test, public FileBench
{
};

struct FileCase
{
    const char* name;
    std::function<void(FileBench&)> run;
};

// One row per path through opening and saving; each starts afresh.
TEST(WorkAreaFilesTable, SaveSaveAsTemplateOverwriteReadOnlyFolderAndCancel)
{
    using B = QMessageBox::StandardButton;
    const FileCase cases[] = {
        {"Save of a new label asks for a name and writes the XML form",
         [](FileBench& t) {
             auto w = t.make(2);
             t.fill(*w->area);
             t.script.names = {t.dir.filePath("first")};
             EXPECT_TRUE(w->area->Save());
             EXPECT_EQ(t.script.dialogs, 1);
             EXPECT_TRUE(t.script.filters.startsWith("Kestrove Files (*.ZRX"));
             const QString path = t.dir.filePath("first.ZRX");
             EXPECT_EQ(w->area->filePath(), path);
             EXPECT_EQ(w->area->title(), "first.ZRX");
             EXPECT_FALSE(t.anyModified(*w->area));
             const QByteArray bytes = readAll(path);
             // After the header come a four-byte tag and a four-byte length, 8 bytes in all, so a
             // longer file has at least some picture data.
             ASSERT_GT(bytes.size(), w->area->xmlHeaderSize() + 8);
             EXPECT_EQ(bytes.mid(0, 3), "zrx");
             EXPECT_EQ(bytes.mid(w->area->xmlHeaderSize(), 4), "JPEG");
             // Save again: the stored path, no dialog.
             w->area->view(0)->PlaceLine(20, 20);
             EXPECT_TRUE(w->area->Save());
             EXPECT_EQ(t.script.dialogs, 1);
             // The new line has to reach the file. Without this check a Save that returned true
             // and wrote nothing would pass.
             EXPECT_NE(readAll(path), bytes);
             EXPECT_TRUE(t.script.told.isEmpty());
             t.expectReopensIdentical(path, 2);
         }},
        {"Save As with the binary filter writes a ZRF under the new name",
         [](FileBench& t) {
             auto w = t.make(1);
             t.fill(*w->area);
             t.script.names = {t.dir.filePath("one.ZRX")};
             ASSERT_TRUE(w->area->Save());
             t.script.names = {t.dir.filePath("two")};
             t.script.binaryFilter = true;
             EXPECT_TRUE(w->area->SaveAs());
             // One dialog from the first Save and one from Save As, which asks although the label
             // already has a path.
             EXPECT_EQ(t.script.dialogs, 2);
             EXPECT_EQ(w->area->filePath(), t.dir.filePath("two.ZRF"));
             EXPECT_EQ(readAll(t.dir.filePath("two.ZRF")).left(4), "JPEG");
             // With the first filter chosen again, the copy is named again.ZRF, so the name's own
             // extension has to decide the form, not the filter.
             t.script.binaryFilter = false;
             t.expectReopensIdentical(t.dir.filePath("two.ZRF"), 1);
         }},
        {"A name whose last extension is no label form gets the filter's",
         [](FileBench& t) {
             auto w = t.make(1);
             t.fill(*w->area);
             // The last extension is txt, so the whole name is kept and the filter's extension
             // added: x.ZRX.txt becomes x.ZRX.txt.ZRX. The ZRX in the middle does not count.
             t.script.names = {t.dir.filePath("x.ZRX.txt")};
             EXPECT_TRUE(w->area->Save());
             EXPECT_TRUE(QFile::exists(t.dir.filePath("x.ZRX.txt.ZRX")));
             EXPECT_FALSE(QFile::exists(t.dir.filePath("x.ZRX.txt")));
             EXPECT_FALSE(t.anyModified(*w->area));
         }},
        {"Save as template saves the label first, then each face's template beside it",
         [](FileBench& t) {
             auto w = t.make(2);
             t.fill(*w->area);
             t.script.names = {t.dir.filePath("shelf")};
             EXPECT_TRUE(w->area->SavePrinterTemplateAs());
             // The one name chosen for the label serves the templates too: the first face goes to
             // shelf.FRM, the second to shelf_2.FRM.
             EXPECT_EQ(t.script.dialogs, 1);
             EXPECT_FALSE(t.anyModified(*w->area));
             EXPECT_TRUE(QFile::exists(t.dir.filePath("shelf.ZRX")));
             const QByteArray frm = readAll(t.dir.filePath("shelf.FRM"));
             EXPECT_TRUE(frm.startsWith("DOWNLOAD \"shelf.FRM\"\r\n")) << frm.left(40).data();
             EXPECT_TRUE(frm.endsWith("EOP\r\n"));
             EXPECT_TRUE(readAll(t.dir.filePath("shelf_2.FRM")).startsWith("DOWNLOAD"));
             // Cancelled in the save dialog: no label, no template.
             auto other = t.make(1);
             t.fill(*other->area);
             // The only name was used up by the first label, so this dialog is cancelled. The two
             // FRM files counted next are those of the first label.
             EXPECT_FALSE(other->area->SavePrinterTemplateAs());
             EXPECT_EQ(QDir(t.dir.path()).entryList({"*.FRM"}, QDir::Files).size(), 2);
         }},
        {"A template work area offers only ZRT and writes the binary form",
         [](FileBench& t) {
             auto w = t.make(1);
             t.fill(*w->area);
             w->area->setTemplate(true);
             t.script.names = {t.dir.filePath("form")};
             EXPECT_TRUE(w->area->Save());
             EXPECT_EQ(t.script.filters, "Kestrove Template Files (*.ZRT *.zrt)");
             EXPECT_TRUE(QFile::exists(t.dir.filePath("form.ZRT")));
             t.expectReopensIdentical(t.dir.filePath("form.ZRT"), 1);
         }},
        {"Overwriting asks; No keeps the old file, Yes replaces it",
         [](FileBench& t) {
             const QString path = t.dir.filePath("taken.ZRX");
             {
                 auto first = t.make(1);
                 // Less content than fill places, so the old file and its replacement differ and
                 // the comparison after Yes means something.
                 first->area->view(0)->PlaceText(2, 2);
                 t.script.names = {path};
                 ASSERT_TRUE(first->area->Save());
             }
             const QByteArray old = readAll(path);
             auto w = t.make(1);
             t.fill(*w->area);
             t.script.names = {path};
             t.script.answers = {B::No};
             EXPECT_FALSE(w->area->SaveAs());
             ASSERT_EQ(t.script.asked.size(), 1);
             EXPECT_EQ(t.script.asked[0], LangText(45120).arg(path));
             EXPECT_EQ(readAll(path), old);
             EXPECT_TRUE(t.allModified(*w->area));
             // This work area has not been saved yet, and a refused overwrite must not leave it
             // holding the path it was refused.
             EXPECT_TRUE(w->area->filePath().isEmpty());
             t.script.names = {path};
             t.script.answers = {B::Yes};
             EXPECT_TRUE(w->area->SaveAs());
             EXPECT_NE(readAll(path), old);
             EXPECT_FALSE(t.anyModified(*w->area));
         }},
        {"A folder that cannot be written keeps the old file and the modified flag, and says why",
         [](FileBench& t) {
             auto w = t.make(2);
             t.fill(*w->area);
             const QString folder = t.dir.filePath("locked");
             ASSERT_TRUE(QDir().mkdir(folder));
             const QString path = folder + "/kept.ZRF";
             t.script.names = {path};
             ASSERT_TRUE(w->area->Save());
             const QByteArray old = readAll(path);
             w->area->view(1)->PlaceLine(5, 5);
             // Reading and entering stay allowed, so the old file can still be read and the folder
             // listed, but no entry can be created, renamed or removed.
             ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
             {
                 WithoutOverride noOverride;
                 {
                     // Shows that the folder really refuses a new file before Save is tried.
                     // Otherwise a Save that succeeds because the privilege is still there would
                     // look like an error in the work area.
                     QFile probe(folder + "/probe");
                     ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder is writable";
                 }
                 EXPECT_FALSE(w->area->Save());
             }
             // Write permission has to come back before the bench goes, or the temporary folder
             // could not be emptied and removed.
             QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             ASSERT_EQ(t.script.told.size(), 1);
             EXPECT_TRUE(t.script.told[0].startsWith(files::SaveFailedMessage()));
             EXPECT_TRUE(t.script.told[0].contains(path));
             EXPECT_EQ(readAll(path), old);
             EXPECT_TRUE(w->area->view(1)->document().modified);
             // The listing also shows that the failed save left no partial or temporary file
             // beside the label.
             EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"kept.ZRF"});
             EXPECT_EQ(w->area->filePath(), path);
         }},
        {"A label opened from an XML template is saved under a new name, never over the template",
         [](FileBench& t) {
             auto w = t.make(1);
             t.fill(*w->area);
             t.script.names = {t.dir.filePath("shop.ZRX")};
             ASSERT_TRUE(w->area->Save());
             // The same bytes under another extension: the name alone makes this file a template.
             ASSERT_TRUE(QFile::copy(t.dir.filePath("shop.ZRX"), t.dir.filePath("shop.ZTX")));
             const QByteArray templ = readAll(t.dir.filePath("shop.ZTX"));
             auto opened = t.make(1);
             ASSERT_TRUE(opened->area->LoadLabelFile(t.dir.filePath("shop.ZTX")));
             opened->area->view(0)->PlaceLine(3, 3);
             t.script.names = {t.dir.filePath("mine")};
             // The count already includes the dialog for shop.ZRX, so the check is for exactly one
             // more. Plain Save has to ask here although the label was opened from a file.
             const int dialogs = t.script.dialogs;
             EXPECT_TRUE(opened->area->Save());
             EXPECT_EQ(t.script.dialogs, dialogs + 1);
             EXPECT_EQ(opened->area->filePath(), t.dir.filePath("mine.ZRX"));
             EXPECT_EQ(readAll(t.dir.filePath("shop.ZTX")), templ);
             EXPECT_TRUE(t.script.told.isEmpty());
         }},
        {"Cancel in the file dialog writes nothing and tells nothing",
         [](FileBench& t) {
             auto w = t.make(1);
             t.fill(*w->area);
             // No name is queued, so both calls meet a cancelled dialog. Save asks as well,
             // because the label has no path yet.
             EXPECT_FALSE(w->area->Save());
             EXPECT_FALSE(w->area->SaveAs());
             EXPECT_EQ(t.script.dialogs, 2);
             EXPECT_TRUE(t.script.told.isEmpty());
             EXPECT_TRUE(QDir(t.dir.path()).entryList(QDir::Files).isEmpty());
             EXPECT_TRUE(t.allModified(*w->area));
         }},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        FileBench t;
        ASSERT_TRUE(t.dir.isValid());
        // An ASSERT that fails inside a row returns from that row's function only, so the rows
        // after it still run.
        c.run(t);
    }
}

// The question before closing, for one and two modified views: asked once,
// Yes saves, No closes without saving, Cancel keeps the label open; a save
// that does not happen keeps it open too.
TEST(WorkAreaFilesTable, TheCloseQuestionForOneAndTwoModifiedViews)
{
    using B = QMessageBox::StandardButton;
    struct CloseCase
    {
        int faces;
        int modified; // views modified
        bool stored;  // the label has a file already
        // Empty for the row without changes, where no question may come. If one did, it would be
        // answered Cancel and the row would fail.
        std::deque<B> answers;
        bool dialogName; // the save dialog gives a name (else Cancel)
        bool closes;
        // Whether the file at the path differs afterwards, which includes a file that did not
        // exist before.
        bool written;
    };
    // The trace number counts from 0. Row 8, for example, answers Yes for a label without a file
    // and then cancels the save dialog: nothing is written and the label stays open.
    const CloseCase cases[] = {
        {1, 1, true, {B::Yes}, false, true, true},
        {1, 1, true, {B::No}, false, true, false},
        {1, 1, true, {B::Cancel}, false, false, false},
        {2, 2, true, {B::Yes}, false, true, true},
        {2, 2, true, {B::No}, false, true, false},
        {2, 2, true, {B::Cancel}, false, false, false},
        {2, 1, true, {B::Yes}, false, true, true},
        {1, 1, false, {B::Yes}, true, true, true},
        {1, 1, false, {B::Yes}, false, false, false},
        {2, 0, true, {}, false, true, false},
    };
    int row = 0;
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(row++);
        FileBench t;
        ASSERT_TRUE(t.dir.isValid());
        auto w = t.make(c.faces);
        const QString path = t.dir.filePath("close.ZRX");
        if (c.stored) {
            // Saving clears the modified state of the whole label, so the loop below alone decides
            // how many views are modified when the question comes.
            w->area->view(0)->PlaceText(1, 1);
            t.script.names = {path};
            ASSERT_TRUE(w->area->Save());
        }
        for (int i = 0; i < c.modified; ++i)
            w->area->view(i)->PlacePicture(4, 4);
        // Empty in the rows without a stored file.
        const QByteArray before = readAll(path);
        t.script.answers = c.answers;
        t.script.names.clear();
        if (c.dialogName)
            t.script.names = {path};
        const int dialogsBefore = t.script.dialogs;

        EXPECT_EQ(w->area->QuerySaveWorkArea(), c.closes);
        // One question for the whole label: two modified views still give 1.
        EXPECT_EQ(t.script.asked.size(), c.modified > 0 ? 1 : 0);
        if (c.modified > 0) {
            EXPECT_EQ(t.script.asked.value(0), LangText(40048));
        }
        EXPECT_EQ(readAll(path) != before, c.written);
        // A stored label saves to its own path without a dialog. One without a file needs one
        // dialog after Yes, whether that dialog then gives a name or is cancelled.
        EXPECT_EQ(t.script.dialogs - dialogsBefore, c.stored ? 0 : (c.answers.empty() ? 0 : 1));
        // Closing empties the views; staying keeps everything.
        for (CLabelView* v : w->area->labelViews())
            EXPECT_EQ(v->document().components().empty(), c.closes);
        if (!c.closes) {
            EXPECT_TRUE(w->area->isModified());
        }
    }
}

TEST_F(WorkAreaFiles, PreviewOfTwoFacesLiesSideBySideTenPixelsApart)
{
    auto w = make(2);
    fill(*w->area);
    const QImage first = files::RenderPreviewOfView(*w->area->view(0));
    const QImage second = files::RenderPreviewOfView(*w->area->view(1));
    const QImage preview = w->area->ComposePreviewImage();
    // Faces 100 and 120 pixels wide, for instance, would give 100 + 10 + 120 = 230.
    EXPECT_EQ(preview.width(), first.width() + 10 + second.width());
    EXPECT_EQ(preview.height(), std::max(first.height(), second.height()));
    // The XML form carries it as JPEG right after its header.
    script.names = {dir.filePath("seen.ZRX")};
    ASSERT_TRUE(w->area->Save());
    const QByteArray bytes = readAll(dir.filePath("seen.ZRX"));
    const int at = w->area->xmlHeaderSize();
    ASSERT_EQ(bytes.mid(at, 4), "JPEG");
    // The length is stored lowest byte first: 10 27 00 00 in hex is 0x2710, or 10000. Each byte
    // goes through quint8 first, because a signed char of 0x80 or more would spread its sign over
    // the higher bits.
    const quint32 n = quint32(quint8(bytes[at + 4])) | quint32(quint8(bytes[at + 5])) << 8 |
                      quint32(quint8(bytes[at + 6])) << 16 | quint32(quint8(bytes[at + 7])) << 24;
    const QImage stored = QImage::fromData(bytes.mid(at + 8, int(n)), "JPEG");
    // Compares the sizes and not the pixels, since JPEG does not give back exact colours.
    EXPECT_EQ(stored.size(), preview.size());
}

TEST_F(WorkAreaFiles, OpeningAFileThatCannotBeReadLeavesTheWorkAreaAsItWas)
{
    auto w = make(1);
    fill(*w->area);
    script.names = {dir.filePath("good.ZRF")};
    ASSERT_TRUE(w->area->Save());
    QFile damaged(dir.filePath("bad.zrf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Cut to 100 bytes, so the file begins like a real label and ends too early. That gets a
    // reader past the start before it fails.
    damaged.write(readAll(dir.filePath("good.ZRF")).left(100));
    damaged.close();
    // Taken before the failed loads. A loader that cleared the view before it noticed the damage
    // would change this count.
    const std::size_t components = w->area->view(0)->document().components().size();
    for (const QString& name : {QStringLiteral("bad.zrf"), QStringLiteral("missing.ZRX"),
                                QStringLiteral("noextension")}) {
        // Each failed load must tell the user exactly once, so the list starts empty for each
        // name.
        script.told.clear();
        EXPECT_FALSE(w->area->LoadLabelFile(dir.filePath(name))) << name.toStdString();
        EXPECT_EQ(script.told.size(), 1) << name.toStdString();
        EXPECT_EQ(w->area->filePath(), dir.filePath("good.ZRF"));
        EXPECT_EQ(w->area->title(), "good.ZRF");
        EXPECT_EQ(w->area->view(0)->document().components().size(), components);
    }
    // A lower-case binary extension opens as a binary label.
    ASSERT_TRUE(QFile::copy(dir.filePath("good.ZRF"), dir.filePath("low.zrf")));
    EXPECT_TRUE(w->area->LoadLabelFile(dir.filePath("low.zrf")));
    EXPECT_EQ(w->area->title(), "low.zrf");
}

// The frame closes only when its work area agrees; its title is the file's
// name.
TEST_F(WorkAreaFiles, TheFrameClosesOnlyWhenTheWorkAreaAgrees)
{
    QMdiArea mdi;
    mdi.resize(800, 600);
    mdi.show();
    // The area becomes the frame's owner through addSubWindow, so the test does not delete it.
    auto* frame = new CChildFrame;
    mdi.addSubWindow(frame);
    frame->show();
    CWorkAreaView* area = frame->workArea();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->viewCount(), 1);
    // In the order of the two close calls below: the first is refused, the second closes without
    // saving.
    std::deque<QMessageBox::StandardButton> answers = {QMessageBox::Cancel, QMessageBox::No};
    int asked = 0;
    CWorkAreaView::Prompts p;
    p.saveFileName = [this](QWidget*, const QString&, const QString&, QString*) {
        return dir.filePath("framed.ZRX");
    };
    p.ask = [&](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
        ++asked;
        const QMessageBox::StandardButton b = answers.front();
        answers.pop_front();
        return b;
    };
    area->setPrompts(p);
    area->view(0)->PlaceText(2, 2);
    ASSERT_TRUE(area->Save());
    EXPECT_EQ(frame->windowTitle(), "framed.ZRX");
    // The save above left the label unmodified. Without a new change the frame would close with no
    // question.
    area->view(0)->PlaceLine(3, 3);

    EXPECT_FALSE(frame->close()); // Cancel
    EXPECT_EQ(mdi.subWindowList().size(), 1);
    EXPECT_TRUE(frame->close()); // No
    EXPECT_EQ(asked, 2);
    // The frame can still be asked after closing, because Qt puts off a deletion on close until
    // the event loop runs again.
    EXPECT_TRUE(frame->isHidden());
}

// The toolkit's own dialogs, driven as a person would: the file name typed
// into the save dialog with the binary filter chosen, the overwrite question
// answered Yes, and the close question answered Cancel.
TEST_F(WorkAreaFiles, TheToolkitsDialogsAreDrivenLikeAPerson)
{
    test::ShownWorkArea w;
    fill(*w.area);
    const QString path = dir.filePath("typed.ZRF");
    for (int round = 0; round < 2; ++round) {
        // Set up before SaveAs, because that call does not return until its dialog is closed. The
        // answer runs from inside the dialog's own event loop.
        test::whenModal<QFileDialog>([&](QFileDialog* d) {
            // The child names are those of Qt's own file dialog. A native dialog of the platform
            // has no such children, and the check after this line would fail.
            auto* types = d->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            types->setCurrentIndex(1);
            // In the label's folder, the name typed and Return pressed.
            d->setDirectory(dir.path());
            auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            // The dialog may suggest a name, and typed keys would be added to it.
            edit->clear();
            QTest::keyClicks(edit, "typed");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // In the first round the file does not exist, so no question comes. In the second it does,
        // and the question follows the file dialog within the same SaveAs call.
        if (round == 1)
            test::whenModal<QMessageBox>([&](QMessageBox* box) {
                EXPECT_EQ(box->text(), LangText(45120).arg(path));
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            });
        EXPECT_TRUE(w.area->SaveAs()) << round;
        EXPECT_EQ(w.area->filePath(), path);
        EXPECT_TRUE(readAll(path).startsWith("JPEG"));
        // Modifies the label after each save. After the last round this is the change that makes
        // the close question appear.
        w.area->view(0)->PlaceLine(2, 2);
    }
    test::whenModal<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->text(), LangText(40048));
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(w.area->QuerySaveWorkArea());
    EXPECT_TRUE(w.area->isModified());
}

} // namespace
} // namespace tk

// Label files and label views end to end: labels made of real components in
// real views, saved to disk in both forms and opened into other views.

#include "editor/files/LabelViewFiles.h"
#include "editor/files/BinaryLabelFile.h"
#include "editor/files/XmlLabelFile.h"
#include "model/components/ByteCursor.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "tests/editor/DatabaseField.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tk::files {
namespace {

// Builds labels from engine components in a LabelViewList, saves them with SaveLabelFile and opens
// the file into a second list with LoadLabelFile. makeLabel supplies the two-faced label most
// tests start from; records and contentOf turn a view or a component into values that can be
// compared. The file name's extension picks the binary (.zrf) or XML (.zrx) form, so several tests
// run the same steps for both. The rest covers failed loads and saves, warnings and notices,
// database links, page decorations and printer templates. Each test writes into its own temporary
// folder.
constexpr float kScale = 4.0f;
constexpr float kDots = 8.0f;

// Every component's record as a label file holds it: the managers' writer,
// then the file's own form, which clears the live links of object sources.
std::vector<std::vector<std::uint8_t>> records(CLabelView& view)
{
    std::vector<std::vector<std::uint8_t>> out;
    // Goes through CollectLabelView, the collected data, and not the managers directly. The order
    // is the view's, so entry c of one list can be set against entry c of another.
    for (const ComponentData& c : CollectLabelView(view).components) {
        ByteWriter w;
        AppendComponentRecord(c, w);
        out.push_back(w.take());
    }
    return out;
}

std::u16string contentOf(const CComponentManager& m)
{
    // Read from the engine component, not from the manager's source list, so this is the text
    // shown after any data source has been applied.
    std::u16string s;
    JQX_GetContent(m.component(), &s);
    return s;
}

// Face 1: a text "AB" named Text1, a second text showing Text1's content
// through an object source, a barcode, a box, a line; face 2: a box.
void makeLabel(LabelViewList& list, bool withRfid)
{
    // A new list already holds view 0, so only the second face needs addView below.
    CLabelView* v1 = list.view(0);
    LabelDocument& d1 = v1->document();
    PageRecord page = d1.pageRecord();
    // Set before the record is applied. The same record is applied to the second view further
    // down, so both faces carry the flag and the same page measures.
    page.set(PageRecord::TwoViews, 1);
    v1->ApplyPageRecord(page);
    auto text = CreateTextComponent(2, 2, u"AB", kScale, kScale, kDots);
    text->SetName(u"Text1");
    // Hands the manager's attributes to the engine component. This has to come before the
    // PullAttributes in the loop below, which copies the other way.
    text->PushAttributes();
    auto linked = CreateTextComponent(2, 20, u"AB", kScale, kScale, kDots);
    {
        DataSource src;
        // The kind in the common record and the type put in typed belong together: kSourceObject
        // goes with an ObjectSourceRecord. The link is by name, so it must match the Text1 set
        // above.
        src.rec.set(DataSourceRecord::Kind, kSourceObject);
        ObjectSourceRecord obj;
        obj.set(ObjectSourceRecord::ObjectName, u"Text1");
        src.typed = obj;
        linked->GetDataSourceList() = {src};
        linked->PushAttributes();
    }
    // Laid out as a view lays out its texts, so that the metrics the engine
    // computes are in the records before they are saved.
    for (CComponentManager* m : {static_cast<CComponentManager*>(text.get()),
                                 static_cast<CComponentManager*>(linked.get())}) {
        JQX_Encode(m->component());
        m->PullAttributes();
    }
    // The order fixes the indexes the tests use: components()[0] is Text1 and components()[1] the
    // text that shows it. After the move the document owns the manager and the local pointer is
    // empty.
    d1.addComponent(std::move(text));
    d1.addComponent(std::move(linked));
    d1.addComponent(CreateBarcodeComponent(nullptr, 2, 11, kScale, kScale, kDots));
    // Sits between the barcode and the box, so leaving it out of a file must not disturb the
    // components on either side. The first face has five components without it and six with it.
    if (withRfid)
        d1.addComponent(CreateRfidComponent(nullptr, 30, 30, kScale, kScale, kDots));
    d1.addComponent(CreateBoxComponent(nullptr, 36, 2, kScale, kScale, kDots));
    d1.addComponent(CreateLineComponent(nullptr, 10, 40, kScale, kScale, kDots));
    d1.printSettings().set(PrintSettingsBlock::SameLabelCopies, 4);
    // Set by hand on both views, so that a successful save can be seen to clear the flag and a
    // failed one to leave it.
    d1.modified = true;

    CLabelView* v2 = list.addView();
    v2->ApplyPageRecord(page);
    v2->document().addComponent(CreateBoxComponent(nullptr, 5, 5, kScale, kScale, kDots));
    v2->document().modified = true;
}

// The parameter is the file name, and its extension chooses the form. GoogleTest makes a new
// fixture for each run, so each form gets an empty folder that is removed afterwards.
class LabelViewFilesTest : public ::testing::TestWithParam<const char*>
{
protected:
    QTemporaryDir dir;
};

TEST_P(LabelViewFilesTest, TwoViewsSavedAndOpenedAgain)
{
    LabelViewList original;
    makeLabel(original, false);
    const QString path = dir.filePath(QString::fromUtf8(GetParam()));
    QString message;
    ASSERT_TRUE(SaveLabelFile(path, original, &message)) << message.toStdString();
    // One save covers the whole list: the flag is cleared and the path stored in both views, not
    // just in the first.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(original.view(i)->document().modified);
        EXPECT_EQ(QString::fromStdU16String(original.view(i)->document().filePath()), path);
    }

    LabelViewList opened;
    QStringList notices;
    // Starts as true, the opposite of what a ZRF load writes, so that the load's effect can be
    // seen.
    bool isTemplate = true;
    ASSERT_TRUE(LoadLabelFile(path, opened, &message, &notices, &isTemplate))
        << message.toStdString();
    // A ZRF file clears the template flag; the XML form leaves it.
    EXPECT_EQ(isTemplate, LabelFileFormOf(path) != LabelFileForm::Binary);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    ASSERT_EQ(opened.viewCount(), 2);
    const bool binary = LabelFileFormOf(path) == LabelFileForm::Binary;
    for (int i = 0; i < 2; ++i) {
        const auto before = records(*original.view(i));
        const auto after = records(*opened.view(i));
        // Stops the test on a difference, because the loop below indexes after by the length of
        // before.
        ASSERT_EQ(after.size(), before.size()) << i;
        for (std::size_t c = 0; c < before.size(); ++c) {
            // The record must be longer than the four bytes taken from it next. They are compared
            // separately first, so a record that differs from its very start is reported as such,
            // besides the full comparison.
            ASSERT_GT(before[c].size(), 8u);
            EXPECT_EQ(std::vector<std::uint8_t>(after[c].begin(), after[c].begin() + 4),
                      std::vector<std::uint8_t>(before[c].begin(), before[c].begin() + 4));
            // Both forms keep every byte of every record here: the XML form
            // reads its rows over a new component's record, which is what
            // these components hold in the bytes no row carries.
            EXPECT_EQ(after[c], before[c]) << "view " << i << " component " << c;
        }
        EXPECT_FALSE(opened.view(i)->document().modified);
    }
    LabelDocument& d = opened.view(0)->document();
    // The object source shows the content of the text it names.
    EXPECT_EQ(contentOf(*d.components()[1].manager), contentOf(*d.components()[0].manager));
    // The comparison above would also hold for two empty texts, so the content is checked against
    // the literal too.
    EXPECT_EQ(contentOf(*d.components()[0].manager), u"AB");
    if (binary) {
        EXPECT_EQ(d.printSettings().get(PrintSettingsBlock::SameLabelCopies), 4);
    }
}

// Runs each TEST_P of the fixture once per name, first in the binary form and then in the XML
// form.
INSTANTIATE_TEST_SUITE_P(BothForms, LabelViewFilesTest,
                         ::testing::Values("label.zrf", "label.zrx"));

TEST(LabelViewFiles, DamagedFileLeavesTheViewsAsTheyWere)
{
    QTemporaryDir dir;
    LabelViewList original;
    makeLabel(original, false);
    const QString path = dir.filePath("label.zrf");
    ASSERT_TRUE(SaveLabelFile(path, original, nullptr));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cuts the last 100 bytes off a file that was written correctly, so its beginning is still
    // valid and the data ends too early. The file is closed before the loader opens it.
    f.resize(f.size() - 100);
    f.close();

    LabelViewList open;
    // Gives the target list contents of its own. The file's first view has five components and
    // this one has a single box, so a count of 1 after the failed load shows that nothing was
    // replaced.
    open.view(0)->document().addComponent(CreateBoxComponent(nullptr, 1, 1, kScale, kScale, kDots));
    open.addView();
    QString message;
    EXPECT_FALSE(LoadLabelFile(path, open, &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(open.viewCount(), 2);
    EXPECT_EQ(open.view(0)->document().components().size(), 1u);
}

TEST(LabelViewFiles, RfidFieldsAreWarnedAboutOnceAndNotStored)
{
    QTemporaryDir dir;
    LabelViewList original;
    makeLabel(original, true);
    const QString path = dir.filePath("rfid.zrf");
    QString warning;
    ASSERT_TRUE(SaveLabelFile(path, original, nullptr, &warning));
    EXPECT_TRUE(warning.contains(QStringLiteral("RFID")));
    // The string still holds the first save's text when this call starts. Finding it empty
    // afterwards means the save reset it, and that the warning is not repeated for a label already
    // warned about.
    ASSERT_TRUE(SaveLabelFile(path, original, nullptr, &warning));
    EXPECT_TRUE(warning.isEmpty());

    LabelViewList opened;
    ASSERT_TRUE(LoadLabelFile(path, opened, nullptr));
    // The original keeps its RFID field in memory; only the file lacks it. Six components are
    // saved and five come back.
    EXPECT_EQ(opened.view(0)->document().components().size(),
              original.view(0)->document().components().size() - 1);
}

TEST(LabelViewFiles, MissingDatabaseFileIsToldAndTheLabelStillOpens)
{
    QTemporaryDir dir;
    for (const char* name : {"db.zrf", "db.zrx"}) {
        LabelViewList original;
        makeLabel(original, false);
        DbConnectionRecord rec;
        rec.setSteppingDefaults();
        rec.set(DbConnectionRecord::Kind, DbKindAccess);
        // A path with no file behind it. Only the load is expected to report this; the save before
        // it succeeds.
        rec.set(DbConnectionRecord::Path, u"C:\\labels\\gone.mdb");
        original.view(0)->document().connections().append(rec);
        const QString path = dir.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(SaveLabelFile(path, original, nullptr));

        LabelViewList opened;
        QStringList notices;
        ASSERT_TRUE(LoadLabelFile(path, opened, nullptr, &notices)) << name;
        // Compares the whole list, so exactly one notice is expected. The load still returns true,
        // and the stored path comes back unchanged instead of being emptied.
        EXPECT_EQ(notices, QStringList{QStringLiteral("连接数据库文件不存在，请核对！")}) << name;
        ASSERT_EQ(opened.view(0)->document().connections().size(), 1u);
        EXPECT_EQ(
            opened.view(0)->document().connections().records()[0].get(DbConnectionRecord::Path),
            u"C:\\labels\\gone.mdb");
    }
}

TEST(LabelViewFiles, ADatabaseFieldShowsItsRecordWhenTheLabelIsOpenedAgain)
{
    // A text showing the field ShortTextCol of the connection "dates"; its
    // first record holds "Hello".
    const test::DatabaseFieldReading reading;
    QTemporaryDir dir;
    for (const char* name : {"field.zrf", "field.zrx"}) {
        SCOPED_TRACE(name);
        LabelViewList original;
        LabelDocument& d = original.view(0)->document();
        DbConnectionRecord rec;
        // A fatal assertion inside a helper only leaves the helper. This macro ends the test as
        // well, so rec is not used half filled.
        ASSERT_NO_FATAL_FAILURE(test::restoreDatesConnection(rec));
        d.connections().append(rec);
        auto text = CreateTextComponent(2, 2, u"AB", kScale, kScale, kDots);
        text->GetDataSourceList() = {test::databaseField(rec)};
        text->PushAttributes();
        // Replaces the initial "AB" with the field's value. Checking for "Hello" before saving
        // separates a database that could not be read from a fault in the file.
        RefreshComponentContent(text.get());
        ASSERT_EQ(contentOf(*text), u"Hello");
        d.addComponent(std::move(text));
        const QString path = dir.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(SaveLabelFile(path, original, nullptr));

        LabelViewList opened;
        ASSERT_TRUE(LoadLabelFile(path, opened, nullptr, nullptr));
        LabelDocument& o = opened.view(0)->document();
        ASSERT_EQ(o.connections().size(), 1u);
        ASSERT_EQ(o.components().size(), 1u);
        // The test asks for no refresh after loading, so the load itself must have brought the
        // content up to date.
        EXPECT_EQ(contentOf(*o.components()[0].manager), u"Hello");
        const auto& sources = o.components()[0].manager->GetDataSourceList();
        ASSERT_EQ(sources.size(), 1u);
        // The source finds its connection by handle. The handle in the source must equal the one
        // in the opened document's own connection record, or the field would have nothing to read
        // from.
        EXPECT_EQ(sources[0].typedAs<DatabaseSourceRecord>()->get(DatabaseSourceRecord::Connection),
                  o.connections().records()[0].get(DbConnectionRecord::Handle));
    }
}

TEST(LabelViewFiles, TheCollectedLabelKeepsEveryFieldOfEveryComponent)
{
    LabelViewList list;
    LabelDocument& d = list.view(0)->document();
    auto text = CreateTextComponent(2, 2, u"AB", kScale, kScale, kDots);
    DataSource keyboard;
    keyboard.rec.set(DataSourceRecord::Kind, kSourceKeyboard);
    KeyboardSourceRecord asked;
    asked.set(KeyboardSourceRecord::Text, u"Lot 7");
    asked.set(KeyboardSourceRecord::Prompt, u"Lot number?");
    keyboard.typed = asked;
    text->GetDataSourceList() = {keyboard};
    text->PushAttributes();
    auto rfid = CreateRfidComponent(nullptr, 30, 30, kScale, kScale, kDots);
    // The engine's attributes are read into the manager first and the name is set afterwards, so
    // the pull cannot overwrite the name.
    rfid->PullAttributes();
    rfid->SetName(u"Tag1");
    d.addComponent(std::move(text));
    d.addComponent(std::move(rfid));

    // No file is involved here: this checks the step that comes before either form is written.
    const LabelViewData data = CollectLabelView(*list.view(0));
    ASSERT_EQ(data.components.size(), 2u);
    ASSERT_EQ(data.components[0].sources.size(), 1u);
    const auto* kept = data.components[0].sources[0].typedAs<KeyboardSourceRecord>();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->get(KeyboardSourceRecord::Text), u"Lot 7");
    EXPECT_EQ(kept->get(KeyboardSourceRecord::Prompt), u"Lot number?");
    // The RFID field is there too, though no file form stores it.
    EXPECT_EQ(data.components[1].kind, ComponentKind::Rfid);
    EXPECT_EQ(data.components[1].attributes.size(), RfidAttributeRecord::kSize);
}

TEST(LabelViewFiles, XmlDecorationsArePlacedByTheirCountAndTheRightLaceByThePageWidth)
{
    QTemporaryDir dir;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    // Encodes the picture in memory. QBuffer writes straight into encoded, whose length then
    // becomes the byte count used in the page record.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::vector<std::uint8_t> png(encoded.begin(), encoded.end());
    const auto count = std::int32_t(png.size());

    // Two labels across a 100 mm page.
    PageRecord page = CPage::defaultRecord();
    // The measures fill the page exactly: two columns of 48 mm and a gap of 4 mm make 100 mm.
    page.set(PageRecord::PageWidth, 100.0f);
    page.set(PageRecord::LabelWidth, 48.0f);
    page.set(PageRecord::Columns, 2);
    page.set(PageRecord::ColumnGap, 4.0f);
    // The background's flag is off, but the file holds its picture in the
    // count the record gives; the left lace's count is not the one held.
    page.set(PageRecord::BackgroundOn, 0);
    page.set(PageRecord::BackgroundByteCount, count);
    page.set(PageRecord::LeftLaceOn, 1);
    page.set(PageRecord::LeftLaceByteCount, count + 1);
    page.set(PageRecord::LeftLaceWidth, 5.0f);
    page.set(PageRecord::RightLaceOn, 1);
    page.set(PageRecord::RightLaceByteCount, count);
    page.set(PageRecord::RightLaceWidth, 5.0f);
    page.set(PageRecord::RightLaceMargin, 2.0f);
    LabelFileData data;
    LabelViewData view;
    view.page.setRecord(page);
    // All three pictures are given the same bytes, the left lace too. Its count is one too high,
    // and that alone decides that it is not placed.
    for (DecorationKind k :
         {DecorationKind::Background, DecorationKind::LeftLace, DecorationKind::RightLace})
        view.page.setDecorationBytes(k, png);
    data.views = {view};
    std::vector<std::uint8_t> bytes;
    // Encoded directly from LabelFileData and not from a view, so the record reaches the file with
    // its flags and counts disagreeing as set above.
    ASSERT_TRUE(EncodeXmlLabelFile(data, bytes));
    const QString path = dir.filePath("laces.zrx");
    QString message;
    ASSERT_TRUE(SaveFileAtomically(path, bytes, &message)) << message.toStdString();

    LabelViewList opened;
    ASSERT_TRUE(LoadLabelFile(path, opened, &message)) << message.toStdString();
    const LabelDocument& d = opened.view(0)->document();
    ASSERT_EQ(d.decorations().size(), 2u);
    EXPECT_EQ(d.decorations()[0].kind, DecorationKind::Background);
    EXPECT_EQ(d.decorations()[1].kind, DecorationKind::RightLace);
    // The right lace is placed from the page's right edge: 100 - 5 (its width) - 2 (its margin) =
    // 93 mm.
    EXPECT_FLOAT_EQ(d.decorations()[1].picture->GetLeft(), 100.0f - 5.0f - 2.0f);
    // What is shown is what the record says is on, so that it is saved again.
    EXPECT_EQ(d.pageRecord().get(PageRecord::BackgroundOn), 1);
    EXPECT_EQ(d.pageRecord().get(PageRecord::LeftLaceOn), 0);
    EXPECT_EQ(d.page().decorationBytes(DecorationKind::Background), png);
}

TEST(LabelViewFiles, OneViewAloneAndItsPrinterTemplate)
{
    QTemporaryDir dir;
    LabelViewList list;
    makeLabel(list, false);
    const QString single = dir.filePath("face.zrf");
    ASSERT_TRUE(SaveBinaryFile(*list.view(1), single, nullptr));
    QFile f(single);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Makes sure there are enough bytes before four of them are read as a little-endian number. A
    // single-view file starts directly with the page record's tag.
    ASSERT_GE(bytes.size(), 8);
    EXPECT_EQ(detail::loadLe32(reinterpret_cast<const std::uint8_t*>(bytes.constData())),
              kPageRecordTag);

    // No path yet: nothing to put the template beside.
    EXPECT_EQ(SavePrinterTemplateAs(*list.view(0), 1, nullptr), 1);
    const QString label = dir.filePath("shop.zrf");
    ASSERT_TRUE(SaveLabelFile(label, list, nullptr));
    QString message;
    EXPECT_EQ(SavePrinterTemplateAs(*list.view(0), 1, &message), 0) << message.toStdString();
    EXPECT_EQ(SavePrinterTemplateAs(*list.view(1), 2, &message), 0) << message.toStdString();
    // Both templates take the label's base name. The first face uses it as it is and the second
    // adds _2, so they do not overwrite each other.
    EXPECT_TRUE(QFile::exists(dir.filePath("shop.FRM")));
    EXPECT_TRUE(QFile::exists(dir.filePath("shop_2.FRM")));
}

} // namespace
} // namespace tk::files

namespace tk::files {
namespace {

TEST(LabelViewFiles, FailedSaveKeepsTheLabelModified)
{
    QTemporaryDir dir;
    LabelViewList list;
    makeLabel(list, false);
    // The first path lies in a folder that does not exist; the other two end in neither .zrf nor
    // .zrx, since only the last extension of x.ZRX.txt counts. One list serves all three passes,
    // so a failure must leave no path or cleared flag behind for the next.
    for (const QString& path : {dir.filePath("missing/folder/x.zrf"), dir.filePath("template.ztx"),
                                dir.filePath("x.ZRX.txt")}) {
        QString message;
        EXPECT_FALSE(SaveLabelFile(path, list, &message)) << path.toStdString();
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(list.view(0)->document().modified);
        EXPECT_TRUE(list.view(0)->document().filePath().empty());
        EXPECT_FALSE(QFile::exists(path));
    }
}

} // namespace
} // namespace tk::files

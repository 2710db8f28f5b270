// A connection made through the wizard feeds a label on the test printer:
// a text and a barcode bound to one field print the first records in turn.

#include "tests/editor/DatabaseField.h"
#include "tests/editor/print/DocumentJobSupport.h"
#include "tests/properties/database/DbDialogDriver.h"

extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

namespace tk::print {
namespace {

MonoBitmap dotsOf(const QImage& image)
{
    MonoBitmap m;
    EXPECT_TRUE(ImageToMonochrome(image, 0, false, m));
    return m;
}

class DbPrint : public test::DocumentJobFixture
{
protected:
    void SetUp() override
    {
        DocumentJobFixture::SetUp();
        // How the program's start-up lets database sources read their field.
        DS_SetDatabaseFieldReader(
            [](std::int32_t connection, std::u16string_view field, std::u16string& out) {
                out = Ado_GetFieldValue(connection, field);
                return true;
            });
    }
    void TearDown() override
    {
        DS_SetDatabaseFieldReader({});
        DocumentJobFixture::TearDown();
    }

    tk::test::TempDir dir;
};

TEST_F(DbPrint, LabelBoundToAFieldPrintsTheFirstThreeRecords)
{
    const std::string path =
        dir.write("parts.csv", "code,name\nP-101,bolt\nP-102,nut\nP-103,washer\nP-104,pin\n");
    tk::test::DialogHooks hooks;
    hooks.connectionName = QStringLiteral("parts");
    CDlgDBWizard wizard({}, hooks.hooks());
    tk::test::showWizard(wizard);
    tk::test::choosePlatformAndFile(wizard, 1023, QString::fromStdString(path));
    tk::test::click(wizard.nextButton());
    tk::test::click(wizard.finishButton());
    ASSERT_EQ(wizard.result(), QDialog::Accepted) << hooks.lastMessage().toStdString();
    const DbConnectionRecord connection = wizard.record();
    doc.connections().append(connection);

    auto text = CreateTextComponent(3, 2, std::nullopt, 1, 1, 8);
    test::withSources(*text, {tk::test::databaseField(connection, u"code")});
    const JqxHandle textHandle = text->component();
    doc.addComponent(std::move(text));
    const JqxHandle codeHandle =
        addBarcode(3, 12, {tk::test::databaseField(connection, u"code")})->component();

    doc.printSettings().set(PrintSettingsBlock::SerialLabelCount, 3);
    DocumentPrintFace face(doc);
    run(face);

    ASSERT_EQ(labels.size(), 3u);
    const char16_t* expected[] = {u"P-101", u"P-102", u"P-103"};
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(test::decodeAll(labels[n].image),
                  std::vector<std::string>{QString::fromStdU16String(expected[n]).toStdString()});
        // The text printed the same value: the label drawn with it by hand
        // gives the same dots.
        for (JqxHandle h : {textHandle, codeHandle}) {
            JQX_SetContent(h, expected[n]);
            JQX_Encode(h);
        }
        EXPECT_TRUE(test::sameDots(
            labels[n].image,
            dotsOf(RenderLabelBitmap(doc.pageRecord(), 8, {}, doc.componentHandles()))));
    }
}

} // namespace
} // namespace tk::print

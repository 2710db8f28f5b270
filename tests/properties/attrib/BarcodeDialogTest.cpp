// The barcode dialog's symbology page: every symbology our encoder's table
// offers can be chosen and is stored by its number, content a symbology
// refuses is reported with the encoder's own words (and not accepted), and
// the live preview is a symbol an independent reader decodes.

#include "properties/attrib/CDlgBarcodeAttrib.h"
#include "properties/attrib/CDlgChildSymbolCode128.h"
#include "properties/attrib/CDlgChildSymbolQr.h"
#include "properties/attrib/CDlgCodeBarType.h"

#include "platform/component/barcode/BarcodeEncoder.h"
#include "platform/component/barcode/SymbologyTable.h"

#include "tests/properties/attrib/AttribFixtures.h"
#include "tests/support/BarcodeReader.h"

#include <zint.h>

#include <QLabel>
#include <QPushButton>

namespace tk {
namespace {

using namespace tk::test;

// Walks the box row by row with the keyboard. The entries are gathered in table order, so a row
// number is also the index of its entry in `offered`.
TEST(BarcodeDialog, EverySymbologyOfTheTableCanBeChosen)
{
    std::vector<const barcode::SymbologyEntry*> offered;
    for (const barcode::SymbologyEntry& e : barcode::symbologyTable())
        if (barcode::isOffered(e))
            offered.push_back(&e);
    // The count is pinned because the later checks only compare the box with the table: if both
    // lost a row, they would still agree.
    ASSERT_EQ(offered.size(), 12u);

    auto component = arbitraryBarcode();
    // UPC-E is stored by older labels but is no row of the box.
    component->record().set(BarcodeAttributeRecord::symbology, BARCODE_UPCE);
    CDlgBarcodeAttrib dialog(*component, {});
    showActive(dialog);
    selectTab(dialog, CDlgBarcodeAttrib::kSymbologyTab);
    QComboBox* box = control<QComboBox>(dialog, "1099");
    // Has to stop the test on a mismatch, as the loop below indexes `offered` by row and a longer
    // box would read past its end.
    ASSERT_EQ(box->count(), int(offered.size()));
    // A stored symbology without a row leaves the box with no choice, not on row 0. Choosing row 0
    // in the first pass is therefore a real change.
    EXPECT_EQ(box->currentIndex(), -1);
    for (int row = 0; row < box->count(); ++row) {
        const barcode::SymbologyEntry& e = *offered[std::size_t(row)];
        SCOPED_TRACE(QString::fromStdU16String(std::u16string(e.entry)).toStdString());
        EXPECT_EQ(box->itemText(row).toStdU16String(), barcode::displayName(e));
        chooseByKeys(box, row);
        // The record holds the entry's id, not the row number, and it is the dialog's working copy
        // that changes.
        EXPECT_EQ(dialog.working().record().get(BarcodeAttributeRecord::symbology), e.id);
        // Both option pages are checked for every row, so a page left open from the row before
        // fails too.
        EXPECT_EQ(dialog.symbologyPage()->qrPage()->isVisible(), e.id == BARCODE_QRCODE);
        EXPECT_EQ(dialog.symbologyPage()->code128Page()->isVisible(), e.id == BARCODE_CODE128);
    }
}

TEST(BarcodeDialog, ContentTheSymbologyRefusesShowsTheEncodersErrorAndIsNotAccepted)
{
    auto component = arbitraryBarcode();
    component->GetDataSourceList() = {screenSource(u"ABC")};
    // Taken before the dialog is built, so a change made by its construction would show up in the
    // last comparison as well.
    const std::vector<std::uint8_t> before = snapshot(*component);
    CDlgBarcodeAttrib dialog(*component, {});
    showActive(dialog);
    selectTab(dialog, CDlgBarcodeAttrib::kSymbologyTab);
    QLabel* error = dialog.symbologyPage()->errorLabel();
    // The starting symbology accepts ABC; the error text read later can then only come from the
    // switch to EAN-13.
    EXPECT_TRUE(error->text().isEmpty()) << error->text().toStdString();
    // EAN-13 takes digits only.
    const int ean = dialog.symbologyPage()->symbologyBox()->findData(BARCODE_EANX);
    chooseByKeys(dialog.symbologyPage()->symbologyBox(), ean);

    // The encoder's own text, as the library gives it for this content.
    auto symbol = barcode::makeSymbol();
    symbol->symbology = BARCODE_EANX;
    // Zint returns warnings below ZINT_ERROR and failures from there up. The check makes sure that
    // errtxt holds a failure before it is compared with the label.
    ASSERT_GE(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>("ABC"), 3),
              ZINT_ERROR);
    EXPECT_EQ(error->text(), QString::fromUtf8(symbol->errtxt));
    EXPECT_TRUE(dialog.symbologyPage()->lastPreview().refused());

    // Recording starts after the symbology is chosen, so the single warning expected below belongs
    // to the press of OK.
    WarningRecorder warnings;
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_EQ(warnings.texts[0], error->text());
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(snapshot(*component), before);
}

TEST(BarcodeDialog, ThePreviewIsASymbolOfTheContent)
{
    struct Case
    {
        int symbology;
        std::u16string content;
    };
    for (const Case& c : {Case{BARCODE_CODE128, u"TK-2026"}, Case{BARCODE_QRCODE, u"label 42"},
                          Case{BARCODE_EANX, u"590123412345"}}) {
        SCOPED_TRACE(c.symbology);
        auto component = arbitraryBarcode();
        component->record().set(BarcodeAttributeRecord::symbology, c.symbology);
        if (c.symbology == BARCODE_QRCODE) {
            component->record().set(BarcodeAttributeRecord::Width, 30.f);
            component->record().set(BarcodeAttributeRecord::Height, 30.f);
        }
        component->GetDataSourceList() = {screenSource(c.content)};
        CDlgBarcodeAttrib dialog(*component, {});
        showActive(dialog);
        selectTab(dialog, CDlgBarcodeAttrib::kSymbologyTab);
        const BarcodePreview& preview = dialog.symbologyPage()->lastPreview();
        ASSERT_FALSE(preview.image.isNull());
        EXPECT_FALSE(preview.refused()) << preview.error.toStdString();
        std::string expected = QString::fromStdU16String(c.content).toStdString();
        // For 590123412345 the digits weighted 1 and 3 in turn give 17 + 3 * 22 = 83, and 7 more
        // reach the next multiple of ten.
        if (c.symbology == BARCODE_EANX)
            expected += "7"; // the check digit
        EXPECT_EQ(decodeBarcode(preview.image), expected);
        // The checks above read the preview's image; this one makes sure that the page's label
        // shows a picture too.
        EXPECT_FALSE(dialog.symbologyPage()->previewLabel()->pixmap().isNull());
    }
}

} // namespace
} // namespace tk

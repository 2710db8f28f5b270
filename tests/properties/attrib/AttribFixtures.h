#pragma once
// One detached component of each kind, with arbitrary bytes wherever the
// dialogs must leave them alone.

#include "tests/properties/attrib/AttribTestSupport.h"

#include <memory>

namespace tk::test {

inline DataSourceList arbitrarySources(unsigned seed)
{
    DataSourceList list;
    list.push_back(screenSource(u"12345678"));
    list.push_back(arbitrarySource(kSourceDate, seed));
    list.push_back(arbitrarySource(kSourceSerial, seed + 1));
    return list;
}

inline std::unique_ptr<CTextManager> arbitraryText(unsigned seed = 1)
{
    auto m = std::make_unique<CTextManager>();
    fillArbitrary(m->record(), seed);
    m->GetDataSourceList() = arbitrarySources(seed);
    return m;
}

// Arbitrary bytes but for the encoder's settings, which make a Code 128 of
// the content.
inline std::unique_ptr<CCodebarManager> arbitraryBarcode(unsigned seed = 2)
{
    auto m = std::make_unique<CCodebarManager>();
    BarcodeAttributeRecord& r = m->record();
    fillArbitrary(r, seed);
    r.set(BarcodeAttributeRecord::Angle, 0.f);
    r.set(BarcodeAttributeRecord::Width, 40.f);
    r.set(BarcodeAttributeRecord::Height, 15.f);
    r.set(BarcodeAttributeRecord::Type, 0);
    r.set(BarcodeAttributeRecord::FontSize, 10);
    r.set(BarcodeAttributeRecord::FontName, u"Sans");
    r.set(BarcodeAttributeRecord::symbology, 20);
    for (I32Field f : {BarcodeAttributeRecord::height, BarcodeAttributeRecord::whitespace_width,
                       BarcodeAttributeRecord::border_width, BarcodeAttributeRecord::output_options,
                       BarcodeAttributeRecord::option_1, BarcodeAttributeRecord::option_2,
                       BarcodeAttributeRecord::option_3, BarcodeAttributeRecord::input_mode})
        r.set(f, 0);
    r.set(BarcodeAttributeRecord::show_hrt, 1);
    r.set(BarcodeAttributeRecord::scale, 1.f);
    r.set(BarcodeAttributeRecord::fgcolour, "000000");
    r.set(BarcodeAttributeRecord::bgcolour, "ffffff");
    LogFontW font;
    font.set(LogFontW::Height, 10);
    font.set(LogFontW::Weight, 400);
    font.set(LogFontW::FaceName, u"Sans");
    r.setRecord(BarcodeAttributeRecord::LogFont, font);
    m->GetDataSourceList() = arbitrarySources(seed);
    return m;
}

inline std::unique_ptr<CPictureManager> arbitraryPicture(unsigned seed = 3)
{
    auto m = std::make_unique<CPictureManager>();
    fillArbitrary(m->record(), seed);
    PictureSource& src = m->source();
    fillArbitrary(src.block, seed + 1);
    src.block.set(PictureSourceBlock::SourceKind, 0);
    src.block.clearSlots();
    src.setImage(fileBytes(QStringLiteral(TK_TEST_DATA_DIR "/component/ink-block.png")));
    return m;
}

template <class M> std::unique_ptr<M> arbitraryShape(unsigned seed)
{
    auto m = std::make_unique<M>();
    fillArbitrary(m->record(), seed);
    return m;
}

inline std::unique_ptr<CRfidManager> arbitraryRfid(unsigned seed = 7)
{
    auto m = std::make_unique<CRfidManager>();
    fillArbitrary(m->record(), seed);
    m->GetDataSourceList() = arbitrarySources(seed);
    return m;
}

} // namespace tk::test

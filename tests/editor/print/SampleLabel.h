#pragma once
// A shipping label of 100 x 150 mm built on the component engine: eight texts
// (three of them changing from label to label), a Code 128, a QR code, a box
// and a line. Shared by the print tests and the print benchmark.

#include "platform/component/Jqx.h"
#include "platform/records/PageRecord.h"

#include <string>
#include <vector>

namespace tk::print::sample {

inline constexpr int kCode128 = 20; // the barcode library's numbers
inline constexpr int kQrCode = 58;

struct SampleLabel
{
    PageRecord page;
    std::vector<JqxHandle> components;
    std::vector<JqxHandle> variableTexts; // three of the texts
    JqxHandle code128 = 0;
    JqxHandle qr = 0;

    SampleLabel(const SampleLabel&) = delete;
    SampleLabel& operator=(const SampleLabel&) = delete;
    SampleLabel() = default;
    ~SampleLabel()
    {
        for (JqxHandle h : components)
            JQX_ReleaseComponent(h);
    }

    // Label n's variable content: serial, lot and weight lines, and the
    // barcodes that carry the serial.
    void setLabelNumber(int n)
    {
        const std::u16string serial = serialText(n);
        JQX_SetContent(variableTexts[0], u"SN " + serial);
        JQX_SetContent(variableTexts[1], u"LOT " + serialText(n / 10 + 100));
        JQX_SetContent(variableTexts[2], u"WT " + serialText(n % 97) + u" KG");
        JQX_SetContent(code128, u"TK" + serial);
        JQX_SetContent(qr, u"https://example.org/p/" + serial);
        for (JqxHandle h : variableTexts)
            JQX_Encode(h);
        JQX_Encode(code128);
        JQX_Encode(qr);
    }

    static std::u16string serialText(int n)
    {
        std::u16string s = u"000000";
        for (int i = 5; i >= 0 && n > 0; --i, n /= 10)
            s[std::size_t(i)] = char16_t(u'0' + n % 10);
        return s;
    }
};

inline JqxHandle addText(std::vector<JqxHandle>& list, float x, float y, std::u16string_view text,
                         int size)
{
    const JqxHandle h = JQX_AddText(nullptr, x, y);
    JQX_SetFontSize(h, size);
    JQX_SetContent(h, text);
    JQX_Encode(h);
    list.push_back(h);
    return h;
}

inline JqxHandle addBarcode(std::vector<JqxHandle>& list, int symbology, float x, float y, float w,
                            float h, std::u16string_view text)
{
    const JqxHandle c = JQX_AddCodebar(nullptr, x, y);
    JQX_GetCodebarAttrib(c)->set(BarcodeAttributeRecord::symbology, symbology);
    JQX_SetWidth(c, w);
    JQX_SetHeight(c, h);
    JQX_SetContent(c, text);
    JQX_Encode(c);
    list.push_back(c);
    return c;
}

// Fills `label` (a page of one label of 100 x 150 mm at `dpi`).
inline void build(SampleLabel& label, int dpi)
{
    PageRecord& p = label.page;
    p.set(PageRecord::PageWidth, 100.f);
    p.set(PageRecord::PageHeight, 150.f);
    p.set(PageRecord::LabelWidth, 100.f);
    p.set(PageRecord::LabelHeight, 150.f);
    p.set(PageRecord::Dpi, dpi);
    p.set(PageRecord::GapKind, 1);
    p.set(PageRecord::GapSize, 2);
    p.set(PageRecord::Speed, 4);
    p.set(PageRecord::Density, 8);
    p.set(PageRecord::Rows, 1);
    p.set(PageRecord::Columns, 1);
    auto& l = label.components;
    addText(l, 5, 5, u"TARNWICK LOGISTICS", 16);
    addText(l, 5, 15, u"Ship to: Harbour Road 12", 10);
    addText(l, 5, 22, u"4410 Kestrove", 10);
    addText(l, 5, 29, u"Fragile - keep dry", 10);
    addText(l, 5, 36, u"Handle with care", 10);
    label.variableTexts.push_back(addText(l, 5, 50, u"SN 000000", 14));
    label.variableTexts.push_back(addText(l, 5, 60, u"LOT 000100", 12));
    label.variableTexts.push_back(addText(l, 5, 70, u"WT 000000 KG", 12));
    label.code128 = addBarcode(l, kCode128, 5, 85, 80, 25, u"TK000000");
    label.qr = addBarcode(l, kQrCode, 60, 45, 35, 35, u"https://example.org/p/000000");
    const JqxHandle box = JQX_AddBox(nullptr, 2, 2);
    BoxAttributeRecord* r = JQX_GetBoxAttrib(box);
    r->set(BoxAttributeRecord::Width, 96.f);
    r->set(BoxAttributeRecord::Height, 146.f);
    r->set(BoxAttributeRecord::Thickness, 0.5f);
    l.push_back(box);
    const JqxHandle line = JQX_AddLine(nullptr, 2, 44);
    JQX_SetWidth(line, 96.f);
    JQX_SetHeight(line, 0.f);
    l.push_back(line);
}

} // namespace tk::print::sample

// Which record field each control of each page writes, and what each shows
// of the record: one row per control, each on a fresh dialog, comparing the
// whole working copy with the record that has only the expected change.

#include "properties/attrib/CDlgBarcodeAttrib.h"
#include "properties/attrib/CDlgBoxAttrib.h"
#include "properties/attrib/CDlgChildFont.h"
#include "properties/attrib/CDlgChildLine.h"
#include "properties/attrib/CDlgChildTextStyle.h"
#include "properties/attrib/CDlgEllipseAttrib.h"
#include "properties/attrib/CDlgImageAttrib.h"
#include "properties/attrib/CDlgLineAttrib.h"
#include "properties/attrib/CDlgRfidAttrib.h"
#include "properties/attrib/CDlgTextAttrib.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"

#include "tests/properties/attrib/AttribFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QRadioButton>

#include <functional>
#include <string>

namespace tk {
namespace {

using namespace tk::test;

template <class Dlg, class M> struct Row
{
    std::string name;
    int tab;
    std::function<void(M&)> in; // the record the dialog opens on
    std::function<void(Dlg&)> act;
    std::function<void(M&)> out; // the only change the act may make
};

template <class Dlg, class M> void runRows(const std::vector<Row<Dlg, M>>& rows)
{
    for (const Row<Dlg, M>& row : rows) {
        SCOPED_TRACE(row.name);
        M component;
        if (row.in)
            row.in(component);
        M expected(component);
        row.out(expected);
        Dlg dialog(component, {});
        showActive(dialog);
        selectTab(dialog, row.tab);
        row.act(dialog);
        EXPECT_EQ(snapshot(dialog.working()), snapshot(expected));
    }
}

void typeSpin(QWidget& root, const char* id, const QString& text)
{
    typeInto(control<CSpinEditEx>(root, id)->edit(), text);
}

template <class D> std::function<void(D&)> clicks(const char* id)
{
    return [id](D& d) { click(control<QAbstractButton>(d, id)); };
}

template <class D> std::function<void(D&)> types(const char* id, QString text)
{
    return [id, text](D& d) { typeSpin(d, id, text); };
}

LogFontW logFont(const TextAttributeRecord& r)
{
    return r.getRecord<LogFontW>(TextAttributeRecord::LogFont);
}

template <class F, class V> std::function<void(CTextManager&)> setFont(F field, V v)
{
    return [field, v](CTextManager& m) {
        LogFontW f = logFont(m.record());
        f.set(field, v);
        m.record().setRecord(TextAttributeRecord::LogFont, f);
    };
}

constexpr float kPi = 3.1415926f;

TEST(AttribFieldMapping, TextDialogControlsWriteTheirFields)
{
    using D = CDlgTextAttrib;
    using M = CTextManager;
    using R = TextAttributeRecord;
    auto plainFont = [](M& m) {
        LogFontW f;
        f.set(LogFontW::Weight, 400);
        f.set(LogFontW::Height, 13);
        m.record().setRecord(R::LogFont, f);
        m.record().set(R::Style, 99);
    };
    std::vector<Row<D, M>> rows = {
        {"X 1050", D::kPositionTab, nullptr, types<D>("1050", "12.5"),
         [](M& m) { m.record().set(R::Left, 12.5f); }},
        {"Y 1051", D::kPositionTab, nullptr, types<D>("1051", "-3.25"),
         [](M& m) { m.record().set(R::Top, -3.25f); }},
        {"angle 1052", D::kPositionTab, nullptr, types<D>("1052", "90"),
         [](M& m) { m.record().set(R::Angle, 90.f * kPi / 180.f); }},
        {"name 1124", D::kGeneralTab, nullptr,
         [](D& d) { typeInto(control<QLineEdit>(d, "1124"), "Price"); },
         [](M& m) { m.record().set(R::Name, u"Price"); }},
        {"white on black 1038", D::kGeneralTab, nullptr, clicks<D>("1038"),
         [](M& m) { m.record().set(R::Inverse, 1); }},
        {"effect white on black 1066", D::kEffectTab, nullptr, clicks<D>("1066"),
         [](M& m) { m.record().set(R::Inverse, 1); }},
        {"underline 1083", D::kFontTab, plainFont, clicks<D>("1083"),
         setFont(LogFontW::fUnderline, std::uint8_t(1))},
        {"size row 14", D::kFontTab, plainFont, [](D& d) { clickRow(d.fontPage()->sizeList(), 5); },
         setFont(LogFontW::Height, 14)},
        {"style row bold", D::kFontTab, plainFont,
         [](D& d) { clickRow(d.fontPage()->styleList(), 1); }, setFont(LogFontW::Weight, 700)},
        {"style row italic", D::kFontTab, plainFont,
         [](D& d) { clickRow(d.fontPage()->styleList(), 2); },
         setFont(LogFontW::Italic, std::uint8_t(1))},
        {"style row bold italic", D::kFontTab, plainFont,
         [](D& d) { clickRow(d.fontPage()->styleList(), 3); },
         [](M& m) {
             setFont(LogFontW::Italic, std::uint8_t(1))(m);
             setFont(LogFontW::Weight, 700)(m);
         }},
        {"face row 0", D::kFontTab, plainFont, [](D& d) { clickRow(d.fontPage()->faceList(), 0); },
         [](M& m) {
             const QString face = QFontDatabase::families().front().left(31);
             setFont(LogFontW::FaceName, face.toStdU16String())(m);
         }},
    };
    // The six offered layout buttons.
    for (const CDlgChildTextStyle::Button& b : CDlgChildTextStyle::kButtons) {
        if (!b.shown)
            continue;
        const std::string id = std::to_string(b.id);
        rows.push_back({"style " + id, D::kStyleTab, plainFont,
                        [id](D& d) { click(control<QAbstractButton>(d, id.c_str())); },
                        [style = b.style](M& m) { m.record().set(R::Style, style); }});
    }
    runRows(rows);
}

TEST(AttribFieldMapping, TextDialogShowsTheRecord)
{
    CTextManager m;
    TextAttributeRecord& r = m.record();
    r.set(TextAttributeRecord::Left, 1.234f);
    r.set(TextAttributeRecord::Angle, kPi);
    r.set(TextAttributeRecord::Style, kStyleArc);
    LogFontW f;
    f.set(LogFontW::Height, 13);
    f.set(LogFontW::Weight, 700);
    f.set(LogFontW::Italic, 1);
    r.setRecord(TextAttributeRecord::LogFont, f);
    CDlgTextAttrib d(m, {});
    showActive(d);
    selectTab(d, CDlgTextAttrib::kPositionTab);
    EXPECT_EQ(control<CSpinEditEx>(d, "1050")->text(), "1.23");
    EXPECT_EQ(control<CSpinEditEx>(d, "1052")->text(), "180.0");
    selectTab(d, CDlgTextAttrib::kFontTab);
    // 13 is no row of the size list.
    EXPECT_EQ(d.fontPage()->sizeEdit()->text(), "13");
    EXPECT_TRUE(d.fontPage()->sizeList()->selectedItems().isEmpty());
    ASSERT_EQ(d.fontPage()->styleList()->selectedItems().size(), 1);
    EXPECT_EQ(d.fontPage()->styleList()->indexOfTopLevelItem(
                  d.fontPage()->styleList()->selectedItems().front()),
              3);
    selectTab(d, CDlgTextAttrib::kStyleTab);
    // An arc text checks the arc button, which is not shown, and no other.
    EXPECT_TRUE(control<QRadioButton>(d, "1072")->isChecked());
    for (const CDlgChildTextStyle::Button& b : CDlgChildTextStyle::kButtons) {
        if (b.shown) {
            EXPECT_FALSE(control<QRadioButton>(d, std::to_string(b.id).c_str())->isChecked());
        }
    }
    EXPECT_FALSE(control<QRadioButton>(d, "1072")->isVisible());
}

// A face name longer than the LOGFONT holds is cut to 31 units and its
// terminator; the bytes after the face are not touched.
TEST(AttribFieldMapping, ALongFaceNameIsCutAtItsField)
{
    CTextManager m;
    fillArbitrary(m.record(), 11);
    const TextAttributeRecord before = m.record();
    CDlgTextAttrib d(m, {});
    showActive(d);
    selectTab(d, CDlgTextAttrib::kFontTab);
    QTreeWidget* faces = d.fontPage()->faceList();
    const QString longFace(40, u'F');
    faces->insertTopLevelItem(0, new QTreeWidgetItem({longFace}));
    clickRow(faces, 0);
    const TextAttributeRecord& after = d.working().record();
    EXPECT_EQ(logFont(after).get(LogFontW::FaceName), std::u16string(31, u'F'));
    EXPECT_EQ(d.fontPage()->faceEdit()->text(), QString(31, u'F'));
    // Only the face name's 64 bytes changed.
    const std::size_t face = TextAttributeRecord::LogFont.offset + LogFontW::FaceName.offset;
    for (std::size_t i = 0; i < TextAttributeRecord::kSize; ++i) {
        if (i < face || i >= face + 64) {
            ASSERT_EQ(after.bytes()[i], before.bytes()[i]) << "byte " << i;
        }
    }
}

TEST(AttribFieldMapping, BarcodeDialogControlsWriteTheirFields)
{
    using D = CDlgBarcodeAttrib;
    using M = CCodebarManager;
    using R = BarcodeAttributeRecord;
    auto code128 = [](M& m) {
        m.record().set(R::symbology, 20);
        m.record().set(R::show_hrt, 7);
        m.record().set(R::input_mode, 9);
    };
    std::vector<Row<D, M>> rows = {
        {"X 1050", D::kPositionTab, code128, types<D>("1050", "4"),
         [](M& m) { m.record().set(R::Left, 4.f); }},
        {"name 1124", D::kGeneralTab, code128,
         [](D& d) { typeInto(control<QLineEdit>(d, "1124"), "Code"); },
         [](M& m) { m.record().set(R::Name, u"Code"); }},
    };
    for (int id = 1146; id <= 1148; ++id)
        rows.push_back(
            {"readable " + std::to_string(id), D::kReadableTab, code128,
             [id](D& d) { click(control<QAbstractButton>(d, std::to_string(id).c_str())); },
             [id](M& m) { m.record().set(R::show_hrt, id - 1146); }});
    for (int id = 1001; id <= 1004; ++id)
        rows.push_back(
            {"input mode " + std::to_string(id), D::kSymbologyTab, code128,
             [id](D& d) { click(control<QAbstractButton>(d, std::to_string(id).c_str())); },
             [id](M& m) { m.record().set(R::input_mode, id - 1001); }});
    runRows(rows);
}

template <class D, class M> std::vector<Row<D, M>> shapeRows(bool radius)
{
    using R = typename M::Record;
    std::vector<Row<D, M>> rows = {
        {"width 1117", D::kShapeTab, nullptr, types<D>("1117", "20.5"),
         [](M& m) { m.record().set(R::Width, 20.5f); }},
        {"height 1118", D::kShapeTab, nullptr, types<D>("1118", "8.25"),
         [](M& m) { m.record().set(R::Height, 8.25f); }},
        {"line width 1119", D::kShapeTab, nullptr, types<D>("1119", "0.5"),
         [](M& m) { m.record().set(R::Thickness, 0.5f); }},
        {"Y 1051", D::kPositionTab, nullptr, types<D>("1051", "3"),
         [](M& m) { m.record().set(R::Top, 3.f); }},
    };
    if (radius)
        rows.push_back({"radius 1120", D::kShapeTab, nullptr, types<D>("1120", "1.5"),
                        [](M& m) { m.record().set(R::Radius, 1.5f); }});
    return rows;
}

TEST(AttribFieldMapping, ShapeDialogControlsWriteTheirFields)
{
    runRows(shapeRows<CDlgBoxAttrib, CBoxManager>(true));
    runRows(shapeRows<CDlgEllipseAttrib, CEllipseManager>(false));

    using D = CDlgLineAttrib;
    using M = CLineManager;
    using R = LineAttributeRecord;
    runRows(std::vector<Row<D, M>>{
        {"start X 1143", D::kShapeTab, nullptr, types<D>("1143", "1.5"),
         [](M& m) { m.record().set(R::Left, 1.5f); }},
        {"start Y 1144", D::kShapeTab, nullptr, types<D>("1144", "2.5"),
         [](M& m) { m.record().set(R::Top, 2.5f); }},
        {"end X 1145", D::kShapeTab, nullptr, types<D>("1145", "30"),
         [](M& m) { m.record().set(R::Right, 30.f); }},
        {"end Y 1146", D::kShapeTab, nullptr, types<D>("1146", "-4"),
         [](M& m) { m.record().set(R::Bottom, -4.f); }},
        {"length 1147", D::kShapeTab, nullptr, types<D>("1147", "12"),
         [](M& m) { m.record().set(R::length, 12.f); }},
        {"line width 1119", D::kShapeTab, nullptr, types<D>("1119", "0.3"),
         [](M& m) { m.record().set(R::Thickness, 0.3f); }},
        // The general page has a 1037 of its own.
        {"dashed 1037", D::kShapeTab, nullptr,
         [](D& d) { click(control<QAbstractButton>(*d.shapePage(), "1037")); },
         [](M& m) { m.record().set(R::VisualLine, 1); }},
    });
}

TEST(AttribFieldMapping, ShapeDialogsShowTheRecord)
{
    CLineManager line;
    line.record().set(LineAttributeRecord::Right, 3.f);
    line.record().set(LineAttributeRecord::Bottom, 4.f);
    CDlgLineAttrib l(line, {});
    showActive(l);
    EXPECT_EQ(control<CSpinEditEx>(l, "1147")->text(), "5.00");
    EXPECT_EQ(control<CSpinEditEx>(l, "1145")->text(), "3.00");
    l.hide();

    CEllipseManager ellipse;
    CDlgEllipseAttrib e(ellipse, {});
    showActive(e);
    EXPECT_TRUE(control<CSpinEditEx>(e, "1117")->isVisible());
    EXPECT_FALSE(control<CSpinEditEx>(e, "1120")->isVisible());
}

TEST(AttribFieldMapping, PictureAndRfidControlsWriteTheirFields)
{
    using D = CDlgImageAttrib;
    using M = CPictureManager;
    using R = PictureAttributeRecord;
    auto fit = [](M& m) {
        m.record().set(R::ScaleMode, 2);
        m.record().set(R::ShowColor, 5);
        m.source().block.set(PictureSourceBlock::SourceKind, 7);
    };
    std::vector<Row<D, M>> rows = {
        {"width 1121", D::kSourceTab, fit, types<D>("1121", "25"),
         [](M& m) { m.record().set(R::Width, 25.f); }},
        {"height 1119", D::kSourceTab, fit, types<D>("1119", "12.5"),
         [](M& m) { m.record().set(R::Height, 12.5f); }},
        {"colour 1148", D::kProcessTab, fit, clicks<D>("1148"),
         [](M& m) { m.record().set(R::ShowColor, 1); }},
        {"black and white 1149", D::kProcessTab, fit, clicks<D>("1149"),
         [](M& m) { m.record().set(R::ShowColor, 0); }},
    };
    for (int id = 1135; id <= 1137; ++id)
        rows.push_back(
            {"size mode " + std::to_string(id), D::kSourceTab,
             [](M& m) { m.record().set(R::ScaleMode, 7); },
             [id](D& d) { click(control<QAbstractButton>(d, std::to_string(id).c_str())); },
             [id](M& m) { m.record().set(R::ScaleMode, id - 1135); }});
    for (int kind = 0; kind < 3; ++kind)
        rows.push_back(
            {"source kind " + std::to_string(kind), D::kSourceTab, fit,
             [kind](D& d) { chooseByKeys(control<QComboBox>(d, "1030"), kind); },
             [kind](M& m) { m.source().block.set(PictureSourceBlock::SourceKind, kind); }});
    runRows(rows);

    using DR = CDlgRfidAttrib;
    using MR = CRfidManager;
    runRows(std::vector<Row<DR, MR>>{
        {"show content 1036", DR::kRfidTab, nullptr, clicks<DR>("1036"),
         [](MR& m) { m.record().set(RfidAttributeRecord::RfidLink, 1); }},
        {"X 1050", DR::kPositionTab, nullptr, types<DR>("1050", "9"),
         [](MR& m) {
             m.record().set(atCommon(AttributeCommonBlock::Left, RfidAttributeRecord::kCommonBase),
                            9.f);
         }},
    });
}

} // namespace
} // namespace tk

#include "model/xmlvalue/TagTables.h"

#include "model/TagPath.h"

#include <cstddef>

namespace tk {
namespace {

using F = TagForm;

// The rows are listed in the tags' fixed order; lookups scan them
// from the first row, and ids are unique, so the order matters only for
// speed. "<PageSizeWidth>" holds the label width (+8 of the page record) and
// "<LabelSizeWidth>" the page width (+0): the names are swapped in every file
// written so far and stay as they are.
constexpr TagRow kPageRows[] = {
    {1, "<PageSizeWidth>", F::Real},
    {2, "<PageSizeHeight>", F::Real},
    {5, "<LabelSizeWidth>", F::Real},
    {6, "<LabelSizeHeight>", F::Real},
    {7, "<DPI>", F::Integer},
    {3, "<PageSizeWidthPI>", F::Real},
    {4, "<PageSizeHeightPI>", F::Real},
    {8, "<PageType>", F::Integer},
    {9, "<Speed>", F::Integer},
    {10, "<Density>", F::Integer},
    {11, "<GapSize>", F::Integer},
    {12, "<Offset>", F::Integer},
    {13, "<ReferenceX>", F::Real},
    {14, "<ReferenceY>", F::Real},
    {15, "<RibbonOn>", F::Integer},
    {16, "<PeelOn>", F::Integer},
    {17, "<CutterMode>", F::Integer},
    {18, "<PartialCutterOn>", F::Integer},
    {19, "<TearOn>", F::Integer},
    {20, "<DirectionX>", F::Integer},
    {21, "<DirectionY>", F::Integer},
    {22, "<Shift>", F::Integer},
    {23, "<Radius>", F::Real},
    {24, "<Shape>", F::Integer},
    {25, "<PrintFrame>", F::Integer},
    {26, "<PrintDir>", F::Integer},
    {27, "<PrintBoth>", F::Integer},
    {28, "<Rows>", F::Integer},
    {29, "<Cols>", F::Integer},
    {30, "<RowsSpace>", F::Real},
    {31, "<ColsSpace>", F::Real},
    {32, "<LeftDis>", F::Real},
    {33, "<TopDis>", F::Real},
    {34, "<RightDis>", F::Real},
    {35, "<BottomDis>", F::Real},
    {36, "<PrintMode1>", F::Integer},
    {37, "<PrintAsPageMode>", F::Integer},
    {38, "<HaveBackgroundImage>", F::Integer},
    {39, "<HaveLeftLace>", F::Integer},
    {40, "<HaveRightLace>", F::Integer},
    {41, "<HaveTopLace>", F::Integer},
    {42, "<HaveBottomLace>", F::Integer},
    {43, "<BackgroundImageSize>", F::Integer},
    {44, "<LeftLaceSize>", F::Integer},
    {45, "<RightLaceSize>", F::Integer},
    {46, "<TopLaceSize>", F::Integer},
    {47, "<BottomLaceSize>", F::Integer},
    {48, "<BkImageLeftMargin>", F::Real},
    {49, "<BkImageRightMargin>", F::Real},
    {50, "<BkImageTopMargin>", F::Real},
    {51, "<BkImageBottomMargin>", F::Real},
    {52, "<LeftLaceMargin>", F::Real},
    {53, "<LeftLaceWidth>", F::Real},
    {54, "<RightLaceMargin>", F::Real},
    {55, "<RightLaceWidth>", F::Real},
    {56, "<TopLaceMargin>", F::Real},
    {57, "<TopLaceHeight>", F::Real},
    {58, "<BottomLaceMargin>", F::Real},
    {59, "<BottomLaceHeight>", F::Real},
    {63, "<BackgroungImageDate>", F::Bytes},
    {64, "<LeftLaceImageDate>", F::Bytes},
    {65, "<RightLaceImageDate>", F::Bytes},
    {66, "<TopLaceImageDate>", F::Unused},
    {67, "<BottomLaceImageDate>", F::Unused},
    {61, "<Multile>", F::Integer},
};

constexpr TagRow kDataSourceRows[] = {
    {68, "<Ctl><TrimLeftSpace>", F::Integer},
    {69, "<Ctl><TrimRightSpace>", F::Integer},
    {70, "<Ctl><CutLeftChar>", F::Integer},
    {71, "<Ctl><CutLeftCharCount>", F::Integer},
    {72, "<Ctl><CutRightChar>", F::Integer},
    {73, "<Ctl><CutRightCharCount>", F::Integer},
    {74, "<Ctl><ReserveLeftChar>", F::Integer},
    {75, "<Ctl><ReserveLeftCharCount>", F::Integer},
    {76, "<Ctl><ReserveRightChar>", F::Integer},
    {77, "<Ctl><ReserveRightCharCount>", F::Integer},
    {78, "<Ctl><Upper>", F::Integer},
    {79, "<Ctl><Lower>", F::Integer},
    {80, "<Ctl><MinCapacityCtl>", F::Integer},
    {81, "<Ctl><AlarmWhenMin>", F::Integer},
    {82, "<Ctl><MinCapacity>", F::Integer},
    {83, "<Ctl><MaxCapacityCtl>", F::Integer},
    {84, "<Ctl><AlarmWhenMax>", F::Integer},
    {85, "<Ctl><MaxCapacity>", F::Integer},
    {86, "<Ctl><ReserveModeWhenMax>", F::Integer},
    {87, "<Ctl><FillModeWhenMin>", F::Integer},
    {88, "<Ctl><FillChar>", F::Text},
    {89, "<Ctl><Prefix>", F::Text},
    {90, "<Ctl><Suffix>", F::Text},
    {91, "<DsKind>", F::Integer},
    {93, "<SharedComponentName>", F::Text},
    {92, "<FieldId>", F::Integer},
    {94, "<ObjContent>", F::Bytes},
    {112, "<String>", F::Text},
    {95, "<DbAlias>", F::Text},
    {96, "<DbType>", F::Integer},
    {97, "<Source>", F::Text},
    {98, "<DbName>", F::Text},
    {99, "<UsedTables>", F::Text},
    {100, "<Condition>", F::Text},
    {101, "<SqlString>", F::Text},
    {102, "<DbField>", F::Text},
    {103, "<Hdr>", F::Integer},
    {104, "<CurRecord>", F::Integer},
    {105, "<IncreaseDir>", F::Integer},
    {106, "<MaxLimit>", F::Integer},
    {107, "<ResetVal>", F::Integer},
    {108, "<IncreaseStep>", F::Integer},
    {109, "<ChangeFreq>", F::Integer},
    {110, "<ChangeCount>", F::Integer},
    {111, "<AutoReset>", F::Integer},
    {113, "<DateType>", F::Text},
    {114, "<EnShift>", F::Integer},
    {115, "<Shift>", F::Integer},
    {116, "<ShiftUnit>", F::Integer},
    {117, "<TimeType>", F::Text},
    {118, "<EnShift>", F::Integer},
    {119, "<Shift>", F::Integer},
    {120, "<ShiftUnit>", F::Integer},
    {121, "<AiCode>", F::Text},
    {122, "<Description>", F::Text},
    {123, "<Sample>", F::Text},
    {124, "<ObjectName>", F::Text},
    {125, "<IncreaseDir>", F::Integer},
    {126, "<IncreaseStep>", F::Integer},
    {127, "<IsAutoReset>", F::Integer},
    {128, "<ResetTh>", F::Integer},
    {129, "<ResetOrginVal>", F::Integer},
    {130, "<ChangeFreq>", F::Integer},
    {131, "<CurValue>", F::Text},
    {132, "<ResetThStr>", F::Text},
    {133, "<ResetValue>", F::Text},
    {134, "<IncreaseDir>", F::Integer},
    {135, "<IncreaseStep>", F::Integer},
    {136, "<AutoReset>", F::Integer},
    {137, "<ResetTh>", F::Integer},
    {138, "<ResetOrginVal>", F::Integer},
    {139, "<ChangeFreq>", F::Integer},
    {140, "<ChangeCount>", F::Integer},
    {141, "<KeepLength>", F::Integer},
};

constexpr TagRow kTextRows[] = {
    {142, "<Common><Left>", F::Real},
    {143, "<Common><Top>", F::Real},
    {144, "<Common><CenterX>", F::Real},
    {145, "<Common><CenterY>", F::Real},
    {146, "<Common><Width>", F::Real},
    {147, "<Common><Height>", F::Real},
    {148, "<Common><Angle>", F::Real},
    {149, "<Common><FrontColor>", F::Integer},
    {150, "<Common><BackgroundColor>", F::Integer},
    {151, "<Common><TextName>", F::Text},
    {152, "<Common><NonPrintElement>", F::Integer},
    {153, "<Common><IsPrintVariant>", F::Integer},
    {154, "<Common><PrintAsInstruct>", F::Integer},
    {155, "<Common><Content>", F::Text},
    {156, "<Standard><LfWidth>", F::Real},
    {157, "<Standard><StandardWidth>", F::Real},
    {158, "<Standard><AveCharWidth>", F::Real},
    {159, "<Standard><FontHeight>", F::Integer},
    {160, "<LogFont><Height>", F::Integer},
    {161, "<LogFont><Width>", F::Integer},
    {162, "<LogFont><Escapement>", F::Integer},
    {163, "<LogFont><Orientation>", F::Integer},
    {164, "<LogFont><Weight>", F::Integer},
    {165, "<LogFont><Italic>", F::Integer},
    {166, "<LogFont><fUnderline>", F::Integer},
    {167, "<LogFont><StrikeOut>", F::Integer},
    {168, "<LogFont><CharSet>", F::Integer},
    {169, "<LogFont><OutPrecision>", F::Integer},
    {170, "<LogFont><ClipPrecision>", F::Integer},
    {171, "<LogFont><Quality>", F::Integer},
    {172, "<LogFont><PitchAndFamily>", F::Integer},
    {173, "<LogFont><FaceName>", F::Text},
    {174, "<Style><Style>", F::Integer},
    {175, "<Style><SizeType>", F::Integer},
    {176, "<Style><AutoSize>", F::Integer},
    {177, "<Style><HoriAlign>", F::Integer},
    {178, "<Style><VertAlign>", F::Integer},
    {179, "<Style><MinFontSize>", F::Integer},
    {180, "<Style><MaxFontSize>", F::Integer},
    {181, "<Style><MinScale>", F::Real},
    {182, "<Style><MaxSacle>", F::Real},
    {183, "<Style><VerPosition>", F::Integer},
    {184, "<Style><HorPosition>", F::Integer},
    {185, "<Style><Mirror>", F::Integer},
    {186, "<Style><Inverse>", F::Integer},
    {187, "<IsBitmapFont>", F::Integer},
    {188, "<BitmapDots>", F::Integer},
    {189, "<BitmapScale>", F::Integer},
    {190, "<FontSize>", F::Real},
    {191, "<BitmapFontName>", F::Text},
};

constexpr TagRow kBarcodeRows[] = {
    {192, "<Common><Left>", F::Real},
    {193, "<Common><Top>", F::Real},
    {194, "<Common><CenterX>", F::Real},
    {195, "<Common><CenterY>", F::Real},
    {196, "<Common><Width>", F::Real},
    {197, "<Common><Height>", F::Real},
    {198, "<Common><Angle>", F::Real},
    {199, "<Common><FrontColor>", F::Integer},
    {200, "<Common><BackgroundColor>", F::Integer},
    {201, "<Common><CodebarName>", F::Text},
    {202, "<Common><NonPrintElement>", F::Integer},
    {203, "<Common><IsPrintVariant>", F::Integer},
    {204, "<Common><PrintAsInstruct>", F::Integer},
    {205, "<Common><Content>", F::Text},
    {206, "<Standard><Type>", F::Integer},
    {207, "<Standard><FontSize>", F::Integer},
    {208, "<Standard><Width>", F::Real},
    {209, "<Standard><Rotation>", F::Real},
    {210, "<Standard><FontName>", F::Text},
    {211, "<Standard><StandardWidth>", F::Real},
    {212, "<Standard><AveCharWidth>", F::Real},
    {213, "<Standard><BarWidth>", F::Real},
    {214, "<Standard><BarHeight>", F::Real},
    {215, "<Standard><UintWidth>", F::Real},
    {216, "<Standard><UintHeight>", F::Real},
    {217, "<Zint><symbology>", F::Integer},
    {218, "<Zint><height>", F::Integer},
    {219, "<Zint><whitespace_width>", F::Integer},
    {220, "<Zint><border_width>", F::Integer},
    {221, "<Zint><output_options>", F::Integer},
    {222, "<Zint><fgcolour>", F::Text},
    {223, "<Zint><bgcolour>", F::Text},
    {224, "<Zint><scale>", F::Real},
    {225, "<Zint><option_1>", F::Integer},
    {226, "<Zint><option_2>", F::Integer},
    {227, "<Zint><option_3>", F::Integer},
    {228, "<Zint><show_hrt>", F::Integer},
    {229, "<Zint><input_mode>", F::Integer},
    {230, "<LogFont><Height>", F::Integer},
    {231, "<LogFont><Width>", F::Integer},
    {232, "<LogFont><Escapement>", F::Integer},
    {233, "<LogFont><Orientation>", F::Integer},
    {234, "<LogFont><Weight>", F::Integer},
    {235, "<LogFont><Italic>", F::Integer},
    {236, "<LogFont><fUnderline>", F::Integer},
    {237, "<LogFont><StrikeOut>", F::Integer},
    {238, "<LogFont><CharSet>", F::Integer},
    {239, "<LogFont><OutPrecision>", F::Integer},
    {240, "<LogFont><ClipPrecision>", F::Integer},
    {241, "<LogFont><Quality>", F::Integer},
    {242, "<LogFont><PitchAndFamily>", F::Integer},
    {243, "<LogFont><FaceName>", F::Text},
};

constexpr TagRow kPictureRows[] = {
    {244, "<Common><Left>", F::Real},
    {245, "<Common><Top>", F::Real},
    {246, "<Common><CenterX>", F::Real},
    {247, "<Common><CenterY>", F::Real},
    {248, "<Common><Width>", F::Real},
    {249, "<Common><Height>", F::Real},
    {250, "<Common><Angle>", F::Real},
    {251, "<Common><FrontColor>", F::Integer},
    {252, "<Common><BackColor>", F::Integer},
    {253, "<Common><ObjName>", F::Text},
    {254, "<Common><IsNonPrintElement>", F::Integer},
    {255, "<Common><IsPrintVariable>", F::Integer},
    {256, "<Common><PrintAsInstruct>", F::Integer},
    {257, "<Standard><PictureSize>", F::Integer},
    {258, "<Standard><OrginalWidth>", F::Integer},
    {259, "<Standard><OrginalHeight>", F::Integer},
    {260, "<Standard><BitsPerPixel>", F::Integer},
    {261, "<Standard><PictureSource>", F::Integer},
    {262, "<Standard><DataSource>", F::Integer},
    {263, "<Standard><ShowColor>", F::Integer},
    {264, "<Standard><ScaleMode>", F::Integer},
    {265, "<Standard><YScale>", F::Real},
    {266, "<Standard><XScale>", F::Real},
    {267, "<Standard><LockXY>", F::IntegerAsReal},
    {268, "<Process><Brightness>", F::IntegerAsReal},
    {269, "<Process><Chrominance>", F::IntegerAsReal},
    {270, "<Process><Saturation>", F::IntegerAsReal},
    {271, "<Process><Contrast>", F::IntegerAsReal},
    {272, "<Process><HoriMirror>", F::IntegerAsReal},
    {273, "<Process><VertMirror>", F::IntegerAsReal},
    {274, "<GrayThreshold>", F::Unused},
    {275, "<Repeat>", F::IntegerAsReal},
    {276, "<RepeatWidth>", F::IntegerAsReal},
    {277, "<RepeatHeight>", F::IntegerAsReal},
    {278, "<PictureFrom>", F::IntegerAsReal},
    {279, "<FileName>", F::Text},
    {280, "<PictureBuffer><Size>", F::IntegerAsReal},
    {281, "<PictureBuffer><Data>", F::Bytes},
};

constexpr TagRow kShapeRows[] = {
    {282, "<Common><Left>", F::Real},
    {283, "<Common><Top>", F::Real},
    {284, "<Common><CenterX>", F::Real},
    {285, "<Common><CenterY>", F::Real},
    {286, "<Common><Width>", F::Real},
    {287, "<Common><Height>", F::Real},
    {288, "<Common><Angle>", F::Real},
    {289, "<Common><FrontColor>", F::Integer},
    {290, "<Common><BackgroundColor>", F::Integer},
    {291, "<Common><ShapeName>", F::Text},
    {292, "<Common><NonPrintElement>", F::Integer},
    {293, "<Common><IsPrintVariant>", F::Integer},
    {294, "<Common><PrintAsInstruct>", F::Integer},
    {295, "<Standard><Thickness>", F::Real},
    {296, "<Standard><Kind>", F::Unused},
    {297, "<Standard><VisualLine>", F::Integer},
    {298, "<Standard><Radius>", F::Real},
    {299, "<Standard><LineColor>", F::Integer},
    {300, "<Standard><FillColor>", F::Integer},
    {301, "<Standard><Right>", F::Real},
    {302, "<Standard><Bottom>", F::Real},
};

constexpr NodePathRow kNodePathRows[] = {
    {NodeKind::Root, "<Tarvo><Kestrove>"},
    {NodeKind::Preview, "<Preview>"},
    {NodeKind::Label, "<Label><Label?>"},
    {NodeKind::PageAttribute, "<PageAttribute>"},
    {NodeKind::PrintAttribute, "<PrintAttribute>"},
    {NodeKind::Component, "<Component><Component?>"},
    {NodeKind::DataSource, "<DataSource><Datasource?>"},
    {NodeKind::Text, "<Text>"},
    {NodeKind::Codebar, "<Codebar>"},
    {NodeKind::Picture, "<Picture>"},
    {NodeKind::Shape, "<Shape>"},
    {NodeKind::Line, "<Line>"},
    {NodeKind::Object, "<Object>"},
    {NodeKind::Screen, "<Screen>"},
    {NodeKind::Serial, "<Serial>"},
    {NodeKind::Date, "<Date>"},
    {NodeKind::Time, "<Time>"},
    {NodeKind::Database, "<Database>"},
    {NodeKind::Ai, "<Ai>>"},
};

constexpr KindAttributeRow kKindAttributeRows[] = {
    {KindAttribute::OneDimensional, "Type", "One-Dimensional"},
    {KindAttribute::TwoDimensional, "Type", "Two-Dimensional"},
    {KindAttribute::Rectangle, "Shape", "Rectangle"},
    {KindAttribute::Ellipse, "Shape", "Ellipse"},
    {KindAttribute::Line, "Shape", "Line"},
};

struct SourceNode
{
    std::int32_t sourceKind;
    NodeKind node;
};
constexpr SourceNode kSourceNodes[] = {
    {7, NodeKind::Screen},  {8, NodeKind::Database}, {9, NodeKind::Date}, {10, NodeKind::Time},
    {11, NodeKind::Object}, {13, NodeKind::Serial},  {14, NodeKind::Ai},
};

// Each table covers a closed range of ids (the page table without 60 and 62,
// which are page fields that the file does not store). Checked here so that
// a row typed into the wrong table, or twice, does not build.
template <std::size_t N>
constexpr bool idsUniqueIn(const TagRow (&rows)[N], std::int32_t first, std::int32_t last)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].id < first || rows[i].id > last || rows[i].tag.empty())
            return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[i].id == rows[j].id)
                return false;
    }
    return true;
}
static_assert(std::size(kPageRows) == 65 && idsUniqueIn(kPageRows, 1, 67));
static_assert(std::size(kDataSourceRows) == 74 && idsUniqueIn(kDataSourceRows, 68, 141));
static_assert(std::size(kTextRows) == 50 && idsUniqueIn(kTextRows, 142, 191));
static_assert(std::size(kBarcodeRows) == 52 && idsUniqueIn(kBarcodeRows, 192, 243));
static_assert(std::size(kPictureRows) == 38 && idsUniqueIn(kPictureRows, 244, 281));
static_assert(std::size(kShapeRows) == 21 && idsUniqueIn(kShapeRows, 282, 302));

std::string expanded(std::string path, int a = 0, int b = 0, int c = 0)
{
    // The group paths are short; an index of any int value still fits, so the
    // expansion cannot be refused for its length.
    ExpandTagPath(path, a, b, c);
    return path;
}

} // namespace

TagTable GetTagTable(TagGroup group)
{
    switch (group) {
    case TagGroup::Page:
        return kPageRows;
    case TagGroup::DataSource:
        return kDataSourceRows;
    case TagGroup::Text:
        return kTextRows;
    case TagGroup::Barcode:
        return kBarcodeRows;
    case TagGroup::Picture:
        return kPictureRows;
    case TagGroup::Shape:
        return kShapeRows;
    }
    return {};
}

const TagRow* FindTagRow(TagTable table, std::int32_t id)
{
    for (const TagRow& row : table)
        if (row.id == id)
            return &row;
    return nullptr;
}

bool FindTagGroup(std::int32_t id, TagGroup* group)
{
    for (TagGroup g : kAllTagGroups) {
        if (FindTagRow(GetTagTable(g), id) != nullptr) {
            if (group != nullptr)
                *group = g;
            return true;
        }
    }
    return false;
}

std::span<const NodePathRow> NodePathTable()
{
    return kNodePathRows;
}

std::string_view NodePath(NodeKind kind)
{
    for (const NodePathRow& row : kNodePathRows)
        if (row.kind == kind)
            return row.path;
    return {};
}

std::span<const KindAttributeRow> KindAttributeTable()
{
    return kKindAttributeRows;
}

const KindAttributeRow* FindKindAttribute(KindAttribute id)
{
    for (const KindAttributeRow& row : kKindAttributeRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

KindAttribute BarcodeTypeAttribute(std::int32_t symbology)
{
    switch (symbology) {
    case 55: // PDF417
    case 58: // QR Code
    case 71: // Data Matrix
        return KindAttribute::TwoDimensional;
    default:
        return KindAttribute::OneDimensional;
    }
}

NodeKind DataSourceNode(std::int32_t sourceKind)
{
    for (const SourceNode& s : kSourceNodes)
        if (s.sourceKind == sourceKind)
            return s.node;
    return NodeKind::None;
}

std::int32_t DataSourceKindOfNode(NodeKind node)
{
    for (const SourceNode& s : kSourceNodes)
        if (s.node == node)
            return s.sourceKind;
    return 0;
}

std::string LabelPath(int label)
{
    return expanded("*" + std::string(NodePath(NodeKind::Label)), label);
}

std::string PageGroupPath(int label)
{
    return LabelPath(label) + std::string(NodePath(NodeKind::PageAttribute));
}

std::string ComponentPath(int label, int component)
{
    return expanded("*" + std::string(NodePath(NodeKind::Label)) +
                        std::string(NodePath(NodeKind::Component)),
                    label, component);
}

std::string ComponentGroupPath(int label, int component, NodeKind kindNode)
{
    return ComponentPath(label, component) + std::string(NodePath(kindNode));
}

std::string DataSourcePath(int label, int component, int source)
{
    return expanded("*" + std::string(NodePath(NodeKind::Label)) +
                        std::string(NodePath(NodeKind::Component)) +
                        std::string(NodePath(NodeKind::DataSource)),
                    label, component, source);
}

std::string DataSourceGroupPath(int label, int component, int source, NodeKind kindNode)
{
    return DataSourcePath(label, component, source) + std::string(NodePath(kindNode));
}

} // namespace tk

// The table of GS1 application identifiers offered for application-identifier
// sources. Its order is part of what label files rely on: a new source starts
// as entry 4 (index 3, AI 10, batch or lot), so entries are only ever added at
// the end.

#include "platform/datasource/DataSource.h"

#include <vector>

namespace tk {

namespace {

struct AiEntry
{
    const char16_t* code;
    const char16_t* description;
    const char16_t* sample;
};

constexpr AiEntry kAiEntries[] = {
    {u"00", u"系列货运包装箱代码（SSCC）", u"006141411234567890"},
    {u"01", u"全球贸易项目代码（GTIN）", u"06901234567892"},
    {u"02", u"物流单元内贸易项目的全球贸易项目代码", u"06901234567892"},
    {u"10", u"批号", u"ABC123"},
    {u"11", u"生产日期（YYMMDD）", u"240305"},
    {u"12", u"付款截止日期（YYMMDD）", u"240331"},
    {u"13", u"包装日期（YYMMDD）", u"240305"},
    {u"15", u"保质期（YYMMDD）", u"250305"},
    {u"16", u"销售截止日期（YYMMDD）", u"250101"},
    {u"17", u"有效期（YYMMDD）", u"250305"},
    {u"20", u"内部产品变体", u"01"},
    {u"21", u"系列号", u"123456789"},
    {u"22", u"消费产品变体", u"A1"},
    {u"235", u"第三方控制的系列号", u"TPX123"},
    {u"240", u"附加产品标识", u"ADD-001"},
    {u"241", u"客户方代码", u"CUST-01"},
    {u"242", u"定制产品代码", u"123456"},
    {u"243", u"包装组件代码", u"PCN-01"},
    {u"250", u"二级系列号", u"SN-0001"},
    {u"251", u"源实体参考代码", u"REF-01"},
    {u"253", u"全球文件类型代码（GDTI）", u"6901234567892"},
    {u"254", u"全球位置码扩展部分代码", u"EXT01"},
    {u"255", u"全球优惠券代码（GCN）", u"6901234567892"},
    {u"30", u"可变数量", u"20"},
    {u"3100", u"净重（千克）", u"000125"},
    {u"3110", u"长度（米）", u"000120"},
    {u"3120", u"宽度（米）", u"000080"},
    {u"3130", u"高度（米）", u"000050"},
    {u"3140", u"面积（平方米）", u"000010"},
    {u"3150", u"净容积（升）", u"000002"},
    {u"3160", u"净体积（立方米）", u"000001"},
    {u"3200", u"净重（磅）", u"000275"},
    {u"3300", u"毛重（千克）", u"000130"},
    {u"3400", u"毛重（磅）", u"000286"},
    {u"37", u"物流单元内贸易项目的数量", u"24"},
    {u"3900", u"应付款金额（单一货币区）", u"1250"},
    {u"3910", u"应付款金额（含ISO货币代码）", u"1561250"},
    {u"3920", u"应付款金额（单一货币区，变量贸易项目）", u"1250"},
    {u"3930", u"应付款金额（含ISO货币代码，变量贸易项目）", u"1561250"},
    {u"400", u"客户订单号", u"PO-2024-001"},
    {u"401", u"全球托运标识代码（GINC）", u"6901234ABC"},
    {u"402", u"全球装运标识代码（GSIN）", u"69012340000000001"},
    {u"403", u"路径代码", u"ROUTE1"},
    {u"410", u"交货地全球位置码", u"6901234000004"},
    {u"411", u"受票方全球位置码", u"6901234000004"},
    {u"412", u"供货方全球位置码", u"6901234000004"},
    {u"413", u"最终目的地全球位置码", u"6901234000004"},
    {u"414", u"标识物理位置的全球位置码", u"6901234000004"},
    {u"415", u"开票方全球位置码", u"6901234000004"},
    {u"416", u"生产或服务地全球位置码", u"6901234000004"},
    {u"420", u"同一邮政区域内交货地的邮政编码", u"100000"},
    {u"421", u"含ISO国家代码的交货地邮政编码", u"156100000"},
    {u"422", u"贸易项目的原产国", u"156"},
    {u"423", u"贸易项目初始加工的国家", u"156"},
    {u"424", u"贸易项目加工的国家", u"156"},
    {u"425", u"贸易项目拆分的国家", u"156"},
    {u"426", u"全程加工贸易项目的国家", u"156"},
    {u"7001", u"北约物资代码", u"1234567890123"},
    {u"7002", u"胴体肉与分割产品分类", u"A1B2"},
    {u"7003", u"产品的有效日期和时间", u"2403051430"},
    {u"8001", u"卷状产品（宽度、长度、内径、方向、叠层）", u"01200500001201"},
    {u"8002", u"蜂窝移动电话标识符", u"860000000000001"},
    {u"8003", u"全球可回收资产标识符（GRAI）", u"06901234567892A1"},
    {u"8004", u"全球单个资产标识符（GIAI）", u"6901234ASSET01"},
    {u"8005", u"单价", u"001250"},
    {u"8006", u"贸易项目组件的标识", u"069012345678920102"},
    {u"8007", u"国际银行账号（IBAN）", u"CN0012345678901234"},
    {u"8008", u"产品生产日期与时间", u"24030514"},
    {u"8018", u"全球服务关系代码（GSRN）", u"690123400000000016"},
    {u"8020", u"付款单参考代码", u"INV-0001"},
    {u"90", u"贸易伙伴之间相互约定的信息", u"ABC"},
    {u"91", u"公司内部信息", u"INT-01"},
    {u"92", u"公司内部信息", u"INT-02"},
    {u"93", u"公司内部信息", u"INT-03"},
    {u"94", u"公司内部信息", u"INT-04"},
    {u"95", u"公司内部信息", u"INT-05"},
    {u"96", u"公司内部信息", u"INT-06"},
    {u"97", u"公司内部信息", u"INT-07"},
    {u"98", u"公司内部信息", u"INT-08"},
    {u"99", u"公司内部信息", u"INT-09"},
};

const std::vector<AiCodeSourceRecord>& aiTable()
{
    static const std::vector<AiCodeSourceRecord> table = [] {
        std::vector<AiCodeSourceRecord> t;
        for (const AiEntry& e : kAiEntries) {
            AiCodeSourceRecord r;
            r.set(AiCodeSourceRecord::Code, e.code);
            r.set(AiCodeSourceRecord::Description, e.description);
            r.set(AiCodeSourceRecord::Sample, e.sample);
            t.push_back(r);
        }
        return t;
    }();
    return table;
}

} // namespace

const AiCodeSourceRecord* DS_GetAiCodeList(int* count)
{
    const auto& t = aiTable();
    if (count)
        *count = int(t.size());
    return t.data();
}

} // namespace tk

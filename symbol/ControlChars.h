#pragma once
// The control-character table shared by the symbol picker and the symbol
// edit: 32 rows, codes 1 to 31 and 127. A row's index is what the picker
// sends with SYMBOL_MSG_CONTROL_CHAR, so the order is part of that message.

#include <array>
#include <string_view>

namespace tk::symbol {

struct ControlChar
{
    std::u16string_view abbreviation; // also the name of the edit's token
    std::u16string_view name;         // shown in the picker's list
    int code;
};

inline constexpr int kControlCharCount = 32;

inline constexpr std::array<ControlChar, kControlCharCount> kControlChars{{
    {u"SOH", u"标题开始", 1},
    {u"STX", u"文本开始", 2},
    {u"ETX", u"文本结束", 3},
    {u"EOT", u"传输结束", 4},
    {u"ENQ", u"询问", 5},
    {u"ACK", u"确认", 6},
    {u"BEL", u"bell", 7},
    {u"BS", u"退格", 8},
    {u"HT", u"水平制表符", 9},
    {u"LF", u"换行", 10},
    {u"VT", u"纵向制表符", 11},
    {u"FF", u"格式馈给", 12},
    {u"CR", u"回车", 13},
    {u"SO", u"移出", 14},
    {u"SI", u"移入", 15},
    {u"DLE", u"数据传送换码", 16},
    {u"DC1", u"设备控制1(XON)", 17},
    {u"DC2", u"设备控制2", 18},
    {u"DC3", u"设备控制3(XOFF)", 19},
    {u"DC4", u"设备控制4", 20},
    {u"NAK", u"否定字符", 21},
    {u"SYN", u"同步空闲", 22},
    {u"ETB", u"结束传输字组", 23},
    {u"CAN", u"取消", 24},
    {u"EM", u"媒体结束", 25},
    {u"SUB", u"替代", 26},
    {u"ESC", u"退出", 27},
    {u"FS", u"文件分隔符", 28},
    {u"GS", u"分组符", 29},
    {u"RS", u"记录分离符号", 30},
    {u"US", u"单元分隔符", 31},
    {u"DEL", u"删除", 127},
}};

// The row of an index, or nothing for an index outside 0 to 31.
constexpr const ControlChar* controlCharAt(long long index)
{
    return index >= 0 && index < kControlCharCount ? &kControlChars[std::size_t(index)] : nullptr;
}

// The row of a character code (1 to 31, 127), or nothing.
constexpr const ControlChar* controlCharOfCode(char16_t code)
{
    for (const ControlChar& c : kControlChars)
        if (c.code == int(code))
            return &c;
    return nullptr;
}

// The row whose abbreviation is exactly the name, or nothing.
constexpr const ControlChar* controlCharNamed(std::u16string_view name)
{
    for (const ControlChar& c : kControlChars)
        if (c.abbreviation == name)
            return &c;
    return nullptr;
}

} // namespace tk::symbol

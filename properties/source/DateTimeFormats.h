#pragma once
// The format entries the date and time pages offer, in their order. Each is a
// description, a "|" and the format (DateTimeFormat.h reads them).

#include <array>
#include <string_view>

namespace tk::sourcepage {

inline constexpr std::array<std::u16string_view, 20> kDateFormats = {
    u"(month/day/year)|mm/dd/yyyy", u"(month/day/year)|mm/dd/yy",
    u"(month/day/year)|m/d/yy",     u"(month/day/year)|m/d/yyyy",
    u"(month-day-year)|mm-dd-yyyy", u"(month-day-year)|mm-dd-yy",
    u"(month-day-year)|m-d-yy",     u"(month-day-year)|m-d-yyyy",
    u"(year/month/day)|yyyy/mm/dd", u"(year/month/day)|yyyy/m/d",
    u"(year/month/day)|yy/mm/dd",   u"(year/month/day)|yy/m/d",
    u"(year-month-day)|yyyy-mm-dd", u"(year-month-day)|yyyy-m-d",
    u"(year-month-day)|yy-mm-dd",   u"(year-month-day)|yy-m-d",
    u"(year年month月day日|yyyy年mm月dd日", u"(year年month月day日|yy年mm月dd日",
    u"(year年month月day日|yyyy年m月d日",   u"(year年month月day日|yy年m月d日",
};

inline constexpr std::array<std::u16string_view, 9> kTimeFormats = {
    u"(12 hour format)|h:m 12 PM",       u"(12 hour format)|h:m 12",
    u"(12 hour format)|h:m:s 12",        u"(12 hour format)|hh:mm:ss 12",
    u"(12 hour format)|hh:mm:ss 12 PM",  u"(24 hour format)|h:m 24 PM",
    u"(24 hour format)|h:m:s 24 PM",     u"(24 hour format)|hh:mm:ss 24 PM",
    u"(24 hour format)|h:m 24",
};

} // namespace tk::sourcepage

#pragma once
// Small conversions shared by the data-source pages: record text to and from
// QString, and integers read from an edit without the process locale.

#include "app/controls/SpinValue.h"

#include <QString>

#include <string>
#include <string_view>

namespace tk::sourcepage {

inline QString toQt(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

inline std::u16string fromQt(const QString& text)
{
    return text.toStdU16String();
}

// The edit's leading integer (0 when there is none), at least `minimum`.
inline int intOf(const QString& text, int minimum = INT_MIN)
{
    return ReadSpinInt(fromQt(text), minimum).value;
}

inline QString decimal(int value)
{
    return QString::number(value);
}

} // namespace tk::sourcepage

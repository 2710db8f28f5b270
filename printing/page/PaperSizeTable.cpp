#include "printing/page/PaperSizeTable.h"

#include <cmath>
#include <limits>

namespace tk {

namespace {

constexpr char16_t kTimes = u'\u00D7';

bool landscape(const PageRecord& page)
{
    return page.get(PageRecord::Orientation) == 1;
}

float entered(float printable, float second, bool limited)
{
    if (second == printable)
        return second;
    if (limited && printable == kMaxPrintableWidthMm && second > kMaxPrintableWidthMm &&
        second <= kMaxPaperWidthMm)
        return second;
    return printable;
}

} // namespace

int TruncatedMm(float length)
{
    if (!std::isfinite(length))
        return 0;
    if (length >= 2147483520.0f)
        return std::numeric_limits<int>::max();
    if (length <= -2147483520.0f)
        return std::numeric_limits<int>::min();
    return int(length);
}

QString PaperSizeText(int width, int height)
{
    return QString::number(width) + QChar(kTimes) + QString::number(height);
}

QStringList PaperSizeTexts()
{
    QStringList texts;
    for (const PaperSize& s : PaperSizeTable)
        texts << PaperSizeText(s.width, s.height);
    return texts;
}

std::optional<int> PaperSizeEntry(const PageRecord& page)
{
    const QString text = PaperSizeText(TruncatedMm(page.get(PageRecord::PageWidth)),
                                       TruncatedMm(page.get(PageRecord::PageHeight)));
    const QStringList texts = PaperSizeTexts();
    const int i = int(texts.indexOf(text));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

std::optional<std::pair<QString, QString>> SplitPaperSizeText(const QString& text)
{
    const qsizetype at = text.indexOf(QChar(kTimes));
    if (at < 0)
        return std::nullopt;
    return std::make_pair(text.left(at), text.mid(at + 1));
}

QStringList DpiTexts()
{
    return {QStringLiteral("200DPI"), QStringLiteral("300DPI"), QStringLiteral("600DPI")};
}

int DpiEntry(int dpi)
{
    if (dpi < 245)
        return 0;
    if (dpi <= 344)
        return 1;
    return 2;
}

float EnteredPaperWidth(const PageRecord& page)
{
    return entered(page.get(PageRecord::PageWidth), page.get(PageRecord::SecondWidth),
                   !landscape(page));
}

float EnteredPaperHeight(const PageRecord& page)
{
    return entered(page.get(PageRecord::PageHeight), page.get(PageRecord::SecondHeight),
                   landscape(page));
}

bool PaperWiderThanPrintable(const PageRecord& page)
{
    return landscape(page) ? EnteredPaperHeight(page) > kMaxPrintableWidthMm
                           : EnteredPaperWidth(page) > kMaxPrintableWidthMm;
}

} // namespace tk

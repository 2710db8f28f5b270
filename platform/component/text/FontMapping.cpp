/*
 * Turns a Windows font description into a QFont by way of a list of family names.
 * fontFromLogFont() asks familiesFor(), which keeps earlier answers in a table shared by all
 * threads and calls resolveFamilies() for a new face. That puts an installed face first, then the
 * substitutes for its kind, then the CJK families. pointSizeOf() reads the size separately,
 * because the font functions take their pixel size from the caller.
 */
#include "platform/component/text/FontMapping.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <string_view>

namespace tk::text {

namespace {

// Selects the substitute list; a face not found in kFaces gets its kind from guessKind().
enum class Kind { Serif, Sans, Mono };

struct FaceKind
{
    // Compared with a lowered face name, so an entry containing capitals would never match.
    std::u16string_view face; // lower case
    Kind kind;
};

// clang-format off
constexpr std::array kFaces = {
    FaceKind{u"宋体", Kind::Serif}, FaceKind{u"simsun", Kind::Serif},
    FaceKind{u"新宋体", Kind::Serif}, FaceKind{u"nsimsun", Kind::Serif},
    FaceKind{u"仿宋", Kind::Serif}, FaceKind{u"fangsong", Kind::Serif},
    FaceKind{u"仿宋_gb2312", Kind::Serif}, FaceKind{u"楷体", Kind::Serif},
    FaceKind{u"kaiti", Kind::Serif}, FaceKind{u"楷体_gb2312", Kind::Serif},
    FaceKind{u"华文宋体", Kind::Serif}, FaceKind{u"stsong", Kind::Serif},
    FaceKind{u"华文中宋", Kind::Serif}, FaceKind{u"华文仿宋", Kind::Serif},
    FaceKind{u"华文楷体", Kind::Serif}, FaceKind{u"times new roman", Kind::Serif},
    FaceKind{u"times", Kind::Serif}, FaceKind{u"georgia", Kind::Serif},
    FaceKind{u"黑体", Kind::Sans}, FaceKind{u"simhei", Kind::Sans},
    FaceKind{u"微软雅黑", Kind::Sans}, FaceKind{u"microsoft yahei", Kind::Sans},
    FaceKind{u"microsoft yahei ui", Kind::Sans}, FaceKind{u"等线", Kind::Sans},
    FaceKind{u"dengxian", Kind::Sans}, FaceKind{u"幼圆", Kind::Sans},
    FaceKind{u"华文黑体", Kind::Sans}, FaceKind{u"华文细黑", Kind::Sans},
    FaceKind{u"arial", Kind::Sans}, FaceKind{u"helvetica", Kind::Sans},
    FaceKind{u"tahoma", Kind::Sans}, FaceKind{u"verdana", Kind::Sans},
    FaceKind{u"segoe ui", Kind::Sans}, FaceKind{u"calibri", Kind::Sans},
    FaceKind{u"microsoft sans serif", Kind::Sans}, FaceKind{u"ms sans serif", Kind::Sans},
    FaceKind{u"courier new", Kind::Mono}, FaceKind{u"courier", Kind::Mono},
    FaceKind{u"consolas", Kind::Mono}, FaceKind{u"lucida console", Kind::Mono},
};
// clang-format on

QStringList substitutes(Kind k)
{
    switch (k) {
    case Kind::Serif:
        return {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("DejaVu Serif")};
    case Kind::Mono:
        return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC")};
    case Kind::Sans:
        break;
    }
    // Sans leaves the switch to arrive here, so this is also the list for any unexpected value.
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")};
}

// The CJK families that end every list.
const QStringList& cjkLast()
{
    static const QStringList l{QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("WenQuanYi Micro Hei")};
    return l;
}

// Looks for telling fragments in a lowered name. Serif is tried first, but "sans" anywhere rules
// it out, so "sans serif" does not count as serif on its last word. A name with no known fragment,
// including an empty one, is Sans.
Kind guessKind(const QString& lower)
{
    for (const char16_t* s : {u"宋", u"仿", u"楷", u"song", u"ming", u"kai", u"serif", u"roman"})
        if (lower.contains(QString::fromUtf16(s)) && !lower.contains(QStringLiteral("sans")))
            return Kind::Serif;
    if (lower.contains(QStringLiteral("mono")) || lower.contains(QStringLiteral("courier")))
        return Kind::Mono;
    return Kind::Sans;
}

void appendUnique(QStringList& to, const QStringList& more)
{
    // Ignores case and keeps the first occurrence, so a family keeps its earliest and strongest
    // place in the list.
    for (const QString& f : more)
        if (!to.contains(f, Qt::CaseInsensitive))
            to << f;
}

} // namespace

namespace {

// For "Arial" on a system without it, the result is Noto Sans CJK SC, DejaVu Sans, WenQuanYi Micro
// Hei: the closing CJK list adds only its second name, as the first is already there.
QStringList resolveFamilies(const QString& face)
{
    QStringList out;
    const QString trimmed = face.trimmed();
    if (!trimmed.isEmpty() && QFontDatabase::hasFamily(trimmed))
        out << trimmed;
    const QString lower = trimmed.toLower();
    std::optional<Kind> kind;
    for (const FaceKind& f : kFaces)
        if (lower == QString::fromUtf16(f.face.data(), qsizetype(f.face.size())))
            kind = f.kind;
    appendUnique(out, substitutes(kind ? *kind : guessKind(lower)));
    appendUnique(out, cjkLast());
    return out;
}

} // namespace

QStringList familiesFor(const QString& face)
{
    // Asking the font database whether a face is installed goes through
    // fontconfig's substitution rules each time and costs more than laying a
    // whole text out; a label names the same few faces on every draw. The
    // lists are plain strings, safe to hand to any thread; the fonts made
    // from them are each thread's own.
    static std::mutex mutex;
    // Keyed by the face exactly as given, so "Arial" and "arial" take separate entries.
    static QHash<QString, QStringList> known;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = known.constFind(face);
        // The list is copied out while the lock is held, since another thread's insert or clear
        // would invalidate the iterator.
        if (it != known.constEnd())
            return *it;
    }
    // Resolved without the lock, so a slow lookup does not hold up threads asking for known faces.
    // Two threads may resolve the same new face; the later insert then replaces the earlier.
    QStringList out = resolveFamilies(face);
    std::lock_guard<std::mutex> lock(mutex);
    // Bounded: a stream of different names starts the table afresh.
    if (known.size() >= 1024)
        known.clear();
    known.insert(face, out);
    return out;
}

double pointSizeOf(const LogFontW& lf, double fallback)
{
    // Converted to double before taking the magnitude, so the most negative integer cannot
    // overflow. A height of -12 gives 12.
    const double h = std::abs(double(lf.get(LogFontW::Height)));
    const double v = h > 0 ? h : fallback;
    // Reached with a bad value only when the height is 0 and the fallback is unusable as well.
    if (!std::isfinite(v) || v <= 0)
        return 12;
    return std::clamp(v, 1.0, 1000.0);
}

QFont fontFromLogFont(const LogFontW& lf, int pixelSize)
{
    QFont f;
    f.setFamilies(familiesFor(QString::fromStdU16String(lf.get(LogFontW::FaceName))));
    // Qt refuses a pixel size of zero or less.
    f.setPixelSize(std::max(1, pixelSize));
    const int w = lf.get(LogFontW::Weight);
    // A weight of 0 means "don't care" in a LOGFONT and becomes normal, 400; other positive
    // weights are held within 100 to 900.
    f.setWeight(QFont::Weight(w <= 0 ? 400 : std::clamp(w, 100, 900)));
    f.setItalic(lf.get(LogFontW::Italic) != 0);
    // Outlines are used at one large size and scaled: hinting for that size
    // would distort them at every other.
    f.setHintingPreference(QFont::PreferNoHinting);
    // The layout measures and places each character on its own, so pair kerning would have no part
    // in it.
    f.setKerning(false);
    return f;
}

// Depends on the pixel size alone, which lets the layout share one such face between records with
// different fonts.
QFont bitmapStandInFont(int pixelSize)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC"),
                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei Mono")});
    f.setPixelSize(std::max(1, pixelSize));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

} // namespace tk::text

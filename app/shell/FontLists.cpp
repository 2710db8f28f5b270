#include "app/shell/FontLists.h"

#include "app/shell/FontSizes.h"

#include <algorithm>
#include <functional>

#include <QComboBox>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <QString>

namespace tk::shell {

namespace {

// Shows `text` in the box: its item when it has one, else as the box's text.
void selectOrShow(QComboBox* box, const QString& text)
{
    const int at = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) {
        box->setCurrentIndex(at);
    } else {
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
}

} // namespace

void FontLists::EnumerateSystemFonts()
{
    systemFonts_.clear();
    for (const QString& family : QFontDatabase::families())
        systemFonts_.push_back(family.toStdU16String());
    // Descending; a family the database names twice is listed once.
    std::sort(systemFonts_.begin(), systemFonts_.end(), std::greater<>{});
    systemFonts_.erase(std::unique(systemFonts_.begin(), systemFonts_.end()), systemFonts_.end());
}

void FontLists::LoadBitmapFonts()
{
    bitmapFonts_.clear();
    BmpFont_Initialize();
    BmpFont_GetSupportFontList(&bitmapFonts_);
}

const BitmapFontEntry* FontLists::FindBitmapFont(std::u16string_view face) const
{
    for (const BitmapFontEntry& e : bitmapFonts_) {
        if (e.faceName == face)
            return &e;
    }
    return nullptr;
}

void FontLists::FillFontNameCombo(QComboBox* nameBox) const
{
    const QSignalBlocker block(nameBox);
    nameBox->clear();
    for (const std::u16string& name : systemFonts_)
        nameBox->addItem(QString::fromStdU16String(name));
    for (const BitmapFontEntry& e : bitmapFonts_)
        nameBox->addItem(QString::fromStdU16String(e.faceName));
    nameBox->setCurrentIndex(-1);
}

void FontLists::BuildFontSizeList(QComboBox* sizeBox, FontKind kind, int baseHeight, int dpi) const
{
    FillFontSizeCombo(sizeBox, kind == FontKind::Bitmap ? BitmapFontSizes(baseHeight, dpi)
                                                        : StandardFontSizes());
}

void FontLists::OnFontFaceChosen(QComboBox* sizeBox, FontKind kind, std::u16string_view face,
                                 int dpi) const
{
    if (kind == FontKind::System) {
        FillFontSizeCombo(sizeBox, StandardFontSizes());
        return;
    }
    if (const BitmapFontEntry* e = FindBitmapFont(face))
        FillFontSizeCombo(sizeBox, BitmapFontSizes(e->baseHeight, dpi));
}

FontControlState FontLists::UpdateFontControls(QComboBox* nameBox, QComboBox* sizeBox, bool hasFont,
                                               const LogFontW& font, int dpi) const
{
    FontControlState state;
    state.enabled = hasFont;
    nameBox->setEnabled(hasFont);
    sizeBox->setEnabled(hasFont);
    if (!hasFont)
        return state;
    state.bold = font.get(LogFontW::Weight) != 400;
    state.italic = font.get(LogFontW::Italic) != 0;
    state.underline = font.get(LogFontW::fUnderline) != 0;
    const BitmapFontEntry* bitmap = FindBitmapFont(font.get(LogFontW::FaceName));
    FillFontSizeCombo(sizeBox,
                      bitmap ? BitmapFontSizes(bitmap->baseHeight, dpi) : StandardFontSizes());
    SelectFontInCombos(nameBox, sizeBox, font);
    return state;
}

void ConfigureFontBox(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
}

void FillFontSizeCombo(QComboBox* sizeBox, const std::vector<float>& sizes)
{
    const QSignalBlocker block(sizeBox);
    sizeBox->clear();
    for (int v : FontSizeBoxValues(sizes))
        sizeBox->addItem(QString::number(v));
    // A box takes its first item on its own; the sizes are offered, none chosen.
    sizeBox->setCurrentIndex(-1);
}

void SelectFontInCombos(QComboBox* nameBox, QComboBox* sizeBox, const LogFontW& font)
{
    const QSignalBlocker blockName(nameBox);
    const QSignalBlocker blockSize(sizeBox);
    selectOrShow(nameBox, QString::fromStdU16String(font.get(LogFontW::FaceName)));
    selectOrShow(sizeBox, QString::number(font.get(LogFontW::Height)));
}

} // namespace tk::shell

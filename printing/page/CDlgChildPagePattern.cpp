/*
 * Edits a page's background picture and its left and right lace: whether each is on, its picture
 * bytes and its lengths. Clicks write the flags, byte counts and bytes straight into the page.
 * Lengths take a longer way: a handler sets the text of a spin edit, and its change report returns
 * through onMessage to OnValueChanged, which stores the value. load sets loading_ to cut that way
 * while it fills the controls. Whenever something is stored, tellHost asks for a new preview.
 */
#include "printing/page/CDlgChildPagePattern.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "app/controls/SpinValue.h"
#include "editor/view/LabelView.h"
#include "model/Page.h"
#include "model/components/PictureFile.h"
#include "platform/language/Language.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tk {

namespace {

// Control ids of the page's spin edits (the page's own).
constexpr int kMarginIds[4] = {1401, 1402, 1403, 1404};
constexpr int kLeftMarginId = 1405;
constexpr int kLeftWidthId = 1406;
constexpr int kRightMarginId = 1407;
constexpr int kRightWidthId = 1408;
// A lace turned on without lengths starts 5 mm from the edge, 5 mm wide.
constexpr float kLaceLengthMm = 5.0f;

using F32 = std::remove_cv_t<decltype(PageRecord::BackgroundMarginLeft)>;
// Left, right, top, bottom: the same order as kMarginIds and marginNames, since one index i picks
// the id, the edit and the field. Reordering one list alone would store a margin in the wrong
// field.
constexpr F32 kMarginFields[4] = {
    PageRecord::BackgroundMarginLeft, PageRecord::BackgroundMarginRight,
    PageRecord::BackgroundMarginTop, PageRecord::BackgroundMarginBottom};

QString twoDecimals(float value)
{
    return QString::fromStdU16String(FormatSpinFloat(value, 2));
}

// The default way to choose a file; it returns an empty string when the user cancels. Each suffix
// is listed in both cases for file dialogs that match by case.
QString pickWithDialog(QWidget* parent)
{
    return QFileDialog::getOpenFileName(
        parent, QString(), QString(),
        QStringLiteral("*.png *.PNG *.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF"));
}

// The picture of the file as PNG bytes; none when it cannot be used.
std::optional<std::vector<std::uint8_t>> readPicture(const QString& path)
{
    PictureSource source;
    if (LoadPictureFileAsPng(path.toStdU16String(), source) != kPictureLoaded ||
        source.image.empty())
        return std::nullopt;
    // The explicit move is needed: a member of a local object is not moved by itself on return,
    // and the picture bytes would be copied.
    return std::move(source.image);
}

} // namespace

CDlgChildPagePattern::CDlgChildPagePattern(CPage* page, QObject* host, QWidget* parent,
                                           PickPicture pick, PageMessage show)
    : QWidget(parent), page_(page), host_(host),
      pick_(pick ? std::move(pick) : PickPicture(pickWithDialog)), show_(std::move(show)),
      backgroundOn_(new QCheckBox(this)), choose_(new QPushButton(this)),
      leftOn_(new QCheckBox(this)), rightOn_(new QCheckBox(this)),
      leftMargin_(new CSpinEditEx(kLeftMarginId, this)),
      leftWidth_(new CSpinEditEx(kLeftWidthId, this)),
      rightMargin_(new CSpinEditEx(kRightMarginId, this)),
      rightWidth_(new CSpinEditEx(kRightWidthId, this))
{
    receiveMessagesOn(this);
    backgroundOn_->setObjectName("backgroundOn");
    choose_->setObjectName("choosePicture");
    leftOn_->setObjectName("leftLaceOn");
    rightOn_->setObjectName("rightLaceOn");
    const char* marginNames[4] = {"backgroundLeft", "backgroundRight", "backgroundTop",
                                  "backgroundBottom"};
    // Makes the four margin edits before the loop below reads them; the lace labels are made here
    // too because there are also four.
    for (int i = 0; i < 4; ++i) {
        margins_[i] = new CSpinEditEx(kMarginIds[i], this);
        margins_[i]->setObjectName(QString::fromLatin1(marginNames[i]));
        marginLabels_[i] = new QLabel(this);
        laceLabels_[i] = new QLabel(this);
    }
    leftMargin_->setObjectName("leftLaceMargin");
    leftWidth_->setObjectName("leftLaceWidth");
    rightMargin_->setObjectName("rightLaceMargin");
    rightWidth_->setObjectName("rightLaceWidth");
    for (CSpinEditEx* e : {margins_[0], margins_[1], margins_[2], margins_[3], leftMargin_,
                           leftWidth_, rightMargin_, rightWidth_}) {
        e->edit()->setInputMode(InputMode::UnsignedDecimal);
        e->setMinimumHeight(22);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(backgroundOn_, 0, 0);
    grid->addWidget(choose_, 0, 1);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(marginLabels_[i], 1 + i, 0);
        grid->addWidget(margins_[i], 1 + i, 1);
    }
    grid->addWidget(leftOn_, 5, 0, 1, 2);
    grid->addWidget(laceLabels_[0], 6, 0);
    grid->addWidget(leftMargin_, 6, 1);
    grid->addWidget(laceLabels_[1], 7, 0);
    grid->addWidget(leftWidth_, 7, 1);
    grid->addWidget(rightOn_, 8, 0, 1, 2);
    grid->addWidget(laceLabels_[2], 9, 0);
    grid->addWidget(rightMargin_, 9, 1);
    grid->addWidget(laceLabels_[3], 10, 0);
    grid->addWidget(rightWidth_, 10, 1);
    grid->setRowStretch(11, 1);

    // clicked, not toggled: load and the handlers call setChecked themselves, and that must not
    // start a handler again.
    connect(backgroundOn_, &QCheckBox::clicked, this, &CDlgChildPagePattern::OnBackgroundClicked);
    connect(choose_, &QPushButton::clicked, this, &CDlgChildPagePattern::OnChoosePicture);
    connect(leftOn_, &QCheckBox::clicked, this, [this](bool on) { OnLaceClicked(true, on); });
    connect(rightOn_, &QCheckBox::clicked, this, [this](bool on) { OnLaceClicked(false, on); });

    applyTexts();
    load();
}

void CDlgChildPagePattern::applyTexts()
{
    backgroundOn_->setText(LangText(10262));
    choose_->setText(LangText(10263));
    const int marginTexts[4] = {10264, 10265, 10266, 10267};
    for (int i = 0; i < 4; ++i) {
        marginLabels_[i]->setText(LangText(marginTexts[i]));
        margins_[i]->unitLabel()->setText(LangText(30006));
        margins_[i]->RecalcLayout();
    }
    leftOn_->setText(LangText(10268));
    rightOn_->setText(LangText(10269));
    // Even labels stand beside a margin edit, odd ones beside a width edit, left lace first, as
    // placed in the grid.
    for (int i = 0; i < 4; ++i)
        laceLabels_[i]->setText(LangText(i % 2 == 0 ? 10270 : 10271));
    for (CSpinEditEx* e : {leftMargin_, leftWidth_, rightMargin_, rightWidth_}) {
        e->unitLabel()->setText(LangText(30006));
        e->RecalcLayout();
    }
}

void CDlgChildPagePattern::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

void CDlgChildPagePattern::load()
{
    // Without this flag the SetText calls below would be reported as edits, and opening the page
    // would store the values as rounded for display and repaint the preview.
    loading_ = true;
    const PageRecord& r = page_->record();
    backgroundOn_->setChecked(r.get(PageRecord::BackgroundOn) == 1);
    leftOn_->setChecked(r.get(PageRecord::LeftLaceOn) == 1);
    rightOn_->setChecked(r.get(PageRecord::RightLaceOn) == 1);
    for (int i = 0; i < 4; ++i)
        margins_[i]->SetText(twoDecimals(r.get(kMarginFields[i])));
    leftMargin_->SetText(twoDecimals(r.get(PageRecord::LeftLaceMargin)));
    leftWidth_->SetText(twoDecimals(r.get(PageRecord::LeftLaceWidth)));
    rightMargin_->SetText(twoDecimals(r.get(PageRecord::RightLaceMargin)));
    rightWidth_->SetText(twoDecimals(r.get(PageRecord::RightLaceWidth)));
    loading_ = false;
}

// Turns the background on or off. On needs a picture: one the page already holds is reused,
// otherwise the user is asked for one.
void CDlgChildPagePattern::OnBackgroundClicked(bool on)
{
    PageRecord& r = page_->record();
    // Off drops the picture bytes as well, so turning the background on again asks for a file.
    if (!on) {
        r.set(PageRecord::BackgroundOn, 0);
        r.set(PageRecord::BackgroundByteCount, 0);
        page_->clearDecorationBytes(DecorationKind::Background);
        tellHost();
        return;
    }
    if (page_->decorationBytes(DecorationKind::Background).empty())
        OnChoosePicture();
    // Fetched after OnChoosePicture, which may have just stored a picture. Still empty means that
    // the choice was cancelled or the file could not be read; the box then goes back to off, and
    // the record has not been touched.
    const auto& bytes = page_->decorationBytes(DecorationKind::Background);
    if (bytes.empty()) {
        backgroundOn_->setChecked(false);
        return;
    }
    r.set(PageRecord::BackgroundOn, 1);
    r.set(PageRecord::BackgroundByteCount, std::int32_t(bytes.size()));
    tellHost();
}

// Replaces the background picture and turns the background on, also when the box was off. A
// cancelled choice or an unreadable file returns early and leaves the earlier picture in place.
void CDlgChildPagePattern::OnChoosePicture()
{
    const QString path = pick_(this);
    if (path.isEmpty())
        return;
    auto bytes = readPicture(path);
    if (!bytes) {
        ShowPageMessage(show_, this, LangText(10273));
        return;
    }
    PageRecord& r = page_->record();
    r.set(PageRecord::BackgroundOn, 1);
    // The count is taken before the next line moves the bytes away; the other way round it would
    // record 0.
    r.set(PageRecord::BackgroundByteCount, std::int32_t(bytes->size()));
    page_->setDecorationBytes(DecorationKind::Background, std::move(*bytes));
    backgroundOn_->setChecked(true);
    tellHost();
}

// Turns one lace on or off; left picks the set of controls and fields, so both sides share the
// same steps. A lace switched off loses its picture and lengths: switched on again, it gets
// Lace.png and 5 mm for both lengths, not what it had before.
void CDlgChildPagePattern::OnLaceClicked(bool left, bool on)
{
    PageRecord& r = page_->record();
    const DecorationKind kind = left ? DecorationKind::LeftLace : DecorationKind::RightLace;
    QCheckBox* box = left ? leftOn_ : rightOn_;
    CSpinEditEx* margin = left ? leftMargin_ : rightMargin_;
    CSpinEditEx* width = left ? leftWidth_ : rightWidth_;
    const auto onField = left ? PageRecord::LeftLaceOn : PageRecord::RightLaceOn;
    const auto countField = left ? PageRecord::LeftLaceByteCount : PageRecord::RightLaceByteCount;
    const auto widthField = left ? PageRecord::LeftLaceWidth : PageRecord::RightLaceWidth;
    if (!on) {
        r.set(onField, 0);
        r.set(countField, 0);
        page_->clearDecorationBytes(kind);
        margin->SetText(twoDecimals(0)); // the change reports clear the lengths
        width->SetText(twoDecimals(0));
        tellHost();
        return;
    }
    // A copy, because the bytes are handed back to the page below, whether they were kept there or
    // read from the file.
    std::vector<std::uint8_t> bytes = page_->decorationBytes(kind);
    if (bytes.empty()) {
        // Our lace picture, as the lace command takes it.
        auto lace =
            readPicture(QDir(CLabelView::decorationFolder()).filePath(QStringLiteral("Lace.png")));
        if (!lace) {
            // Nothing has been written yet, so clearing the box is enough to bring the controls
            // and the record back in line.
            box->setChecked(false);
            ShowPageMessage(show_, this, LangText(10273));
            return;
        }
        bytes = std::move(*lace);
    }
    r.set(onField, 1);
    // Again the size is read first, as the next line empties bytes.
    r.set(countField, std::int32_t(bytes.size()));
    page_->setDecorationBytes(kind, std::move(bytes));
    // The width alone decides. Margin 3 with width 0 becomes 5 and 5; margin 0 with width 8 stays,
    // as a lace may start at the very edge. The negated test also catches a width that is not a
    // number.
    if (!(r.get(widthField) > 0)) {
        margin->SetText(twoDecimals(kLaceLengthMm));
        width->SetText(twoDecimals(kLaceLengthMm));
    }
    tellHost();
}

win::LResult CDlgChildPagePattern::onMessage(win::MessageId message, win::WParam wParam,
                                             win::LParam)
{
    // Reports that arrive while load fills the edits are dropped; later ones go to the two
    // handlers by control id.
    if (!loading_)
        RouteSpinEditMessage(
            message, wParam, [this](int id) { OnValueChanged(id); },
            [this](int id, bool up) { OnArrow(id, up); });
    return 0;
}

// Finds the field that belongs to the edit and stores its value, read with two decimals. The four
// margins are searched first, then the lace lengths; an id found in neither changes nothing and
// sends nothing.
void CDlgChildPagePattern::OnValueChanged(int id)
{
    PageRecord& r = page_->record();
    for (int i = 0; i < 4; ++i)
        if (id == kMarginIds[i]) {
            r.set(kMarginFields[i], margins_[i]->GetFloatValue(2));
            tellHost();
            return;
        }
    // Pairs each lace edit with its field, so a further length needs one more entry here and one
    // in OnArrow.
    const std::pair<CSpinEditEx*, F32> lengths[] = {{leftMargin_, PageRecord::LeftLaceMargin},
                                                    {leftWidth_, PageRecord::LeftLaceWidth},
                                                    {rightMargin_, PageRecord::RightLaceMargin},
                                                    {rightWidth_, PageRecord::RightLaceWidth}};
    for (const auto& [edit, field] : lengths)
        if (edit->controlId() == id) {
            r.set(field, edit->GetFloatValue(2));
            tellHost();
            return;
        }
}

void CDlgChildPagePattern::OnArrow(int id, bool up)
{
    CSpinEditEx* edits[] = {margins_[0], margins_[1], margins_[2],  margins_[3],
                            leftMargin_, leftWidth_,  rightMargin_, rightWidth_};
    for (CSpinEditEx* e : edits)
        if (e->controlId() == id) {
            // One millimetre a step; lengths stop at 0.
            const float v = std::max(0.0f, e->GetFloatValue(2) + (up ? 1.0f : -1.0f));
            // 2.50 stepped up shows 3.50, and 0.40 stepped down shows 0.00, not -0.60. The change
            // report stores the value and tells the host, so neither is done here.
            e->SetText(twoDecimals(v));
            return;
        }
}

// Sends no size along, since nothing on this page alters the page's width or height.
void CDlgChildPagePattern::tellHost()
{
    win::SendMessage(host_, win::WM_PAGE_PREVIEW_CHANGED);
}

} // namespace tk

#include "printing/print/CDlgChildPrint.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "platform/language/Language.h"
#include "platform/win/WinMessages.h"
#include "printing/print/PortPageTabs.h"
#include "printing/print/PrintCounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tk {

namespace {

constexpr int kOneFaceDirections = 8;
constexpr int kTwoFaceDirections = 3;
constexpr std::int32_t kTwoFaceBase = 100;

CSpinEditEx* countEdit(int id, QWidget* parent)
{
    auto* e = new CSpinEditEx(id, parent);
    e->setObjectName(QString::number(id));
    e->edit()->setInputMode(InputMode::UnsignedInteger);
    e->unitLabel()->setText(QString());
    e->RecalcLayout();
    return e;
}

} // namespace

CDlgChildPrint::CDlgChildPrint(PrintSettingsBlock* block, bool twoFaces,
                               ConnectedPrinters* printers, std::vector<std::int32_t> serialPorts,
                               PageMessage showMessage, QWidget* parent)
    : QWidget(parent), block_(block), twoFaces_(twoFaces),
      storedDirection_(block->get(PrintSettingsBlock::PrintDirection))
{
    receiveMessagesOn(this);
    directionLabel_ = new QLabel(this);
    directionLabel_->setObjectName(QStringLiteral("1203"));
    copiesLabel_ = new QLabel(this);
    copiesLabel_->setObjectName(QStringLiteral("1204"));
    serialLabel_ = new QLabel(this);
    serialLabel_->setObjectName(QStringLiteral("1205"));
    modeLabel_ = new QLabel(this);
    modeLabel_->setObjectName(QStringLiteral("1206"));
    copies_ = countEdit(1142, this);
    serial_ = countEdit(1143, this);
    direction_ = new QComboBox(this);
    direction_->setObjectName(QStringLiteral("1030"));
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("1031"));
    // Compressed printing follows the page's orientation; the box is never shown.
    compress_ = new QCheckBox(this);
    compress_->setObjectName(QStringLiteral("1171"));
    compress_->hide();
    ports_ = new PortPageTabs(1159, block_, printers, std::move(serialPorts),
                              std::move(showMessage), this);
    // The page's own margins frame the tabs.
    ports_->layout()->setContentsMargins(QMargins());

    auto* grid = new QGridLayout;
    grid->addWidget(serialLabel_, 0, 0);
    grid->addWidget(serial_, 0, 1);
    grid->addWidget(copiesLabel_, 1, 0);
    grid->addWidget(copies_, 1, 1);
    grid->addWidget(directionLabel_, 2, 0);
    grid->addWidget(direction_, 2, 1);
    grid->addWidget(modeLabel_, 3, 0);
    grid->addWidget(mode_, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(ports_, 1);

    {
        const QSignalBlocker d(direction_), m(mode_);
        fillDirections();
        mode_->addItem(QString());
        mode_->addItem(QString());
        mode_->setCurrentIndex(1);
        mode_->setEnabled(false);
        compress_->setChecked(block_->get(PrintSettingsBlock::Compress) != 0);
        serial_->SetText(QString::number(block_->get(PrintSettingsBlock::SerialLabelCount)));
        copies_->SetText(QString::number(block_->get(PrintSettingsBlock::SameLabelCopies)));
    }
    applyTexts();
}

QTabBar* CDlgChildPrint::portTabs() const
{
    return ports_->tabs();
}

CDlgChildUsbPrint* CDlgChildPrint::usbPage() const
{
    return ports_->usbPage();
}

CDlgChildNetPrint* CDlgChildPrint::netPage() const
{
    return ports_->netPage();
}

CDlgChildComPrint* CDlgChildPrint::comPage() const
{
    return ports_->comPage();
}

void CDlgChildPrint::fillDirections()
{
    direction_->clear();
    const int count = twoFaces_ ? kTwoFaceDirections : kOneFaceDirections;
    for (int i = 0; i < count; ++i)
        direction_->addItem(QString());
    int shown = -1;
    if (twoFaces_) {
        if (storedDirection_ >= kTwoFaceBase && storedDirection_ < kTwoFaceBase + count)
            shown = storedDirection_ - kTwoFaceBase;
    } else if (block_->get(PrintSettingsBlock::Orientation) != 0) {
        shown = 3; // a landscape label prints turned
    } else if (storedDirection_ >= 0 && storedDirection_ < count) {
        shown = storedDirection_;
    }
    direction_->setCurrentIndex(shown);
}

std::int32_t CDlgChildPrint::chosenDirection() const
{
    const int i = direction_->currentIndex();
    if (i < 0)
        return storedDirection_;
    return twoFaces_ ? kTwoFaceBase + i : i;
}

int CDlgChildPrint::modeSelection() const
{
    return mode_->currentIndex();
}

void CDlgChildPrint::step(CSpinEditEx* edit, int by)
{
    const ParsedCount n = ParseCount(edit->text());
    std::int64_t v = n.value + by;
    if (v < 0)
        v = 0;
    if (v > INT32_MAX)
        v = INT32_MAX;
    edit->SetText(QString::number(v));
}

win::LResult CDlgChildPrint::onMessage(win::MessageId message, win::WParam wParam, win::LParam)
{
    CSpinEditEx* edit = wParam == 1142 ? copies_ : wParam == 1143 ? serial_ : nullptr;
    if (!edit)
        return 0;
    if (message == win::WM_SPINEDIT_UP)
        step(edit, 1);
    else if (message == win::WM_SPINEDIT_DOWN)
        step(edit, -1);
    return 0;
}

void CDlgChildPrint::applyTexts()
{
    directionLabel_->setText(LangText(10162));
    copiesLabel_->setText(LangText(10163));
    serialLabel_->setText(LangText(10164));
    compress_->setText(LangText(10165));
    modeLabel_->setText(LangText(10186));
    mode_->setItemText(0, LangText(10209));
    mode_->setItemText(1, LangText(10230));
    if (twoFaces_) {
        direction_->setItemText(0, LangText(10231));
        direction_->setItemText(1, LangText(10232));
        direction_->setItemText(2, LangText(10233));
    } else {
        direction_->setItemText(0, LangText(10201));
        direction_->setItemText(1, LangText(10202));
        direction_->setItemText(2, LangText(10203));
        direction_->setItemText(3, LangText(10204));
        direction_->setItemText(4, LangText(10205));
        direction_->setItemText(5, LangText(10206));
        direction_->setItemText(6, LangText(10207));
        direction_->setItemText(7, LangText(10208));
    }
}

void CDlgChildPrint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk

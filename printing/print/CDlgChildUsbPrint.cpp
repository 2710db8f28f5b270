#include "printing/print/CDlgChildUsbPrint.h"

#include "platform/language/Language.h"
#include "printing/print/ConnectedPrinters.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace tk {

namespace {

// Item data of the printer combo.
constexpr int kPathRole = Qt::UserRole;
constexpr int kChoiceRole = Qt::UserRole + 1;

QString itemText(const ConnectedPrinter& p)
{
    return QString::fromStdU16String(p.model) + u'-' + QString::fromStdU16String(p.location);
}

} // namespace

CDlgChildUsbPrint::CDlgChildUsbPrint(PrintSettingsBlock* block, ConnectedPrinters* printers,
                                     QWidget* parent)
    : QWidget(parent), block_(block), printers_(printers)
{
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("1206"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("1030"));
    label_->setBuddy(combo_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(combo_, 0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    applyTexts();

    choice_ = block_->get(PrintSettingsBlock::UsbChoice);
    {
        const QSignalBlocker blocker(combo_);
        if (printers_)
            for (const ConnectedPrinter& p : printers_->entries())
                addEntry(p);
        const std::u16string path = block_->get(PrintSettingsBlock::UsbDevicePath);
        const int at = indexOfPath(path);
        combo_->setCurrentIndex(at);
        if (at >= 0)
            choice_ = combo_->itemData(at, kChoiceRole).toInt();
    }
    // A block naming no printer takes the first one offered.
    if (block_->get(PrintSettingsBlock::UsbDevicePath).empty() && combo_->count() > 0) {
        const QSignalBlocker blocker(combo_);
        combo_->setCurrentIndex(0);
        takeSelection();
    }
    connect(combo_, &QComboBox::activated, this, [this] { takeSelection(); });
    if (printers_)
        connect(printers_, &ConnectedPrinters::changed, this,
                &CDlgChildUsbPrint::RefreshUsbPrinterList);
}

void CDlgChildUsbPrint::addEntry(const ConnectedPrinter& p)
{
    combo_->addItem(QString());
    setEntry(combo_->count() - 1, p);
}

void CDlgChildUsbPrint::setEntry(int index, const ConnectedPrinter& p)
{
    combo_->setItemText(index, itemText(p));
    combo_->setItemData(index, QString::fromStdU16String(p.devicePath), kPathRole);
    combo_->setItemData(index, p.instance, kChoiceRole);
}

int CDlgChildUsbPrint::indexOfPath(const std::u16string& path) const
{
    if (path.empty())
        return -1;
    const QString p = QString::fromStdU16String(path);
    for (int i = 0; i < combo_->count(); ++i)
        if (combo_->itemData(i, kPathRole).toString() == p)
            return i;
    return -1;
}

void CDlgChildUsbPrint::takeSelection()
{
    choice_ = -1;
    const int i = combo_->currentIndex();
    if (i < 0) {
        block_->set(PrintSettingsBlock::UsbDevicePath, std::u16string_view());
        return;
    }
    block_->set(PrintSettingsBlock::UsbDevicePath,
                combo_->itemData(i, kPathRole).toString().toStdU16String());
    choice_ = combo_->itemData(i, kChoiceRole).toInt();
}

void CDlgChildUsbPrint::RefreshUsbPrinterList()
{
    const QSignalBlocker blocker(combo_);
    const QString chosen =
        combo_->currentIndex() >= 0 ? combo_->currentData(kPathRole).toString() : QString();
    const std::vector<ConnectedPrinter> none;
    const auto& list = printers_ ? printers_->entries() : none;
    const auto entryOf = [&](const QString& path) -> const ConnectedPrinter* {
        const std::u16string key = path.toStdU16String();
        for (const ConnectedPrinter& p : list)
            if (p.devicePath == key)
                return &p;
        return nullptr;
    };
    // A printer still listed keeps its item, which takes what the list now
    // says of it; a printer no longer listed loses its item.
    bool chosenGone = false;
    for (int i = combo_->count() - 1; i >= 0; --i) {
        const QString path = combo_->itemData(i, kPathRole).toString();
        if (const ConnectedPrinter* p = entryOf(path)) {
            setEntry(i, *p);
        } else {
            chosenGone = chosenGone || path == chosen;
            combo_->removeItem(i);
        }
    }
    for (const ConnectedPrinter& p : list)
        if (indexOfPath(p.devicePath) < 0)
            addEntry(p);
    // Removing the current item makes the combo current on another: put the
    // user's choice back, or none when it went.
    combo_->setCurrentIndex(chosen.isEmpty() || chosenGone ? -1
                                                           : indexOfPath(chosen.toStdU16String()));
    if (combo_->count() == 1) {
        combo_->setCurrentIndex(0);
        takeSelection();
    } else if (chosenGone && combo_->count() > 1) {
        takeSelection();
    } else if (chosen.isEmpty()) {
        // The printer the block names, plugged in again, is the choice again.
        const int at = indexOfPath(block_->get(PrintSettingsBlock::UsbDevicePath));
        if (at >= 0) {
            combo_->setCurrentIndex(at);
            takeSelection();
        }
    } else if (!chosenGone) {
        // The chosen printer stays chosen, with the number it now reports.
        choice_ = combo_->currentData(kChoiceRole).toInt();
    }
}

void CDlgChildUsbPrint::applyTexts()
{
    label_->setText(LangText(10161));
}

void CDlgChildUsbPrint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk

/*
 * Runs the format list and the shift controls for both the date and the time page, with the
 * kind-specific work left to record(), format() and unitNames(). load() copies the bound record
 * into the widgets, and the widgets' change signals carry edits straight back into it. Those
 * handlers write only when record() is not null and loading() is false, so filling the widgets is
 * kept apart from editing. The list rows stand in the order of entries_, which lets a row number
 * serve as the index of its entry.
 */
#include "properties/source/CDlgChildDateTime.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace tk {

using namespace sourcepage;

// The date and time records share one layout.
static_assert(DateSourceRecord::Format.offset == TimeSourceRecord::Format.offset);
// The code below uses DateSourceRecord's fields on whatever record() returns, a time record
// included, so the offsets have to agree.
static_assert(DateSourceRecord::ShiftUnit.offset == TimeSourceRecord::ShiftUnit.offset);

namespace {

// The lowest shift amount the page takes.
constexpr int kMinAmount = -65535;

// Reads the clock once, so that date and time belong to the same instant even around midnight.
ds::DateTime localNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(),   now.date().month(),  now.date().day(),
            now.time().hour(),   now.time().minute(), now.time().second()};
}

} // namespace

CDlgChildDateTime::CDlgChildDateTime(int listId, std::span<const std::u16string_view> entries,
                                     const DataSourcePageContext& context, QWidget* parent)
    : SourceSubPage(parent), entries_(entries), clock_(context.clock),
      formats_(new QListWidget(this)), shiftOn_(new QCheckBox(this)),
      amount_(new CSpinEditEx(1007, this)), unit_(new QComboBox(this)),
      formatLabel_(new QLabel(this))
{
    formats_->setObjectName(QString::number(listId));
    shiftOn_->setObjectName("1006");
    amount_->setObjectName("1007");
    unit_->setObjectName("1005");
    amount_->edit()->setInputMode(InputMode::SignedInteger);
    // Empty placeholders that applyTexts() names later; an item's index is the stored unit value.
    // They are added before the signals are connected, because a handler running now would call
    // the pure virtual record().
    for (int i = 0; i < 3; ++i)
        unit_->addItem(QString());

    auto* grid = new QGridLayout(this);
    grid->addWidget(formatLabel_, 0, 0, 1, 3);
    grid->addWidget(formats_, 1, 0, 1, 3);
    grid->addWidget(shiftOn_, 2, 0);
    grid->addWidget(amount_, 2, 1);
    grid->addWidget(unit_, 2, 2);

    connect(formats_, &QListWidget::currentRowChanged, this, [this](int row) {
        ByteRecord<1716>* r = record();
        if (loading() || !r || row < 0 || row >= int(entries_.size()))
            return;
        r->set(DateSourceRecord::Format, entries_[std::size_t(row)]);
    });
    connect(shiftOn_, &QCheckBox::toggled, this, [this](bool on) {
        if (ByteRecord<1716>* r = record(); r && !loading())
            r->set(DateSourceRecord::ShiftOn, on ? 1 : 0);
    });
    connect(unit_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (ByteRecord<1716>* r = record(); r && !loading() && index >= 0)
            r->set(DateSourceRecord::ShiftUnit, index);
    });
    connect(amount_->edit(), &QLineEdit::textChanged, this, [this] { storeAmount(); });
    // The arrows change only the text; storing is left to the textChanged handler above.
    connect(amount_->upArrow(), &QToolButton::clicked, this, [this] {
        amount_->SetText(decimal(intOf(amount_->text(), kMinAmount) + 1));
    });
    connect(amount_->downArrow(), &QToolButton::clicked, this, [this] {
        const int value = intOf(amount_->text(), kMinAmount);
        // Stops at the lower bound: -65534 steps to -65535, and -65535 stays.
        amount_->SetText(decimal(value > kMinAmount ? value - 1 : value));
    });
}

QString CDlgChildDateTime::example(std::u16string_view entry) const
{
    return toQt(format(entry, clock_ ? clock_() : localNow()));
}

void CDlgChildDateTime::refreshExamples()
{
    // Rebuilding the rows moves the current row, which must not pass for a user's choice and write
    // to the record.
    const QSignalBlocker block(formats_);
    const int row = formats_->currentRow();
    formats_->clear();
    for (std::u16string_view entry : entries_) {
        // The part before the bar is the description: in an entry such as "Short|x" the bar is at
        // 5, giving "Short". An entry without a bar shows its example alone.
        const std::size_t bar = entry.find(u'|');
        const std::u16string_view description =
            bar == std::u16string_view::npos ? std::u16string_view{} : entry.substr(0, bar);
        formats_->addItem(example(entry) + toQt(description));
    }
    formats_->setCurrentRow(row);
}

void CDlgChildDateTime::storeAmount()
{
    ByteRecord<1716>* r = record();
    if (loading() || !r)
        return;
    r->set(DateSourceRecord::Shift, intOf(amount_->text(), kMinAmount));
}

void CDlgChildDateTime::load()
{
    refreshExamples();
    const ByteRecord<1716>* r = record();
    if (!r) {
        formats_->setCurrentRow(-1);
        return;
    }
    const std::u16string stored = r->get(DateSourceRecord::Format);
    int row = -1;
    // Compares the whole entry, description included; if two entries were equal, the later row
    // would win.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i] == stored)
            row = int(i);
    formats_->setCurrentRow(row);
    if (row < 0)
        formats_->clearSelection();
    shiftOn_->setChecked(r->get(DateSourceRecord::ShiftOn) != 0);
    amount_->SetText(decimal(r->get(DateSourceRecord::Shift)));
    const int unit = r->get(DateSourceRecord::ShiftUnit);
    // A stored unit outside 0 to 2 shows a blank box: 5 gives index -1, which the handler ignores,
    // so the 5 stays in the record.
    unit_->setCurrentIndex(unit >= 0 && unit < 3 ? unit : -1);
}

void CDlgChildDateTime::applyTexts()
{
    formatLabel_->setText(LangText(30631));
    shiftOn_->setText(LangText(30630));
    const std::array<QString, 3> names = unitNames();
    for (int i = 0; i < 3; ++i)
        unit_->setItemText(i, names[std::size_t(i)]);
}

} // namespace tk

/*
 * Edits the text of a screen-text source. Loading converts the record's text to the display form
 * with tokens, and each change of the edit converts the whole display text back and stores it.
 * Both directions have to go through the symbol edit's conversions, or the tokens themselves would
 * end up in the record.
 */
#include "properties/source/CDlgChildScreenData.h"

#include "app/controls/CSymbolEdit.h"
#include "platform/datasource/Processing.h"
#include "platform/language/Language.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tk {

CDlgChildScreenData::CDlgChildScreenData(QWidget* parent)
    : SourceSubPage(parent), label_(new QLabel(this)), edit_(new CSymbolEdit(this))
{
    label_->setObjectName("1061");
    edit_->setObjectName("1102");
    auto* box = new QVBoxLayout(this);
    box->addWidget(label_);
    box->addWidget(edit_);
    box->addStretch();
    connect(edit_, &QLineEdit::textChanged, this, [this] { storeText(); });
    edit_->installEventFilter(this);
    applyTexts();
}

void CDlgChildScreenData::load()
{
    const ScreenSourceRecord* r = source() ? source()->typedAs<ScreenSourceRecord>() : nullptr;
    // Setting the text can fire textChanged, but storeText() then gets no record from writable(),
    // because bind() marks the page as loading.
    if (r)
        edit_->SymbolTextToDisplay(r->get(ScreenSourceRecord::Text));
    else
        edit_->clear();
}

void CDlgChildScreenData::storeText()
{
    // Typing reaches only a screen-text source. The text is cut to what a
    // component's content holds, never inside a surrogate pair.
    if (auto* r = writable<ScreenSourceRecord>()) {
        const std::u16string raw = edit_->DisplayTextToSymbols();
        r->set(ScreenSourceRecord::Text, ds::cutUnits(raw, ds::kMaxContentUnits));
    }
}

bool CDlgChildScreenData::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and still passed on, so the edit handles its focus as usual.
    if (watched == edit_ && event->type() == QEvent::FocusIn)
        emit editFocused(edit_);
    return SourceSubPage::eventFilter(watched, event);
}

void CDlgChildScreenData::applyTexts()
{
    label_->setText(LangText(30601));
}

} // namespace tk

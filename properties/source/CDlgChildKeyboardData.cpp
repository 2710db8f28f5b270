/*
 * Links two edits to the text and prompt of a keyboard source: load() fills them from the bound
 * record, and each later change is stored at once through writable().
 */
#include "properties/source/CDlgChildKeyboardData.h"

#include "app/controls/CEditEx.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QFormLayout>
#include <QLabel>

namespace tk {

using namespace sourcepage;

CDlgChildKeyboardData::CDlgChildKeyboardData(QWidget* parent)
    : SourceSubPage(parent), sample_(new CEditEx(this)), prompt_(new CEditEx(this)),
      sampleLabel_(new QLabel(this)), promptLabel_(new QLabel(this))
{
    sample_->setObjectName("1142");
    prompt_->setObjectName("1103");
    // Keeps typed text within the record's field, leaving one unit for the terminator.
    sample_->setMaxLength(kSampleUnits);
    prompt_->setMaxLength(kPromptUnits);
    auto* form = new QFormLayout(this);
    form->addRow(sampleLabel_, sample_);
    form->addRow(promptLabel_, prompt_);
    connect(sample_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (auto* r = writable<KeyboardSourceRecord>())
            r->set(KeyboardSourceRecord::Text, fromQt(t));
    });
    connect(prompt_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (auto* r = writable<KeyboardSourceRecord>())
            r->set(KeyboardSourceRecord::Prompt, fromQt(t));
    });
    applyTexts();
}

void CDlgChildKeyboardData::load()
{
    // Clearing first leaves both edits blank when the source is of another kind. clear() can emit
    // textChanged, so writable() must not hand out the record during this call, or the stored
    // texts would be emptied before they are read.
    sample_->clear();
    prompt_->clear();
    if (const auto* r = source() ? source()->typedAs<KeyboardSourceRecord>() : nullptr) {
        sample_->setText(toQt(r->get(KeyboardSourceRecord::Text)));
        prompt_->setText(toQt(r->get(KeyboardSourceRecord::Prompt)));
    }
}

void CDlgChildKeyboardData::applyTexts()
{
    sampleLabel_->setText(LangText(30628));
    promptLabel_->setText(LangText(30629));
}

} // namespace tk

/*
 * Binds a page to one source record and builds controls that each write a single field of it. A
 * control's handler asks writable() for the record, which is null while the page is unbound or
 * loading, so filling the controls cannot write back. Derived pages create their controls with
 * these helpers and fill them in load().
 */
#include "properties/source/ProcessingPage.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QEvent>
#include <QToolButton>

namespace tk {

using namespace sourcepage;

namespace {

// The counts of the processing fields are at most nine digits long.
constexpr int kCountDigits = 9;
// The lowest length the spin edits take.
constexpr int kMinLength = -65535;

} // namespace

ProcessingPage::ProcessingPage(QWidget* parent) : QWidget(parent) {}

void ProcessingPage::bind(DataSourceRecord* record)
{
    record_ = record;
    reload();
}

// Without a record the controls keep what they last showed. Otherwise the flag must stay set for
// the whole of load(), as setting a control fires the same signals as typing.
void ProcessingPage::reload()
{
    if (!record_)
        return;
    loading_ = true;
    load(*record_);
    loading_ = false;
}

void ProcessingPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

QCheckBox* ProcessingPage::check(const char* id, I32Field field)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(id);
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
        if (DataSourceRecord* r = writable())
            r->set(field, on ? 1 : 0);
    });
    return box;
}

CEditEx* ProcessingPage::countEdit(const char* id, I32Field field)
{
    auto* edit = new CEditEx(this);
    edit->setObjectName(id);
    edit->setInputMode(InputMode::UnsignedInteger);
    // Nine digits reach 999999999, which fits an int; ten digits might not.
    edit->setMaxLength(kCountDigits);
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& t) {
        if (DataSourceRecord* r = writable())
            r->set(field, intOf(t));
    });
    return edit;
}

CEditEx* ProcessingPage::textEdit(const char* id, Text16Field field, int maxUnits)
{
    auto* edit = new CEditEx(this);
    edit->setObjectName(id);
    edit->setMaxLength(maxUnits);
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& t) {
        if (DataSourceRecord* r = writable())
            r->set(field, fromQt(t));
    });
    return edit;
}

CSpinEditEx* ProcessingPage::lengthSpin(int id, I32Field field)
{
    auto* spin = new CSpinEditEx(id, this);
    spin->setObjectName(QString::number(id));
    spin->edit()->setInputMode(InputMode::UnsignedInteger);
    spin->RecalcLayout();
    connect(spin->edit(), &QLineEdit::textChanged, this, [this, field, spin] {
        if (DataSourceRecord* r = writable())
            r->set(field, intOf(spin->text(), kMinLength));
    });
    // The arrows change only the text, and the record follows through the textChanged handler
    // above. An empty edit counts as 0, so up gives 1.
    connect(spin->upArrow(), &QToolButton::clicked, this,
            [spin] { spin->SetText(decimal(intOf(spin->text(), 0) + 1)); });
    connect(spin->downArrow(), &QToolButton::clicked, this, [spin] {
        // Stops at 0: 3 becomes 2, while 0 stays 0.
        const int v = intOf(spin->text(), 0);
        spin->SetText(decimal(v > 0 ? v - 1 : 0));
    });
    return spin;
}

} // namespace tk

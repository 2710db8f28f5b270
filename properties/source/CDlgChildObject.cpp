/*
 * Lets the user pick which other component of the label an object source shows. Binding fills the
 * combo box from the context's components and selects the row that matches the stored name. A
 * person's choice goes through choose(), which asks closesCircle() first, then either writes the
 * name into the record or shows the refusal and puts the old row back.
 */
#include "properties/source/CDlgChildObject.h"

#include "platform/datasource/Processing.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace tk {

using namespace sourcepage;

// The context is held by reference, so it must outlive the page.
CDlgChildObject::CDlgChildObject(const DataSourcePageContext& context, QWidget* parent)
    : SourceSubPage(parent), context_(context), names_(new QComboBox(this)),
      label_(new QLabel(this)), refusal_(new QLabel(this))
{
    names_->setObjectName("1030");
    refusal_->setObjectName("refusal");
    refusal_->setWordWrap(true);
    refusal_->hide();
    auto* box = new QVBoxLayout(this);
    box->addWidget(label_);
    box->addWidget(names_);
    box->addWidget(refusal_);
    box->addStretch();
    // Only a person's choice writes: filling the box does not.
    connect(names_, &QComboBox::activated, this, [this](int index) { choose(index); });
    applyTexts();
}

bool CDlgChildObject::closesCircle(const QString& name) const
{
    // Walks the names the chosen component shows, and theirs, each name once.
    QSet<QString> seen;
    // The list serves as a stack. If A is edited and B is chosen, where B shows C and C shows A,
    // it holds B, then C, then A, and the answer is true. The seen set ends the walk when other
    // components form a circle that does not pass through A.
    QStringList pending{name};
    while (!pending.isEmpty()) {
        const QString at = pending.takeLast();
        if (at == context_.ownName)
            return true;
        if (seen.contains(at))
            continue;
        seen.insert(at);
        for (const ObjectSourceTarget& c : context_.components)
            if (c.name == at)
                for (const QString& next : c.objectNames)
                    pending << next;
    }
    return false;
}

void CDlgChildObject::load()
{
    refusal_->hide();
    names_->clear();
    for (const ObjectSourceTarget& c : context_.components)
        names_->addItem(c.name);
    selectStored();
}

// Leaves no row selected (-1) when the source is not an object source or its stored name matches
// no component.
void CDlgChildObject::selectStored()
{
    const auto* r = source() ? source()->typedAs<ObjectSourceRecord>() : nullptr;
    const QString stored = r ? toQt(r->get(ObjectSourceRecord::ObjectName)) : QString();
    int row = -1;
    for (int i = 0; i < names_->count() && r; ++i)
        if (names_->itemText(i) == stored) {
            row = i;
            break;
        }
    names_->setCurrentIndex(row);
}

void CDlgChildObject::choose(int index)
{
    auto* r = writable<ObjectSourceRecord>();
    if (!r || index < 0)
        return;
    const QString name = names_->itemText(index);
    if (closesCircle(name)) {
        // The combo box already shows the refused name by now, so the row must be set back to
        // match the unchanged record.
        refusal_->show();
        selectStored();
        return;
    }
    refusal_->hide();
    const std::u16string text = fromQt(name);
    r->set(ObjectSourceRecord::ObjectName, ds::cutUnits(text, kNameUnits));
}

void CDlgChildObject::applyTexts()
{
    label_->setText(LangText(30635));
    refusal_->setText(LangText(30626));
}

} // namespace tk

/*
 * Edits a database source through two linked boxes, five number boxes, a direction box and a reset
 * check. The connection box lists context_.connections in order, so its index is also the index
 * into that vector, and the field box is refilled whenever the connection changes. Choosing a
 * connection writes its name and handle, then settles the field by way of fillFields() and
 * chooseField(). Edits reach the record through writable(), while load() only reads it.
 * takeFirstConnection() stands apart: it fills a source passed in and leaves the widgets alone.
 */
#include "properties/source/CDlgChildExtDbField.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "platform/database/Database.h"
#include "platform/language/Language.h"
#include "properties/SteppingTexts.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace tk {

using namespace sourcepage;

namespace {

// Ties a number box, by its object name, to the record field it edits.
struct NumberField
{
    int id;
    I32Field field;
};

// The order matters: entry i fills numbers_[i], labels_[2 + i] and grid row 2 + i. Step is entry
// 2, so its label is labels_[4], the one applyTexts() passes as the step label. Moving an entry
// means changing the label indexes there too.
const std::array<NumberField, 5> kNumbers = {{
    {1105, DatabaseSourceRecord::CurrentRecord},
    {1093, DatabaseSourceRecord::ResetLimit},
    {1107, DatabaseSourceRecord::Step},
    {1109, DatabaseSourceRecord::ChangeFrequency},
    {1111, DatabaseSourceRecord::ResetValue},
}};

} // namespace

// Keeps a reference to the context, not a copy, so the context must outlive the page.
CDlgChildExtDbField::CDlgChildExtDbField(const DataSourcePageContext& context, QWidget* parent)
    : SourceSubPage(parent), context_(context), connections_(new QComboBox(this)),
      fields_(new QComboBox(this)), direction_(new QComboBox(this)), autoReset_(new QCheckBox(this))
{
    connections_->setObjectName("1049");
    fields_->setObjectName("1053");
    direction_->setObjectName("1106");
    autoReset_->setObjectName("1108");
    direction_->addItem(QString());
    direction_->addItem(QString());
    for (QLabel*& l : labels_)
        l = new QLabel(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labels_[0], 0, 0);
    grid->addWidget(connections_, 0, 1);
    grid->addWidget(labels_[1], 1, 0);
    grid->addWidget(fields_, 1, 1);
    for (std::size_t i = 0; i < kNumbers.size(); ++i) {
        numbers_[i] = new CSpinEditEx(kNumbers[i].id, this);
        numbers_[i]->setObjectName(QString::number(kNumbers[i].id));
        numbers_[i]->edit()->setInputMode(InputMode::SignedInteger);
        numbers_[i]->RecalcLayout();
        grid->addWidget(labels_[2 + i], int(2 + i), 0);
        grid->addWidget(numbers_[i], int(2 + i), 1);
        // Local copies for the lambdas to capture by value, since they run long after the loop has
        // ended.
        const I32Field field = kNumbers[i].field;
        CSpinEditEx* spin = numbers_[i];
        connect(spin->edit(), &QLineEdit::textChanged, this, [this, field](const QString& t) {
            if (auto* r = writable<DatabaseSourceRecord>())
                r->set(field, intOf(t));
        });
        connect(spin->upArrow(), &QAbstractButton::clicked, this,
                [spin] { spin->SetText(decimal(intOf(spin->text()) + 1)); });
        connect(spin->downArrow(), &QAbstractButton::clicked, this,
                [spin] { spin->SetText(decimal(intOf(spin->text()) - 1)); });
    }
    grid->addWidget(labels_[7], 7, 0);
    grid->addWidget(direction_, 7, 1);
    grid->addWidget(autoReset_, 8, 1);

    // activated comes only from a user's choice, unlike currentIndexChanged, so the
    // setCurrentIndex() calls in load() and fillFields() do not write a connection or field.
    connect(connections_, &QComboBox::activated, this, [this] { chooseConnection(); });
    connect(fields_, &QComboBox::activated, this, [this] { chooseField(); });
    connect(direction_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The box runs opposite to the stored value: item 0 stores 1 and item 1 stores 0. load()
        // reverses this and shows any value other than 1 as item 1.
        if (auto* r = writable<DatabaseSourceRecord>(); r && index >= 0)
            r->set(DatabaseSourceRecord::Direction, index == 0 ? 1 : 0);
    });
    connect(autoReset_, &QCheckBox::toggled, this, [this](bool on) {
        if (auto* r = writable<DatabaseSourceRecord>())
            r->set(DatabaseSourceRecord::AutoReset, on ? 1 : 0);
    });
    applyTexts();
}

// Asks the database library afresh on each call. An index of -1, as from an empty connection box,
// gives an empty list.
QStringList CDlgChildExtDbField::fieldsOf(int index) const
{
    QStringList out;
    if (index < 0 || std::size_t(index) >= context_.connections.size())
        return out;
    std::vector<DbFieldEntry> list;
    Ado_GetDbFieldList(context_.connections[std::size_t(index)].get(DbConnectionRecord::Handle),
                       list);
    for (const DbFieldEntry& f : list)
        out << toQt(f.name);
    return out;
}

// Changes the box only, never the record. With the fields "id" and "name", "name" selects row 1,
// while "Name" is not found because case counts and falls back to row 0. With no fields the index
// is -1.
void CDlgChildExtDbField::fillFields(const QString& field)
{
    fields_->clear();
    fields_->addItems(fieldsOf(connections_->currentIndex()));
    const int at = fields_->findText(field, Qt::MatchExactly | Qt::MatchCaseSensitive);
    fields_->setCurrentIndex(at >= 0 ? at : (fields_->count() > 0 ? 0 : -1));
}

void CDlgChildExtDbField::load()
{
    connections_->clear();
    fields_->clear();
    for (const DbConnectionRecord& c : context_.connections)
        connections_->addItem(toQt(c.get(DbConnectionRecord::Name)));
    const auto* r = source() ? source()->typedAs<DatabaseSourceRecord>() : nullptr;
    if (!r)
        return;
    const int at = connections_->findText(toQt(r->get(DatabaseSourceRecord::ConnectionName)),
                                          Qt::MatchExactly | Qt::MatchCaseSensitive);
    // When the stored name is not among the connections, the first one is shown, but the record
    // keeps its own name and handle until the user chooses.
    connections_->setCurrentIndex(at >= 0 ? at : (connections_->count() > 0 ? 0 : -1));
    fillFields(toQt(r->get(DatabaseSourceRecord::FieldName)));
    for (std::size_t i = 0; i < kNumbers.size(); ++i)
        numbers_[i]->SetText(decimal(r->get(kNumbers[i].field)));
    direction_->setCurrentIndex(r->get(DatabaseSourceRecord::Direction) == 1 ? 0 : 1);
    autoReset_->setChecked(r->get(DatabaseSourceRecord::AutoReset) != 0);
}

void CDlgChildExtDbField::chooseConnection()
{
    auto* r = writable<DatabaseSourceRecord>();
    const int index = connections_->currentIndex();
    if (!r || index < 0 || std::size_t(index) >= context_.connections.size())
        return;
    const DbConnectionRecord& c = context_.connections[std::size_t(index)];
    r->set(DatabaseSourceRecord::ConnectionName, c.get(DbConnectionRecord::Name));
    r->set(DatabaseSourceRecord::Connection, c.get(DbConnectionRecord::Handle));
    // The field name survives if the new connection has it: with "price" stored, the fields "id"
    // and "price" keep "price", whereas "id" and "name" lead to "id". The box must be refilled
    // before chooseField(), which stores what the box shows, an empty name if there are no fields.
    fillFields(toQt(r->get(DatabaseSourceRecord::FieldName)));
    chooseField();
}

void CDlgChildExtDbField::chooseField()
{
    if (auto* r = writable<DatabaseSourceRecord>())
        r->set(DatabaseSourceRecord::FieldName, fromQt(fields_->currentText()));
}

// Works on the given source, which need not be the bound one, and so bypasses writable(). Without
// connections the source is left unchanged; if the first connection yields no fields, only its
// name and handle are written.
void CDlgChildExtDbField::takeFirstConnection(DataSource& source) const
{
    auto* r = source.typedAs<DatabaseSourceRecord>();
    if (!r || context_.connections.empty())
        return;
    const DbConnectionRecord& c = context_.connections.front();
    r->set(DatabaseSourceRecord::ConnectionName, c.get(DbConnectionRecord::Name));
    r->set(DatabaseSourceRecord::Connection, c.get(DbConnectionRecord::Handle));
    const QStringList names = fieldsOf(0);
    if (!names.isEmpty())
        r->set(DatabaseSourceRecord::FieldName, fromQt(names.front()));
}

void CDlgChildExtDbField::applyTexts()
{
    labels_[0]->setText(LangText(30632));
    labels_[1]->setText(LangText(30633));
    labels_[2]->setText(LangText(30634));
    // The label indexes follow kNumbers shifted by 2, with labels_[7] for the direction. The
    // direction box goes along because its two items were added without text.
    ApplySteppingTexts({.direction = labels_[7],
                        .step = labels_[4],
                        .frequency = labels_[5],
                        .resetLimit = labels_[3],
                        .resetValue = labels_[6],
                        .autoReset = autoReset_,
                        .directionBox = direction_});
}

} // namespace tk

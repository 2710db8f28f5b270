#pragma once
// The page of a database-field source: which connection of the label view and
// which of its fields, and the stepping fields kept with the source. The
// connections are listed by name; the fields come from the Database library.
// Opening the page shows the source as it is and writes nothing; a choice in
// either box writes the connection's name and handle and the field's name.

#include "properties/source/DataSourcePageContext.h"
#include "properties/source/SourceSubPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace tk {

class CSpinEditEx;

class CDlgChildExtDbField : public SourceSubPage
{
    Q_OBJECT
public:
    CDlgChildExtDbField(const DataSourcePageContext& context, QWidget* parent = nullptr);

    // A new database source takes the first connection and its first field.
    void takeFirstConnection(DataSource& source) const;
    QComboBox* connections() const { return connections_; }
    QComboBox* fields() const { return fields_; }
    void applyTexts() override;

protected:
    void load() override;

private:
    // The field names of the connection at `index` of the context.
    QStringList fieldsOf(int index) const;
    // Fills the field box for the chosen connection, selecting `field` (the
    // first when it is not there).
    void fillFields(const QString& field);
    void chooseConnection();
    void chooseField();

    const DataSourcePageContext& context_;
    QComboBox* connections_;
    QComboBox* fields_;
    // Current record, reset limit, step, change frequency, reset value.
    std::array<CSpinEditEx*, 5> numbers_{};
    QComboBox* direction_;
    QCheckBox* autoReset_;
    std::array<QLabel*, 8> labels_{};
};

} // namespace tk

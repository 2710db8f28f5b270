#pragma once
// What the date and time pages share: the list of format entries, each row
// showing its example at the page's clock and then its description, the
// shift check, amount and unit. A row chosen writes its whole entry into the
// source; a stored entry that is not in the list shows no row and is kept.

#include "properties/source/DataSourcePageContext.h"
#include "properties/source/SourceSubPage.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace tk {

class CSpinEditEx;

class CDlgChildDateTime : public SourceSubPage
{
    Q_OBJECT
public:
    QListWidget* formatList() const { return formats_; }
    // The example the row of `entry` shows.
    QString example(std::u16string_view entry) const;
    // The rows again, at the clock's present time (the kind's page makes
    // them first, when it is built).
    void refreshExamples();
    void applyTexts() override;

protected:
    CDlgChildDateTime(int listId, std::span<const std::u16string_view> entries,
                      const DataSourcePageContext& context, QWidget* parent);
    // The typed record when the bound source is of the page's kind.
    virtual ByteRecord<1716>* record() const = 0;
    virtual std::u16string format(std::u16string_view entry, const ds::DateTime& t) const = 0;
    // The names of the three shift units, in the order of their stored values.
    virtual std::array<QString, 3> unitNames() const = 0;
    void load() override;

private:
    void storeAmount();

    std::span<const std::u16string_view> entries_;
    std::function<ds::DateTime()> clock_;
    QListWidget* formats_;
    QCheckBox* shiftOn_;
    CSpinEditEx* amount_;
    QComboBox* unit_;
    QLabel* formatLabel_;
};

} // namespace tk

#pragma once
// A read-only table of the first records of a database table or text file,
// with the fields as column titles; a reading error is shown in their place.

#include "properties/database/DbPreview.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace tk {

class DbPreviewTable : public QWidget
{
    Q_OBJECT
public:
    // How many records the wizard shows.
    static constexpr int kRows = 8;

    explicit DbPreviewTable(QWidget* parent = nullptr);

    // Reads and shows the first records of `source`, on a connection of
    // its own from `createConnection` (see ReadDbPreview).
    void showSource(const DbStructRecord& source,
                    const std::function<std::int32_t()>& createConnection);
    void showPreview(const DbPreview& preview);
    void clearPreview();

    QTableWidget* table() const { return table_; }
    QLabel* errorLabel() const { return error_; }
    void applyTexts();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* title_;
    QTableWidget* table_;
    QLabel* error_;
};

} // namespace tk

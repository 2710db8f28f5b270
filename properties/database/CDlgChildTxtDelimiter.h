#pragma once
// The wizard page of a text file's delimiter: the kind (combo 1092), the
// user's own delimiter (edit 1093, enabled for that kind only) and a preview
// of the file read with the delimiter chosen.

#include <QWidget>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tk {

class DbPreviewTable;

class CDlgChildTxtDelimiter : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgChildTxtDelimiter(QWidget* parent = nullptr);

    // The delimiter text of the kind chosen (dbwizard::delimiterText).
    std::u16string delimiter() const;
    int kind() const;
    QComboBox* kindBox() const { return kind_; }
    QLineEdit* ownEdit() const { return own_; }
    DbPreviewTable* preview() const { return preview_; }
    void applyTexts();

signals:
    void delimiterChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* kindLabel_;
    QLabel* ownLabel_;
    QComboBox* kind_;
    QLineEdit* own_;
    DbPreviewTable* preview_;
};

} // namespace tk

#pragma once
// The wizard page that tells whether a text file's first record names its
// fields (radio 1094 yes, 1095 no), with a preview of the file read so.

#include <QWidget>

class QRadioButton;

namespace tk {

class DbPreviewTable;

class CDlgChildTxtTitle : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgChildTxtTitle(QWidget* parent = nullptr);

    // 1 while yes is chosen, 0 while no.
    int headerFlag() const;
    QRadioButton* yesButton() const { return yes_; }
    QRadioButton* noButton() const { return no_; }
    DbPreviewTable* preview() const { return preview_; }
    void applyTexts();

signals:
    void headerChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    QRadioButton* yes_;
    QRadioButton* no_;
    DbPreviewTable* preview_;
};

} // namespace tk

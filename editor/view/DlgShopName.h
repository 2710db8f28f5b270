#pragma once
// CDlgShopName: asks for the shop name and the telephone number that the
// shop-name command places on the label. OK keeps what the two edits hold as
// the dialog's results; Cancel keeps none.

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

namespace tk {

class CDlgShopName : public QDialog
{
    Q_OBJECT

public:
    // Interface texts by their Language id (empty when unknown: the
    // dialog's own texts stand).
    using TextLookup = std::function<QString(int id)>;
    explicit CDlgShopName(QWidget* parent = nullptr, TextLookup texts = {});

    // The results: empty until OK.
    const QString& shopName() const { return shopName_; }
    const QString& telephone() const { return telephone_; }

    QLineEdit* shopNameEdit() const { return shopEdit_; }
    QLineEdit* telephoneEdit() const { return phoneEdit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void accept() override;

private:
    QLineEdit* shopEdit_ = nullptr;
    QLineEdit* phoneEdit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QString shopName_;
    QString telephone_;
};

} // namespace tk

#include "editor/view/DlgShopName.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tk {

namespace {

// Interface text ids of the dialog's controls.
constexpr int kTextShopName = 40216;
constexpr int kTextTelephone = 40217;
constexpr int kTextOk = 10010;
constexpr int kTextCancel = 10012;

} // namespace

CDlgShopName::CDlgShopName(QWidget* parent, TextLookup texts) : QDialog(parent)
{
    const auto text = [&](int id, const QString& fallback) {
        const QString t = texts ? texts(id) : QString();
        return t.isEmpty() ? fallback : t;
    };
    setObjectName(QStringLiteral("dialog507"));
    auto* shopLabel = new QLabel(text(kTextShopName, QStringLiteral("店名：")), this);
    shopLabel->setObjectName(QStringLiteral("label1267"));
    auto* phoneLabel = new QLabel(text(kTextTelephone, QStringLiteral("联系电话：")), this);
    phoneLabel->setObjectName(QStringLiteral("label1268"));
    shopEdit_ = new QLineEdit(this);
    shopEdit_->setObjectName(QStringLiteral("edit1269"));
    phoneEdit_ = new QLineEdit(this);
    phoneEdit_->setObjectName(QStringLiteral("edit1009"));
    shopLabel->setBuddy(shopEdit_);
    phoneLabel->setBuddy(phoneEdit_);
    ok_ = new QPushButton(text(kTextOk, QStringLiteral("确定")), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(text(kTextCancel, QStringLiteral("取消")), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(shopLabel, 0, 0);
    grid->addWidget(shopEdit_, 0, 1);
    grid->addWidget(phoneLabel, 1, 0);
    grid->addWidget(phoneEdit_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // The dialog's size in our units, about that of its resource.
    resize(474, 297);

    connect(ok_, &QPushButton::clicked, this, &CDlgShopName::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDlgShopName::reject);
}

void CDlgShopName::accept()
{
    shopName_ = shopEdit_->text();
    telephone_ = phoneEdit_->text();
    QDialog::accept();
}

} // namespace tk

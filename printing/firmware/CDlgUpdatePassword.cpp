#include "printing/firmware/CDlgUpdatePassword.h"

#include "platform/language/Language.h"
#include "printing/firmware/UpdatePassword.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace tk {

CDlgUpdatePassword::CDlgUpdatePassword(QByteArray serverText, PageMessage showMessage,
                                       QWidget* parent)
    : QDialog(parent), serverText_(std::move(serverText)), showMessage_(std::move(showMessage))
{
    label_ = new QLabel(this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("1001"));
    edit_->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("1"));
    ok_->setDefault(true);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    cancel_->setObjectName(QStringLiteral("2"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgUpdatePassword::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgUpdatePassword::reject);
    applyTexts();
}

CDlgUpdatePassword::~CDlgUpdatePassword()
{
    firmware::Wipe(serverText_);
}

void CDlgUpdatePassword::applyTexts()
{
    setWindowTitle(LangText(47053));
    label_->setText(LangText(47054));
    ok_->setText(LangText(10010));
    cancel_->setText(LangText(10012));
}

void CDlgUpdatePassword::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

void CDlgUpdatePassword::accept()
{
    if (firmware::UpdatePasswordMatches(serverText_, edit_->text())) {
        QDialog::accept();
        return;
    }
    if (showMessage_)
        showMessage_(LangText(47051));
    else
        QMessageBox::warning(this, windowTitle(), LangText(47051));
    edit_->selectAll();
    edit_->setFocus();
}

} // namespace tk

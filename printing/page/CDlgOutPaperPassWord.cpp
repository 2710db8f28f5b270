/*
 * Asks for the service password in a modal dialog and reports only whether it was right. The OK
 * button runs accept(), which lets the dialog close as accepted only after MatchesServicePassword
 * agrees; otherwise a message is shown and the dialog stays open. AskServicePassword wraps this
 * into a single yes or no for callers.
 */
#include "printing/page/CDlgOutPaperPassWord.h"

#include "model/SettingsStore.h"
#include "platform/core/Secret.h"
#include "platform/core/TextCodec.h"
#include "platform/language/Language.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace tk {

namespace {

void wipe(std::string& text)
{
    // The bytes are overwritten before clear(), because clear() sets the size to 0 and would leave
    // nothing for WipeBytes to cover.
    WipeBytes(text.data(), text.size());
    text.clear();
}

} // namespace

CDlgOutPaperPassWord::CDlgOutPaperPassWord(QWidget* parent, PageMessage show)
    : QDialog(parent), show_(std::move(show)), label_(new QLabel(this)), edit_(new QLineEdit(this)),
      ok_(new QPushButton(this)), cancel_(new QPushButton(this))
{
    label_->setObjectName("1265");
    edit_->setObjectName("1263");
    ok_->setObjectName("1");
    cancel_->setObjectName("2");
    edit_->setEchoMode(QLineEdit::Password);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CDlgOutPaperPassWord::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDlgOutPaperPassWord::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(label_);
    column->addWidget(edit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);
    edit_->setFocus();
    applyTexts();
}

void CDlgOutPaperPassWord::applyTexts()
{
    setWindowTitle(LangText(10274));
    label_->setText(LangText(10194));
    ok_->setText(LangText(10010));
    cancel_->setText(LangText(10012));
}

void CDlgOutPaperPassWord::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

bool CDlgOutPaperPassWord::MatchesServicePassword(const QString& typed)
{
    // ASCII letters compare without regard to case, whatever the user's locale.
    std::string given = WideToAnsi(typed.toStdU16String());
    std::string wanted = GetSettingServicePassword();
    // The result is kept in a variable so that both local copies can be wiped before returning, on
    // a match and on a mismatch alike. Case is ignored for ASCII letters only: "Ab1" equals "aB1",
    // but an accented letter must match exactly.
    const bool same = SameIgnoringAsciiCase(given, wanted);
    wipe(given);
    wipe(wanted);
    return same;
}

void CDlgOutPaperPassWord::accept()
{
    if (MatchesServicePassword(edit_->text())) {
        // Empties the field before closing, so passwordEdit() no longer holds the text when exec()
        // returns.
        edit_->clear();
        QDialog::accept();
        return;
    }
    ShowPageMessage(show_, this, LangText(10260));
}

bool AskServicePassword(QWidget* parent)
{
    CDlgOutPaperPassWord dialog(parent);
    // Cancel, Escape and closing the window all end in a rejected result and so return false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tk

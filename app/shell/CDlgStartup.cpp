#include "app/shell/CDlgStartup.h"

#include "platform/language/Language.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tk::shell {

CDlgStartup::CDlgStartup(QWidget* parent) : QDialog(parent)
{
    prompt_ = new QLabel(this);
    prompt_->setWordWrap(true);
    new_ = new QPushButton(this);
    new_->setObjectName(QStringLiteral("newLabel"));
    new_->setIcon(QIcon::fromTheme(QStringLiteral("document-new"),
                                   style()->standardIcon(QStyle::SP_FileIcon)));
    open_ = new QPushButton(this);
    open_->setObjectName(QStringLiteral("openLabel"));
    open_->setIcon(QIcon::fromTheme(QStringLiteral("document-open"),
                                    style()->standardIcon(QStyle::SP_DialogOpenButton)));
    quit_ = new QPushButton(this);
    quit_->setObjectName(QStringLiteral("quit"));
    quit_->setIcon(QIcon::fromTheme(QStringLiteral("application-exit"),
                                    style()->standardIcon(QStyle::SP_DialogCloseButton)));
    for (QPushButton* b : {new_, open_})
        b->setMinimumSize(160, 64);
    new_->setDefault(true);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new_);
    choices->addWidget(open_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(quit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addLayout(choices);
    layout->addLayout(bottom);

    connect(new_, &QPushButton::clicked, this, [this] { done(NewLabel); });
    connect(open_, &QPushButton::clicked, this, [this] { done(OpenLabel); });
    connect(quit_, &QPushButton::clicked, this, [this] { done(Quit); });
    applyTexts();
}

void CDlgStartup::applyTexts()
{
    setWindowTitle(LangText(46101));
    prompt_->setText(LangText(46105));
    new_->setText(LangText(46102));
    open_->setText(LangText(46103));
    quit_->setText(LangText(46104));
}

void CDlgStartup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

int ShowStartupDialog(QWidget* parent)
{
    CDlgStartup dialog(parent);
    return dialog.exec();
}

} // namespace tk::shell

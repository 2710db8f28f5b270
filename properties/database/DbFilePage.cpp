#include "properties/database/DbFilePage.h"

#include "platform/language/Language.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace tk {

namespace {

// The record's path field holds 512 units with the terminator.
constexpr int kPathUnits = 511;

} // namespace

DbFilePage::DbFilePage(int labelId, int editId, int browseId, int testId, QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), edit_(new QLineEdit(this))
{
    label_->setObjectName(QString::number(labelId));
    edit_->setObjectName(QString::number(editId));
    edit_->setMaxLength(kPathUnits);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label_, 0, 0, 1, 2);
    grid->addWidget(edit_, 1, 0);
    if (browseId != 0) {
        browse_ = new QPushButton(this);
        browse_->setObjectName(QString::number(browseId));
        browse_->setAutoDefault(false);
        grid->addWidget(browse_, 1, 1);
        connect(browse_, &QPushButton::clicked, this, &DbFilePage::browseClicked);
    }
    if (testId != 0) {
        test_ = new QPushButton(this);
        test_->setObjectName(QString::number(testId));
        test_->setAutoDefault(false);
        grid->addWidget(test_, 2, 1);
        connect(test_, &QPushButton::clicked, this, &DbFilePage::testClicked);
    }
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
}

QString DbFilePage::path() const
{
    return edit_->text();
}

void DbFilePage::setPath(const QString& path)
{
    const QSignalBlocker blocker(edit_);
    edit_->setText(path);
}

void DbFilePage::applyTexts()
{
    if (browse_)
        browse_->setText(LangText(50044));
    if (test_)
        test_->setText(LangText(40046));
}

void DbFilePage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk

/*
 * Lets the user pick how a text file's fields are separated and turns the choice into the text the
 * wizard stores as the record's table list. The combo's index is itself the dbwizard kind, so
 * kind() needs no mapping and delimiter() hands index and own text to delimiterText. On
 * delimiterChanged the wizard stores the delimiter again and refreshes the preview.
 */
#include "properties/database/CDlgChildTxtDelimiter.h"

#include "platform/language/Language.h"
#include "properties/database/DbPreviewTable.h"
#include "properties/database/DbWizardSteps.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tk {

namespace {

// The record's delimiter field holds 256 units with the terminator.
constexpr int kDelimiterUnits = 255;

} // namespace

CDlgChildTxtDelimiter::CDlgChildTxtDelimiter(QWidget* parent)
    : QWidget(parent), kindLabel_(new QLabel(this)), ownLabel_(new QLabel(this)),
      kind_(new QComboBox(this)), own_(new QLineEdit(this)), preview_(new DbPreviewTable(this))
{
    kind_->setObjectName(QStringLiteral("1092"));
    own_->setObjectName(QStringLiteral("1093"));
    own_->setMaxLength(kDelimiterUnits);
    // The items are created empty, one per kind, because applyTexts fills them by index and
    // setItemText does nothing for an index that does not exist.
    for (int i = 0; i < dbwizard::kDelimiterKinds; ++i)
        kind_->addItem(QString());
    // Chosen before the signals are connected, so construction emits no delimiterChanged.
    kind_->setCurrentIndex(dbwizard::CommaAndQuote);
    own_->setEnabled(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(kindLabel_, 0, 0);
    grid->addWidget(kind_, 0, 1);
    grid->addWidget(ownLabel_, 1, 0);
    grid->addWidget(own_, 1, 1);
    grid->addWidget(preview_, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        own_->setEnabled(index == dbwizard::OwnCharacter);
        emit delimiterChanged();
    });
    // Typing reports a change only while the own delimiter is the kind chosen, so no preview is
    // read again needlessly under another kind.
    connect(own_, &QLineEdit::textChanged, this, [this] {
        if (kind() == dbwizard::OwnCharacter)
            emit delimiterChanged();
    });
    applyTexts();
}

int CDlgChildTxtDelimiter::kind() const
{
    return kind_->currentIndex();
}

std::u16string CDlgChildTxtDelimiter::delimiter() const
{
    return dbwizard::delimiterText(kind(), own_->text().toStdU16String());
}

void CDlgChildTxtDelimiter::applyTexts()
{
    kindLabel_->setText(LangText(50063));
    ownLabel_->setText(LangText(50064));
    kind_->setItemText(dbwizard::CommaAndQuote, LangText(50067));
    kind_->setItemText(dbwizard::QuoteAndComma, LangText(50068));
    kind_->setItemText(dbwizard::Comma, LangText(50069));
    kind_->setItemText(dbwizard::Tab, LangText(50070));
    kind_->setItemText(dbwizard::FixedWidth, LangText(50071));
    kind_->setItemText(dbwizard::OwnCharacter, LangText(50072));
}

void CDlgChildTxtDelimiter::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk

#include "symbol/CDlgSymbol.h"

#include "platform/win/LibraryMessage.h"
#include "symbol/CCharPlat.h"
#include "symbol/ControlChars.h"
#include "symbol/GridChars.h"
#include "symbol/InputWindow.h"
#include "symbol/Symbol.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace tk::symbol {

namespace {

QString twoDigits(const char* format, int code)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, format, code);
    return QString::fromLatin1(buf);
}

} // namespace

CDlgSymbol::CDlgSymbol(QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)), grid_(new CCharPlat(GridCharacters())),
      list_(new QTreeWidget), insert_(new QPushButton(QStringLiteral("插入"), this)),
      close_(new QPushButton(QStringLiteral("关闭"), this))
{
    setObjectName(QStringLiteral("1010"));
    setWindowTitle(QStringLiteral("插入特殊符号或字符"));
    setModal(false);

    list_->setObjectName(QStringLiteral("1003"));
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setSectionsMovable(true);
    list_->setHeaderLabels({QStringLiteral("字符"), QStringLiteral("字符名称"),
                            QStringLiteral("ASCII"), QStringLiteral("HEX")});
    const int widths[] = {60, 160, 90, 90};
    for (int c = 0; c < 4; ++c)
        list_->setColumnWidth(c, widths[c]);
    for (const ControlChar& row : kControlChars) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdU16String(std::u16string(row.abbreviation)));
        item->setText(1, QString::fromStdU16String(std::u16string(row.name)));
        item->setText(2, twoDigits("%02d", row.code));
        item->setText(3, twoDigits("%02x", row.code));
        item->setToolTip(1, item->text(1));
    }

    tabs_->addTab(grid_, QStringLiteral("符号"));
    tabs_->addTab(list_, QStringLiteral("控制符"));
    tabs_->setCurrentIndex(ControlCharsPage);

    insert_->setObjectName(QStringLiteral("1004"));
    close_->setObjectName(QStringLiteral("2"));
    insert_->setDefault(true);
    close_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(insert_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    resize(440, 420);

    connect(insert_, &QPushButton::clicked, this, &CDlgSymbol::insertChosen);
    connect(close_, &QPushButton::clicked, this, &QDialog::hide);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { sendControlChar(list_->indexOfTopLevelItem(item)); });
    connect(grid_, &CCharPlat::chosen, this, &CDlgSymbol::sendSymbol);
}

int CDlgSymbol::activePage() const
{
    return tabs_->currentIndex();
}

void CDlgSymbol::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The keyboard starts in the page shown.
    tabs_->currentWidget()->setFocus(Qt::OtherFocusReason);
}

void CDlgSymbol::insertChosen()
{
    if (activePage() == ControlCharsPage) {
        const QList<QTreeWidgetItem*> rows = list_->selectedItems();
        if (!rows.isEmpty())
            sendControlChar(list_->indexOfTopLevelItem(rows.first()));
    } else if (const auto c = grid_->selectedChar()) {
        sendSymbol(*c);
    }
}

void CDlgSymbol::sendControlChar(int row)
{
    // No row chosen sends nothing: the receiver has no entry for it.
    if (!controlCharAt(row))
        return;
    win::SendLibraryMessage(InputWindow(), SYMBOL_MSG_CONTROL_CHAR, win::WParam(row), 0);
}

void CDlgSymbol::sendSymbol(char16_t c)
{
    win::SendLibraryMessage(InputWindow(), SYMBOL_MSG_GRID_CHAR, win::WParam(c), 0);
}

} // namespace tk::symbol

#include "properties/database/DbPreviewTable.h"

#include "platform/language/Language.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tk {

DbPreviewTable::DbPreviewTable(QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)), table_(new QTableWidget(this)),
      error_(new QLabel(this))
{
    setObjectName(QStringLiteral("preview"));
    table_->setObjectName(QStringLiteral("previewTable"));
    error_->setObjectName(QStringLiteral("previewError"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->verticalHeader()->setVisible(false);
    error_->setWordWrap(true);
    error_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title_);
    layout->addWidget(table_, 1);
    layout->addWidget(error_);
    applyTexts();
}

void DbPreviewTable::showSource(const DbStructRecord& source,
                                const std::function<std::int32_t()>& createConnection)
{
    showPreview(ReadDbPreview(source, kRows, createConnection));
}

void DbPreviewTable::showPreview(const DbPreview& preview)
{
    table_->clear();
    table_->setColumnCount(int(preview.fields.size()));
    table_->setRowCount(int(preview.rows.size()));
    QStringList titles;
    for (const auto& f : preview.fields)
        titles << QString::fromStdU16String(f);
    table_->setHorizontalHeaderLabels(titles);
    for (std::size_t r = 0; r < preview.rows.size(); ++r)
        for (std::size_t c = 0; c < preview.rows[r].size(); ++c)
            table_->setItem(int(r), int(c),
                            new QTableWidgetItem(QString::fromStdU16String(preview.rows[r][c])));
    error_->setText(QString::fromStdU16String(preview.error));
    error_->setVisible(!preview.error.empty());
}

void DbPreviewTable::clearPreview()
{
    showPreview(DbPreview{});
}

void DbPreviewTable::applyTexts()
{
    title_->setText(LangText(50073));
}

void DbPreviewTable::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk

/*
 * Edits the LOGFONT embedded in a text record through three lists and an underline box. load()
 * turns the font into selected rows, and each handler reads the whole font, changes its own fields
 * and stores it again, so the other fields keep their values. Selecting a row in code raises the
 * same signal as a click, which is why the list handlers return early while loading.
 */
#include "properties/attrib/CDlgChildFont.h"

#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace tk {
namespace {

QTreeWidget* makeList(QWidget* parent, int id)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::number(id));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setColumnCount(1);
    return list;
}

// Selects the row whose text is `text`, or none.
void selectRowWithText(QTreeWidget& list, const QString& text)
{
    // The old selection goes first, so a text that no row has leaves the list with nothing
    // selected. If several rows share the text, the first one wins.
    list.clearSelection();
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (item->text(0) == text) {
            item->setSelected(true);
            list.scrollToItem(item);
            return;
        }
    }
}

// Answers -1 when nothing is selected, which the handlers meet when a selection is cleared.
int selectedRow(const QTreeWidget& list)
{
    const QList<QTreeWidgetItem*> items = list.selectedItems();
    return items.isEmpty() ? -1 : list.indexOfTopLevelItem(items.front());
}

} // namespace

CDlgChildFont::CDlgChildFont(TextAttributeRecord& record, QWidget* parent)
    : CAttribPage(parent), record_(record)
{
    faceLabel_ = make<QLabel>(30330);
    styleLabel_ = make<QLabel>(30331);
    sizeLabel_ = make<QLabel>(30332);
    faces_ = makeList(this, 1074);
    faces_->setHeaderLabels({QStringLiteral("字体名")});
    faces_->setColumnWidth(0, 150);
    faceEdit_ = make<QLineEdit>(1073);
    faceEdit_->setReadOnly(true);
    styles_ = makeList(this, 1076);
    // The four style rows are created blank and must exist before applyTexts() runs, since it
    // fills them in by index.
    for (int i = 0; i < 4; ++i)
        styles_->addTopLevelItem(new QTreeWidgetItem(styles_));
    sizes_ = makeList(this, 1082);
    sizes_->setHeaderLabels({QStringLiteral("字体大小")});
    for (int size : kSizes)
        sizes_->addTopLevelItem(new QTreeWidgetItem(sizes_, {QString::number(size)}));
    sizeEdit_ = make<QLineEdit>(1081);
    sizeEdit_->setEnabled(false);
    underline_ = make<QCheckBox>(1083);
    strikeOut_ = make<QCheckBox>(1077);
    // The face list is the system's families, filled here on the interface
    // thread (widgets belong to it).
    for (const QString& family : QFontDatabase::families())
        faces_->addTopLevelItem(new QTreeWidgetItem(faces_, {family}));

    connect(faces_, &QTreeWidget::itemSelectionChanged, this, &CDlgChildFont::faceChosen);
    connect(styles_, &QTreeWidget::itemSelectionChanged, this, &CDlgChildFont::styleChosen);
    connect(sizes_, &QTreeWidget::itemSelectionChanged, this, &CDlgChildFont::sizeChosen);
    // clicked is not raised by setChecked(), so this handler needs no loading() test, unlike those
    // of the lists.
    connect(underline_, &QCheckBox::clicked, this, [this](bool on) {
        LogFontW font = record_.getRecord<LogFontW>(TextAttributeRecord::LogFont);
        font.set(LogFontW::fUnderline, std::uint8_t(on ? 1 : 0));
        record_.setRecord(TextAttributeRecord::LogFont, font);
        emit recordEdited();
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(faceLabel_, 0, 0);
    grid->addWidget(styleLabel_, 0, 1);
    grid->addWidget(sizeLabel_, 0, 2);
    grid->addWidget(faceEdit_, 1, 0);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(faces_, 2, 0);
    grid->addWidget(styles_, 2, 1);
    grid->addWidget(sizes_, 2, 2);
    grid->addWidget(underline_, 3, 0);
    grid->addWidget(strikeOut_, 3, 1);
    applyTexts();
    reload();
}

void CDlgChildFont::applyTexts()
{
    faceLabel_->setText(LangText(30330));
    styleLabel_->setText(LangText(30331));
    sizeLabel_->setText(LangText(30332));
    underline_->setText(LangText(30333));
    strikeOut_->setText(LangText(30334));
    styles_->setHeaderLabels({LangText(30001)});
    // The order of the rows carries meaning: load() and styleChosen() treat rows 2 and 3 as italic
    // and rows 1 and 3 as bold. The text ids are therefore not in numeric order, and moving one
    // here would put a wrong name on a style.
    const int rowTexts[4] = {30002, 30004, 30003, 30005};
    for (int i = 0; i < 4; ++i)
        styles_->topLevelItem(i)->setText(0, LangText(rowTexts[i]));
}

void CDlgChildFont::load()
{
    const LogFontW font = record_.getRecord<LogFontW>(TextAttributeRecord::LogFont);
    const QString face = QString::fromStdU16String(font.get(LogFontW::FaceName));
    faceEdit_->setText(face);
    // A face that is not among the system's families still appears in the edit and stays in the
    // record; the list just has no selected row.
    selectRowWithText(*faces_, face);
    const QString size = QString::number(font.get(LogFontW::Height));
    sizeEdit_->setText(size);
    // The same holds for sizes: a height of 13 is shown in the edit but selects no row, because
    // kSizes goes from 12 to 14.
    selectRowWithText(*sizes_, size);
    underline_->setChecked(font.get(LogFontW::fUnderline) != 0);
    const bool italic = font.get(LogFontW::Italic) != 0;
    const bool plain = font.get(LogFontW::Weight) == kNormal;
    // Italic counts 2 and any weight other than 400 counts 1, so italic at weight 700 gives row 3.
    // An upright font of weight 500 shows as row 1 and keeps its 500 until a style is chosen.
    const int row = (italic ? 2 : 0) + (plain ? 0 : 1);
    styles_->clearSelection();
    styles_->topLevelItem(row)->setSelected(true);
}

void CDlgChildFont::faceChosen()
{
    const int row = selectedRow(*faces_);
    if (loading() || row < 0)
        return;
    LogFontW font = record_.getRecord<LogFontW>(TextAttributeRecord::LogFont);
    // The field keeps 31 units and a terminator.
    font.set(LogFontW::FaceName, faces_->topLevelItem(row)->text(0).left(31).toStdU16String());
    record_.setRecord(TextAttributeRecord::LogFont, font);
    faceEdit_->setText(faces_->topLevelItem(row)->text(0).left(31));
    emit recordEdited();
}

void CDlgChildFont::styleChosen()
{
    const int row = selectedRow(*styles_);
    if (loading() || row < 0)
        return;
    LogFontW font = record_.getRecord<LogFontW>(TextAttributeRecord::LogFont);
    // The reverse of the row sum in load(): row 2 gives italic with weight 400, row 1 gives
    // upright with weight 700.
    font.set(LogFontW::Italic, std::uint8_t(row >= 2 ? 1 : 0));
    font.set(LogFontW::Weight, row % 2 == 1 ? kBold : kNormal);
    record_.setRecord(TextAttributeRecord::LogFont, font);
    emit recordEdited();
}

void CDlgChildFont::sizeChosen()
{
    const int row = selectedRow(*sizes_);
    if (loading() || row < 0)
        return;
    LogFontW font = record_.getRecord<LogFontW>(TextAttributeRecord::LogFont);
    // The rows were added in the order of kSizes, so the row number is also the index: row 5
    // stores 14. Sorting the list would break this.
    font.set(LogFontW::Height, kSizes[std::size_t(row)]);
    record_.setRecord(TextAttributeRecord::LogFont, font);
    sizeEdit_->setText(QString::number(kSizes[std::size_t(row)]));
    emit recordEdited();
}

} // namespace tk

/*
 * Builds the page that picks a barcode's symbology and previews the result. The record holds the
 * choice: load() shows it in the combo box and chosen() writes the user's pick back. Both then run
 * showOptions() and refreshPreview(), which read the record and not the box, so the record must be
 * written first.
 */
#include "properties/attrib/CDlgCodeBarType.h"

#include "platform/component/barcode/SymbologyTable.h"
#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"
#include "properties/attrib/CDlgChildSymbolCode128.h"
#include "properties/attrib/CDlgChildSymbolQr.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tk {

CDlgCodeBarType::CDlgCodeBarType(BarcodeAttributeRecord& record,
                                 std::function<std::u16string()> content, QWidget* parent)
    : CAttribPage(parent), record_(record), content_(std::move(content))
{
    symbologyLabel_ = make<QLabel>(30907);
    box_ = make<QComboBox>(1099);
    // The offered rows, in the table's order, each with its stored number.
    for (const barcode::SymbologyEntry& e : barcode::symbologyTable())
        if (barcode::isOffered(e))
            box_->addItem(QString::fromStdU16String(barcode::displayName(e)), e.id);
    options_ = make<QGroupBox>(1153);
    auto* optionsLayout = new QVBoxLayout(options_);
    qr_ = new CDlgChildSymbolQr(options_);
    qr_->setObjectName(QStringLiteral("427"));
    code128_ = new CDlgChildSymbolCode128(record_, options_);
    code128_->setObjectName(QStringLiteral("101"));
    optionsLayout->addWidget(qr_);
    optionsLayout->addWidget(code128_);
    preview_ = make<QLabel>(0);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setMinimumSize(240, 100);
    preview_->setAlignment(Qt::AlignCenter);
    error_ = make<QLabel>(0);
    error_->setObjectName(QStringLiteral("encodeError"));
    error_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(symbologyLabel_);
    layout->addWidget(box_);
    layout->addWidget(options_);
    layout->addWidget(preview_, 1);
    layout->addWidget(error_);
    // Connected after the rows are in: the first addItem on an empty box moves the index from -1
    // to 0, and chosen() could then write that row's id into the record.
    connect(box_, &QComboBox::currentIndexChanged, this, &CDlgCodeBarType::chosen);
    // Slots run in the order of connection, so the preview is redrawn before this page passes
    // recordEdited on.
    connect(code128_, &CAttribPage::recordEdited, this, &CDlgCodeBarType::refreshPreview);
    connect(code128_, &CAttribPage::recordEdited, this, &CAttribPage::recordEdited);
    applyTexts();
    reload();
}

void CDlgCodeBarType::applyTexts()
{
    symbologyLabel_->setText(LangText(30907));
    options_->setTitle(LangText(30912));
}

void CDlgCodeBarType::load()
{
    const int code = record_.get(BarcodeAttributeRecord::symbology);
    // An id no offered row has (UPC-E among them) selects nothing.
    box_->setCurrentIndex(box_->findData(code));
    // Called directly, since chosen() ignores index -1 and returns while loading() holds.
    showOptions();
    refreshPreview();
}

void CDlgCodeBarType::chosen(int index)
{
    if (loading() || index < 0)
        return;
    record_.set(BarcodeAttributeRecord::symbology, box_->itemData(index).toInt());
    showOptions();
    refreshPreview();
    emit recordEdited();
}

void CDlgCodeBarType::showOptions()
{
    // 58 shows the QR page and 20 the Code 128 page; with another number both stay hidden.
    const int code = record_.get(BarcodeAttributeRecord::symbology);
    qr_->setVisible(code == kQrCode);
    code128_->setVisible(code == kCode128);
}

void CDlgCodeBarType::refreshPreview()
{
    // Calling an empty std::function throws, so a missing callback counts as empty content.
    last_ = renderBarcodePreview(record_, content_ ? content_() : std::u16string());
    if (last_.image.isNull())
        preview_->clear();
    else
        preview_->setPixmap(
            QPixmap::fromImage(last_.image)
                .scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Set on each pass, so an old message goes away once the error is empty.
    error_->setText(last_.error);
}

} // namespace tk

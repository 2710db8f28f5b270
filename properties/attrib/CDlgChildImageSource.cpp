/*
 * Builds the controls for a picture's source and size, fills them from the picture manager and
 * writes the user's changes back to it. The source kind and file path live in the manager's source
 * block; the size mode, width and height live in its attribute record. load fills the page,
 * showKind and enableBySizeMode adapt the controls without touching the data, and the edit
 * handlers store a change before they emit recordEdited. The page holds a reference to the
 * manager, which must outlive it.
 */
#include "properties/attrib/CDlgChildImageSource.h"

#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "app/controls/EditFilter.h"
#include "app/controls/SpinValue.h"
#include "model/components/PictureManager.h"
#include "platform/language/Language.h"
#include "properties/attrib/AttribServices.h"
#include "properties/attrib/PictureImport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tk {

CDlgChildImageSource::CDlgChildImageSource(CPictureManager& manager, QWidget* parent)
    : CAttribPage(parent), manager_(manager)
{
    typeLabel_ = make<QLabel>(0);
    type_ = make<QComboBox>(1030);
    // Three empty entries stand for kinds 0 to 2. They must exist before applyTexts runs, since
    // setItemText does nothing for an index without an entry.
    for (int i = 0; i < 3; ++i)
        type_->addItem(QString());
    fromGroup_ = make<QGroupBox>(1139);
    // Both buttons are children of the group box, so hiding the group in showKind hides them as
    // well.
    fileButton_ = new QPushButton(fromGroup_);
    fileButton_->setObjectName(QStringLiteral("1128"));
    scanButton_ = new QPushButton(fromGroup_);
    scanButton_->setObjectName(QStringLiteral("1129"));
    scanButton_->setEnabled(false); // no scanner is driven
    auto* fromLayout = new QHBoxLayout(fromGroup_);
    fromLayout->addWidget(fileButton_);
    fromLayout->addWidget(scanButton_);
    fileEdit_ = make<QLineEdit>(1126);
    fileEdit_->setReadOnly(true);
    chooseButton_ = make<QPushButton>(1127);
    sourceBox_ = make<QComboBox>(1109);
    sourceBox_->addItem(QString());
    sourceBox_->addItem(QString());
    // No database binding is edited here yet: the field box and the
    // database button are shown for the kind but cannot be used.
    fieldBox_ = make<QComboBox>(1031);
    fieldBox_->setEnabled(false);
    dbButton_ = make<QPushButton>(1134);
    dbButton_->setEnabled(false);
    sizeLabel_ = make<QLabel>(0);
    modes_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // Ids run on from kOwnSizeId, so 1135, 1136 and 1137 stand for the stored modes 0, 1 and
        // 2.
        modeRadios_[i] = make<QRadioButton>(kOwnSizeId + i);
        modes_->addButton(modeRadios_[i], kOwnSizeId + i);
    }
    lock_ = make<QCheckBox>(1152);
    widthLabel_ = make<QLabel>(0);
    heightLabel_ = make<QLabel>(0);
    width_ = makeSpin(kWidthId, int(InputMode::UnsignedDecimal));
    height_ = makeSpin(kHeightId, int(InputMode::UnsignedDecimal));

    auto* grid = new QGridLayout(this);
    grid->addWidget(typeLabel_, 0, 0);
    grid->addWidget(type_, 0, 1, 1, 2);
    grid->addWidget(fromGroup_, 1, 0, 1, 3);
    grid->addWidget(fileEdit_, 2, 0, 1, 2);
    grid->addWidget(chooseButton_, 2, 2);
    grid->addWidget(sourceBox_, 3, 0);
    grid->addWidget(fieldBox_, 3, 1);
    grid->addWidget(dbButton_, 3, 2);
    grid->addWidget(sizeLabel_, 4, 0, 1, 3);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(modeRadios_[i], 5, i);
    grid->addWidget(lock_, 6, 0);
    grid->addWidget(widthLabel_, 7, 0);
    grid->addWidget(width_, 7, 1);
    grid->addWidget(heightLabel_, 8, 0);
    grid->addWidget(height_, 8, 1);
    grid->setRowStretch(9, 1);

    // Connected after the entries are added: the first entry put into an empty combo box becomes
    // current and emits currentIndexChanged, which could store kind 0 before the page is loaded.
    connect(type_, &QComboBox::currentIndexChanged, this, &CDlgChildImageSource::kindChosen);
    // A change here affects which controls are visible and stores nothing.
    connect(sourceBox_, &QComboBox::currentIndexChanged, this,
            [this] { showKind(type_->currentIndex()); });
    connect(modes_, &QButtonGroup::idClicked, this, &CDlgChildImageSource::modeChosen);
    // The file button starts in the pic folder and skips the path step of loadFile; the choose
    // button names no folder and has the path stored.
    connect(fileButton_, &QPushButton::clicked, this, [this] { loadFile(pictureFolder(), false); });
    connect(chooseButton_, &QPushButton::clicked, this, [this] { loadFile(QString(), true); });
    applyTexts();
    reload();
}

// Built from the executable's directory, so the working directory has no influence. The path is
// returned without a check that the folder exists.
QString CDlgChildImageSource::pictureFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pic"));
}

// Entry texts are replaced in place, so the current choices survive a change of language.
void CDlgChildImageSource::applyTexts()
{
    typeLabel_->setText(LangText(32190));
    type_->setItemText(0, LangText(32209));
    type_->setItemText(1, LangText(32210));
    type_->setItemText(2, LangText(32211));
    sourceBox_->setItemText(0, LangText(32212));
    sourceBox_->setItemText(1, LangText(32213));
    fromGroup_->setTitle(LangText(32191));
    fileButton_->setText(QStringLiteral("文件(&F)"));
    scanButton_->setText(LangText(32192));
    chooseButton_->setText(QStringLiteral("选择图片(&S)"));
    dbButton_->setText(LangText(32193));
    sizeLabel_->setText(LangText(32194));
    modeRadios_[0]->setText(LangText(32195));
    modeRadios_[1]->setText(LangText(32196));
    modeRadios_[2]->setText(LangText(32197));
    lock_->setText(LangText(32198));
    widthLabel_->setText(LangText(32199));
    heightLabel_->setText(LangText(32200));
    for (CSpinEditEx* spin : {width_, height_}) {
        spin->unitLabel()->setText(LangText(30006));
        spin->RecalcLayout();
    }
}

void CDlgChildImageSource::load()
{
    const PictureSource& src = manager_.source();
    const int kind = src.block.get(PictureSourceBlock::SourceKind);
    // A kind outside 0 to 2 selects no entry instead of passing for a known one.
    type_->setCurrentIndex(kind >= 0 && kind < 3 ? kind : -1);
    // Called directly because kindChosen returns early while loading, and an unchanged index sends
    // no signal at all.
    showKind(kind);
    fileEdit_->setText(QString::fromStdU16String(src.block.get(PictureSourceBlock::FilePath)));
    const PictureAttributeRecord& rec = manager_.record();
    const int mode = rec.get(PictureAttributeRecord::ScaleMode);
    checkOnly(*modes_, kOwnSizeId + mode);
    enableBySizeMode(mode);
    width_->SetText(
        QString::fromStdU16String(FormatSpinFloat(rec.get(PictureAttributeRecord::Width), 2)));
    height_->SetText(
        QString::fromStdU16String(FormatSpinFloat(rec.get(PictureAttributeRecord::Height), 2)));
}

// The loading check keeps load from writing back what it has just read. A negative index means no
// entry is selected, so it is not stored as a kind.
void CDlgChildImageSource::kindChosen(int kind)
{
    if (loading() || kind < 0)
        return;
    manager_.source().block.set(PictureSourceBlock::SourceKind, kind);
    showKind(kind);
    emit recordEdited();
}

// Kind 0 shows the file and scan group, kind 1 the path and choose button, kind 2 the source box.
// With kind 2 the field box and database button also appear while the source box is on its first
// entry. Any other kind hides them all.
void CDlgChildImageSource::showKind(int kind)
{
    fromGroup_->setVisible(kind == 0);
    fileEdit_->setVisible(kind == 1);
    chooseButton_->setVisible(kind == 1);
    sourceBox_->setVisible(kind == 2);
    const bool database = kind == 2 && sourceBox_->currentIndex() == 0;
    fieldBox_->setVisible(database);
    dbButton_->setVisible(database);
}

// Turns the button id back into the mode: 1137 - 1135 stores 2, which opens both width and height.
void CDlgChildImageSource::modeChosen(int id)
{
    const int mode = id - kOwnSizeId;
    manager_.record().set(PictureAttributeRecord::ScaleMode, mode);
    enableBySizeMode(mode);
    emit recordEdited();
}

// A mode outside 0 to 2 disables all three controls, just as own size does.
void CDlgChildImageSource::enableBySizeMode(int mode)
{
    // Own size: the picture decides both; proportional: the width decides
    // and the height follows; fit: both are the box's.
    width_->Enable(mode == 1 || mode == 2);
    height_->Enable(mode == 2);
    lock_->setEnabled(mode == 1);
}

// An id that is neither width nor height returns before the signal, so it does not report an edit.
void CDlgChildImageSource::spinChanged(int id)
{
    PictureAttributeRecord& rec = manager_.record();
    if (id == kWidthId)
        rec.set(PictureAttributeRecord::Width, width_->GetFloatValue(2));
    else if (id == kHeightId)
        rec.set(PictureAttributeRecord::Height, height_->GetFloatValue(2));
    else
        return;
    emit recordEdited();
}

// An empty path means nothing was chosen and ends the call without a message or a change.
void CDlgChildImageSource::loadFile(const QString& folder, bool linked)
{
    const QString path = attrib::choosePicture(this, folder);
    if (path.isEmpty())
        return;
    // The import works on a copy, so a failed one leaves the manager's source as it was.
    PictureSource updated = manager_.source();
    const PictureImportResult result = importPictureFile(path, updated);
    if (!result.ok) {
        attrib::warn(this, result.message);
        return;
    }
    if (linked) {
        // Stored after the import has succeeded, then read back so that the edit shows what the
        // block really holds.
        updated.block.set(PictureSourceBlock::FilePath, path.toStdU16String());
        fileEdit_->setText(
            QString::fromStdU16String(updated.block.get(PictureSourceBlock::FilePath)));
    }
    // The whole source is replaced before the signal, so its receivers find the new picture in the
    // manager.
    manager_.source() = std::move(updated);
    emit recordEdited();
}

} // namespace tk

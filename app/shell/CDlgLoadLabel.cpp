#include "app/shell/CDlgLoadLabel.h"

#include "app/shell/FolderListing.h"
#include "app/shell/LabelPreview.h"
#include "editor/files/LabelFileIo.h"
#include "platform/language/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace tk::shell {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;
const QSize kThumb(128, 96);

// The places: my labels, the system labels, then the disks.
constexpr int kMyLabelsRow = 0;
constexpr int kSystemLabelsRow = 1;

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The preview fitted into a thumbnail on white, centred.
QIcon thumbnail(const QImage& preview)
{
    QPixmap canvas(kThumb);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    const QImage fitted = preview.scaled(kThumb, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((kThumb.width() - fitted.width()) / 2, (kThumb.height() - fitted.height()) / 2,
                fitted);
    p.setPen(Qt::gray);
    p.drawRect(canvas.rect().adjusted(0, 0, -1, -1));
    return QIcon(canvas);
}

bool byName(const FolderEntry& a, const FolderEntry& b)
{
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
}

} // namespace

QString DefaultTemplateFolder()
{
    return withSeparator(QCoreApplication::applicationDirPath()) + QStringLiteral("Template/");
}

bool CDlgLoadLabel::IsOfferedLabelFile(const QString& extension)
{
    for (const char* e : {".zrx", ".zrf", ".zrt"}) {
        if (extension.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

CDlgLoadLabel::CDlgLoadLabel(QWidget* parent, const QString& startFolder,
                             const QString& templateFolder)
    : QDialog(parent)
{
    start_ = startFolder;
    if (start_.isEmpty()) {
        start_ = GetSpecialFolderPath(CSIDL_PERSONAL);
        if (!QFileInfo(start_).isDir())
            start_ = QDir::homePath();
    }
    start_ = withSeparator(start_);
    templates_ = withSeparator(templateFolder.isEmpty() ? DefaultTemplateFolder() : templateFolder);

    placesLabel_ = new QLabel(this);
    places_ = new QListWidget(this);
    places_->setObjectName(QStringLiteral("places"));
    places_->setMaximumWidth(220);
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("folder"));
    path_->setReadOnly(true);
    up_ = new QPushButton(this);
    up_->setObjectName(QStringLiteral("up"));
    up_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    entries_ = new QListWidget(this);
    entries_->setObjectName(QStringLiteral("entries"));
    entries_->setViewMode(QListView::IconMode);
    entries_->setIconSize(kThumb);
    entries_->setResizeMode(QListView::Adjust);
    entries_->setMovement(QListView::Static);
    entries_->setWordWrap(true);
    entries_->setGridSize(QSize(kThumb.width() + 24, kThumb.height() + 40));
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("2"));

    auto* left = new QVBoxLayout;
    left->addWidget(placesLabel_);
    left->addWidget(places_);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_);
    pathRow->addWidget(up_);
    auto* right = new QVBoxLayout;
    right->addLayout(pathRow);
    right->addWidget(entries_);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    resize(820, 560);

    // A place opens with a click, or with Enter after moving to it by key.
    const auto openPlace = [this](QListWidgetItem* item) {
        showFolder(item->data(kPathRole).toString());
    };
    connect(places_, &QListWidget::itemClicked, this, openPlace);
    connect(places_, &QListWidget::itemActivated, this, openPlace);
    connect(entries_, &QListWidget::itemActivated, this, &CDlgLoadLabel::activate);
    connect(entries_, &QListWidget::itemSelectionChanged, this, &CDlgLoadLabel::updateButtons);
    connect(up_, &QPushButton::clicked, this, [this] {
        QDir dir(folder_);
        if (dir.cdUp())
            showFolder(dir.absolutePath());
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        const QList<QListWidgetItem*> selected = entries_->selectedItems();
        if (!selected.isEmpty())
            activate(selected.front());
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    fillPlaces();
    applyTexts();
    showFolder(start_);
}

void CDlgLoadLabel::fillPlaces()
{
    places_->clear();
    const auto addPlace = [this](const QString& path, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, QString(), places_);
        item->setData(kPathRole, withSeparator(path));
    };
    addPlace(start_, style()->standardIcon(QStyle::SP_DirHomeIcon));
    addPlace(templates_, style()->standardIcon(QStyle::SP_DirIcon));
    FolderEntryList drives;
    ListLogicalDrives(drives);
    for (const FolderEntry& d : drives)
        addPlace(d.fullPath, d.icon);
}

void CDlgLoadLabel::applyTexts()
{
    setWindowTitle(LangText(46103));
    placesLabel_->setText(LangText(46114));
    up_->setText(LangText(46113));
    ok_->setText(LangText(10010));
    cancel_->setText(LangText(10012));
    places_->item(kMyLabelsRow)->setText(LangText(46111));
    places_->item(kSystemLabelsRow)->setText(LangText(46112));
    // A disk is captioned as its listing captions it.
    for (int i = kSystemLabelsRow + 1; i < places_->count(); ++i) {
        QListWidgetItem* item = places_->item(i);
        item->setText(LangText(45010) + item->data(kPathRole).toString());
    }
}

void CDlgLoadLabel::showFolder(const QString& folder)
{
    folder_ = withSeparator(QDir::cleanPath(folder));
    path_->setText(QDir::toNativeSeparators(folder_));
    up_->setEnabled(!QDir(folder_).isRoot());

    FolderEntryList listed;
    ScanDirectory(folder_, QString(), listed);
    std::vector<FolderEntry> folders;
    std::vector<FolderEntry> files;
    for (FolderEntry& e : listed) {
        if (e.name.startsWith(u'.'))
            continue;
        if (e.isFolder)
            folders.push_back(std::move(e));
        else if (IsOfferedLabelFile(e.extension))
            files.push_back(std::move(e));
    }
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);

    entries_->clear();
    for (const FolderEntry& e : folders) {
        auto* item = new QListWidgetItem(e.icon, e.name, entries_);
        item->setData(kPathRole, e.fullPath);
        item->setData(kFolderRole, true);
    }
    for (const FolderEntry& e : files) {
        const QImage preview = ReadLabelFilePreview(e.fullPath);
        auto* item =
            new QListWidgetItem(preview.isNull() ? e.icon : thumbnail(preview), e.title, entries_);
        item->setToolTip(e.name);
        item->setData(kPathRole, e.fullPath);
        item->setData(kFolderRole, false);
    }
    updateButtons();
}

void CDlgLoadLabel::activate(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(kPathRole).toString();
    if (item->data(kFolderRole).toBool()) {
        showFolder(path);
        return;
    }
    chosen_ = path;
    template_ = files::IsTemplateForm(files::LabelFileFormOf(path));
    accept();
}

void CDlgLoadLabel::updateButtons()
{
    ok_->setEnabled(!entries_->selectedItems().isEmpty());
}

void CDlgLoadLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

} // namespace tk::shell

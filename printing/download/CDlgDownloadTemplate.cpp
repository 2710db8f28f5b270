#include "printing/download/CDlgDownloadTemplate.h"

#include "platform/language/Language.h"
#include "printing/download/DialogPrompts.h"
#include "printing/print/PortPageTabs.h"
#include "printing/print/PrinterLinkHub.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace tk {

namespace {

// The bar starts at 0 and moves to 10 once the wait has lasted this long; it
// stands there until the answer, the time-out or a failure fills it.
constexpr int kWaitingStepMs = 100;
constexpr int kWaitingPosition = 10;

} // namespace

CDlgDownloadTemplate::CDlgDownloadTemplate(DownloadTemplateSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), block_(PrintSettingsBlock::withDefaults()),
      hub_(std::make_unique<PrinterLinkHub>(setup_.port))
{
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("1024"));
    choose_ = new QPushButton(this);
    choose_->setObjectName(QStringLiteral("1157"));
    download_ = new QPushButton(this);
    download_->setObjectName(QStringLiteral("1212"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("1211"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    tabs_ = new PortPageTabs(
        1213, &block_, setup_.printers, setup_.serialPorts, [this](const QString& t) { tell(t); },
        this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(file_, 0, 0);
    grid->addWidget(choose_, 0, 1);
    grid->addWidget(tabs_, 1, 0, 1, 2);
    grid->addWidget(progress_, 2, 0);
    grid->addWidget(download_, 2, 1);
    grid->setColumnStretch(0, 1);

    waitingStep_.setSingleShot(true);
    waitingStep_.setInterval(kWaitingStepMs);
    connect(&waitingStep_, &QTimer::timeout, this,
            [this] { progress_->setValue(kWaitingPosition); });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &CDlgDownloadTemplate::timedOut);
    connect(choose_, &QPushButton::clicked, this, &CDlgDownloadTemplate::chooseFile);
    connect(download_, &QPushButton::clicked, this, &CDlgDownloadTemplate::startDownload);
    applyTexts();
}

CDlgDownloadTemplate::~CDlgDownloadTemplate() = default;

QString CDlgDownloadTemplate::FileFilter()
{
    return LangText(47004) + QStringLiteral(" (*.[fF][rR][mM])");
}

void CDlgDownloadTemplate::applyTexts()
{
    setWindowTitle(LangText(47001));
    choose_->setText(LangText(47002));
    download_->setText(LangText(47003));
}

void CDlgDownloadTemplate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

void CDlgDownloadTemplate::tell(const QString& text)
{
    ShowPageMessage(setup_.showMessage, this, text);
}

void CDlgDownloadTemplate::chooseFile()
{
    const QString path = PickFileFor(setup_.pickFile, this, FileFilter());
    if (!path.isEmpty())
        file_->setText(path);
}

void CDlgDownloadTemplate::startDownload()
{
    if (waiting_)
        return;
    QFile file(file_->text());
    if (file_->text().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        tell(LangText(47005));
        return;
    }
    // One byte past the limit tells an oversized file, whatever size() says.
    const QByteArray bytes = file.read(kMaxTemplateBytes + 1);
    if (bytes.size() > kMaxTemplateBytes || file.size() > kMaxTemplateBytes) {
        tell(LangText(47006));
        return;
    }
    const std::int32_t link = hub_->open(block_);
    if (link <= 0) {
        tell(LangText(47008));
        return;
    }
    if (!listening_.count(link)) {
        hub_->subscribeFrames(link, this, [this](const LinkEvent& e) { onFrame(e); });
        listening_.insert(link);
    }
    waiting_ = true;
    download_->setEnabled(false);
    progress_->setValue(0);
    waitingStep_.start();
    deadline_.start(setup_.timeoutMs);
    if (!setup_.port.sendBuffer ||
        setup_.port.sendBuffer(link, 0, bytes.constData(), std::int32_t(bytes.size())) != 0) {
        stopWaiting();
        tell(LangText(47008));
    }
}

void CDlgDownloadTemplate::onFrame(const LinkEvent& event)
{
    if (event.code != JQX_CODE_DATA)
        return;
    answered(event.data == QByteArrayLiteral("OK"));
}

void CDlgDownloadTemplate::answered(bool ok)
{
    stopWaiting();
    tell(LangText(ok ? 47007 : 47008));
}

void CDlgDownloadTemplate::timedOut()
{
    if (!waiting_)
        return;
    stopWaiting();
    tell(LangText(47009));
}

void CDlgDownloadTemplate::stopWaiting()
{
    waitingStep_.stop();
    deadline_.stop();
    if (waiting_)
        progress_->setValue(100);
    waiting_ = false;
    download_->setEnabled(true);
}

void CDlgDownloadTemplate::done(int result)
{
    waitingStep_.stop();
    deadline_.stop();
    waiting_ = false;
    QDialog::done(result);
}

int RunDownloadTemplateForViews(std::size_t viewCount, const DownloadTemplateSetup& setup,
                                QWidget* parent,
                                const std::function<void(CDlgDownloadTemplate&)>& opened)
{
    int runs = 0;
    for (std::size_t i = 0; i < viewCount; ++i) {
        CDlgDownloadTemplate dialog(setup, parent);
        if (opened)
            QTimer::singleShot(0, &dialog, [&dialog, &opened] { opened(dialog); });
        dialog.exec();
        ++runs;
    }
    return runs;
}

} // namespace tk

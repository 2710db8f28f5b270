#include "printing/firmware/CDlgPrinterAppUpdate.h"

#include "platform/language/Language.h"
#include "printing/download/DialogPrompts.h"
#include "printing/firmware/CDlgUpdatePassword.h"
#include "printing/firmware/UpdatePassword.h"
#include "printing/firmware/UpdateServerClient.h"
#include "printing/print/CDlgChildUsbPrint.h"
#include "printing/print/ConnectedPrinters.h"
#include "printing/print/PortPageTabs.h"
#include "printing/print/PrinterLinkHub.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace tk {

namespace {

constexpr std::int32_t kCmdVersion = 0x80;
constexpr std::int32_t kCmdRunState = 0x138;
constexpr std::int32_t kCmdRestartToBoot = 0x139;
constexpr std::int32_t kCmdInterface = 0x10A;
constexpr std::uint32_t kCodeDownload = JQX_CODE_DOWNLOAD;
constexpr qint64 kMaxPasswordTextBytes = 100;
constexpr int kMaxDots = 6;

// A status word of all ones: the library lost the link.
bool linkLost(const LinkEvent& e)
{
    return e.code == JQX_CODE_STATUS && e.data.size() >= 4 &&
           e.data.left(4) == QByteArray(4, char(0xFF));
}

} // namespace

CDlgPrinterAppUpdate::CDlgPrinterAppUpdate(PrinterAppUpdateSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), block_(PrintSettingsBlock::withDefaults()),
      hub_(std::make_unique<PrinterLinkHub>(setup_.port)),
      server_(std::make_unique<firmware::UpdateServerClient>(setup_.settings))
{
    if (setup_.ssl)
        server_->setSslConfiguration(*setup_.ssl);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("1266"));
    online_ = new QRadioButton(this);
    online_->setObjectName(QStringLiteral("1017"));
    online_->setChecked(true);
    local_ = new QRadioButton(this);
    local_->setObjectName(QStringLiteral("1016"));
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("1215"));
    choose_ = new QPushButton(this);
    choose_->setObjectName(QStringLiteral("1157"));
    update_ = new QPushButton(this);
    update_->setObjectName(QStringLiteral("1214"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("1216"));
    tabs_ = new PortPageTabs(
        1213, &block_, setup_.printers, setup_.serialPorts, [this](const QString& t) { tell(t); },
        this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(online_, 0, 1);
    grid->addWidget(local_, 1, 1);
    grid->addWidget(file_, 2, 0, 1, 2);
    grid->addWidget(choose_, 2, 2);
    grid->addWidget(tabs_, 3, 0, 1, 3);
    grid->addWidget(status_, 4, 0, 1, 2);
    grid->addWidget(update_, 4, 2);
    grid->setColumnStretch(1, 1);

    restartTimer_.setSingleShot(true);
    connect(&restartTimer_, &QTimer::timeout, this, &CDlgPrinterAppUpdate::restartPoll);
    connect(&dotsTimer_, &QTimer::timeout, this, &CDlgPrinterAppUpdate::showDots);
    connect(choose_, &QPushButton::clicked, this, &CDlgPrinterAppUpdate::chooseFile);
    connect(update_, &QPushButton::clicked, this, &CDlgPrinterAppUpdate::startUpdate);
    applyTexts();
}

CDlgPrinterAppUpdate::~CDlgPrinterAppUpdate()
{
    hub_->unsubscribe(this);
    firmware::Wipe(updateFile_);
}

QString CDlgPrinterAppUpdate::FileFilter()
{
    return LangText(47052) + QStringLiteral(" (*.[jJ][qQ][xX])");
}

void CDlgPrinterAppUpdate::applyTexts()
{
    setWindowTitle(LangText(47020));
    label_->setText(LangText(10195));
    online_->setText(LangText(10196));
    local_->setText(LangText(10197));
    choose_->setText(LangText(10198));
    update_->setText(LangText(10199));
}

void CDlgPrinterAppUpdate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

void CDlgPrinterAppUpdate::tell(const QString& text)
{
    ShowPageMessage(setup_.showMessage, this, text);
}

bool CDlgPrinterAppUpdate::askYes(const QString& text)
{
    if (setup_.ask)
        return setup_.ask(text);
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void CDlgPrinterAppUpdate::setStatus(int textId)
{
    dotsTimer_.stop();
    status_->setText(LangText(textId));
}

void CDlgPrinterAppUpdate::startDots(int textId)
{
    dotsText_ = textId;
    dots_ = 0;
    showDots();
    dotsTimer_.start(setup_.dotsMs);
}

void CDlgPrinterAppUpdate::showDots()
{
    status_->setText(LangText(dotsText_) + QString(dots_, '.'));
    dots_ = (dots_ + 1) % (kMaxDots + 1);
}

void CDlgPrinterAppUpdate::chooseFile()
{
    const QString path = PickFileFor(setup_.pickFile, this, FileFilter());
    if (!path.isEmpty())
        file_->setText(path);
}

void CDlgPrinterAppUpdate::startUpdate()
{
    if (step_ != Step::Idle)
        return;
    restarted_ = false;
    printer_.reset();
    if (!online_->isChecked()) {
        afterPassword();
        return;
    }
    const QUrl url = setup_.settings.passwordUrl();
    if (url.isEmpty() || setup_.settings.serverBase.isEmpty()) {
        tell(LangText(47056));
        return;
    }
    step_ = Step::FetchingPassword;
    update_->setEnabled(false);
    server_->fetch(url, kMaxPasswordTextBytes, [this](firmware::FetchError error, QByteArray text) {
        step_ = Step::Idle;
        update_->setEnabled(true);
        if (error != firmware::FetchError::None) {
            tell(LangText(47055));
            return;
        }
        const bool ok =
            setup_.askPassword
                ? setup_.askPassword(this, text)
                : CDlgUpdatePassword(text, setup_.showMessage, this).exec() == QDialog::Accepted;
        firmware::Wipe(text);
        if (ok)
            afterPassword();
    });
}

void CDlgPrinterAppUpdate::afterPassword()
{
    if (local_->isChecked() && file_->text().isEmpty()) {
        tell(LangText(47024));
        return;
    }
    // A local file that cannot be an update file is refused before
    // anything reaches the printer.
    if (local_->isChecked()) {
        if (const int refused = firmware::LoadLocalUpdateFile(file_->text(), &updateFile_)) {
            tell(LangText(refused));
            return;
        }
    }
    if (!askYes(LangText(47025))) {
        firmware::Wipe(updateFile_);
        return;
    }
    tell(LangText(47026));
    setStatus(47027);
    if (!connectPrinter()) {
        endFlow();
        setStatus(47030);
        return;
    }
    setStatus(47031);
    update_->setEnabled(false);
    send(kCmdVersion, Step::ReadingVersion);
}

bool CDlgPrinterAppUpdate::connectPrinter()
{
    if (block_.get(PrintSettingsBlock::PortKind) == PortUsb) {
        const std::size_t n = setup_.printers ? setup_.printers->entries().size() : 0;
        if (n != 1) {
            tell(LangText(n == 0 ? 47028 : 47029));
            return false;
        }
        block_.set(PrintSettingsBlock::UsbDevicePath,
                   setup_.printers->entries().front().devicePath);
    }
    link_ = hub_->open(block_);
    if (link_ <= 0)
        return false;
    hub_->unsubscribe(this);
    hub_->subscribeFrames(link_, this, [this](const LinkEvent& e) { onFrame(e); });
    if (block_.get(PrintSettingsBlock::PortKind) == PortSerial && setup_.port.sendCmd)
        setup_.port.sendCmd(link_, 0, kCmdInterface, "", 0);
    return true;
}

void CDlgPrinterAppUpdate::listenForReply()
{
    request_ = hub_->newRequestId();
    hub_->subscribeRequest(link_, request_, this, [this, id = request_](const LinkEvent& e) {
        if (id == request_)
            onReply(e);
    });
}

void CDlgPrinterAppUpdate::send(std::int32_t code, Step next)
{
    step_ = next;
    listenForReply();
    if (!setup_.port.sendCmd || setup_.port.sendCmd(link_, request_, code, "", 1) != 0)
        fail(47057);
}

void CDlgPrinterAppUpdate::onReply(const LinkEvent& event)
{
    switch (step_) {
    case Step::ReadingVersion:
        versionRead(event);
        break;
    case Step::ReadingState:
    case Step::Restarting:
        stateRead(event);
        break;
    case Step::Downloading:
        downloadReply(event);
        break;
    default:
        break;
    }
}

void CDlgPrinterAppUpdate::onFrame(const LinkEvent& event)
{
    if (!linkLost(event))
        return;
    if (step_ == Step::Downloading)
        finished(47048);
    else if (step_ == Step::ReadingVersion || step_ == Step::ReadingState)
        fail(47030, true);
}

void CDlgPrinterAppUpdate::versionRead(const LinkEvent& event)
{
    if (event.timeoutMs > 0) {
        fail(47021);
        return;
    }
    printer_ = firmware::ParseVersionReply(event.data);
    if (!printer_) {
        fail(47057);
        return;
    }
    setStatus(47032);
    if (local_->isChecked()) {
        fileReady(std::move(updateFile_));
        return;
    }
    const auto url = firmware::FirmwareUrl(setup_.settings.serverBase, *printer_);
    if (!url) {
        fail(47038);
        return;
    }
    step_ = Step::FetchingFile;
    server_->fetch(*url, firmware::kMaxUpdateFileBytes,
                   [this](firmware::FetchError error, QByteArray body) {
                       if (error != firmware::FetchError::None) {
                           fail(47055);
                           return;
                       }
                       if (body.size() <= firmware::kHeaderBytes) {
                           fail(47035);
                           return;
                       }
                       fileReady(std::move(body));
                   });
}

void CDlgPrinterAppUpdate::fileReady(QByteArray file)
{
    const firmware::FileCheck check = firmware::CheckUpdateFile(file, *printer_);
    switch (check) {
    case firmware::FileCheck::Newer:
        break;
    case firmware::FileCheck::Older:
    case firmware::FileCheck::Same:
        if (!askYes(LangText(firmware::FileCheckTextId(check)))) {
            endFlow();
            return;
        }
        break;
    default:
        fail(firmware::FileCheckTextId(check));
        return;
    }
    updateFile_ = std::move(file);
    send(kCmdRunState, Step::ReadingState);
}

void CDlgPrinterAppUpdate::stateRead(const LinkEvent& event)
{
    const bool afterRestart = step_ == Step::Restarting;
    if (event.timeoutMs > 0) {
        if (afterRestart) {
            restartTimer_.start(setup_.restartPollMs); // still restarting: ask again
            return;
        }
        fail(47023);
        return;
    }
    if (event.data == QByteArrayLiteral("Boot")) {
        setStatus(47042);
        startDownload();
        return;
    }
    if (event.data == QByteArrayLiteral("App") && !restarted_) {
        restarted_ = true;
        setStatus(47041);
        step_ = Step::Restarting;
        request_ = hub_->newRequestId();
        if (!setup_.port.sendCmd ||
            setup_.port.sendCmd(link_, request_, kCmdRestartToBoot, "", 1) != 0) {
            fail(47048);
            return;
        }
        restartDeadline_ = QDeadlineTimer(qint64(setup_.settings.restartWaitSeconds) * 1000);
        startDots(47045);
        restartTimer_.start(setup_.restartPollMs);
        return;
    }
    // "App" once more after the restart, or an answer of neither kind.
    fail(47043);
}

void CDlgPrinterAppUpdate::restartPoll()
{
    if (step_ != Step::Restarting)
        return;
    if (restartDeadline_.hasExpired()) {
        finished(47049);
        return;
    }
    hub_->unsubscribe(this);
    hub_->leave(link_);
    if (!connectPrinter()) {
        restartTimer_.start(setup_.restartPollMs);
        return;
    }
    setStatus(47046);
    send(kCmdRunState, Step::Restarting);
}

void CDlgPrinterAppUpdate::startDownload()
{
    step_ = Step::Downloading;
    startDots(47044);
    listenForReply();
    const QByteArray body = updateFile_.mid(firmware::kHeaderBytes);
    if (!setup_.downloadEx ||
        setup_.downloadEx(link_, request_, "*.jqx", body.constData(), std::int32_t(body.size()),
                          std::int32_t(firmware::kMaxUpdateFileBytes), 0) != 0)
        finished(47048);
}

void CDlgPrinterAppUpdate::downloadReply(const LinkEvent& event)
{
    // The printer asks for each part with "NEXT"; the library reports the
    // finished download once more under its own code.
    if (event.code != kCodeDownload)
        return;
    if (event.timeoutMs > 0) {
        tell(LangText(47022));
        finished(47049);
        return;
    }
    if (event.data == QByteArrayLiteral("NEXT"))
        return;
    if (event.data == QByteArrayLiteral("OK"))
        finished(47047);
    else if (event.data == QByteArrayLiteral("error"))
        finished(47048);
    else
        finished(47050);
}

void CDlgPrinterAppUpdate::finished(int textId)
{
    endFlow();
    setStatus(textId);
    tell(LangText(textId));
}

void CDlgPrinterAppUpdate::fail(int textId, bool asStatus)
{
    endFlow();
    if (asStatus)
        setStatus(textId);
    else
        tell(LangText(textId));
}

void CDlgPrinterAppUpdate::endFlow()
{
    step_ = Step::Idle;
    request_ = 0;
    restartTimer_.stop();
    dotsTimer_.stop();
    server_->abort();
    firmware::Wipe(updateFile_);
    hub_->unsubscribe(this);
    if (link_ > 0)
        hub_->leave(link_);
    link_ = 0;
    update_->setEnabled(true);
}

void CDlgPrinterAppUpdate::reject()
{
    if (step_ == Step::Restarting || step_ == Step::Downloading) {
        tell(LangText(47058));
        return;
    }
    endFlow();
    QDialog::reject();
}

void CDlgPrinterAppUpdate::closeEvent(QCloseEvent* event)
{
    if (step_ == Step::Restarting || step_ == Step::Downloading) {
        event->ignore();
        tell(LangText(47058));
        return;
    }
    QDialog::closeEvent(event);
}

void RunPrinterAppUpdate(const PrinterAppUpdateSetup& setup, QWidget* parent)
{
    CDlgPrinterAppUpdate dialog(setup, parent);
    dialog.exec();
}

} // namespace tk

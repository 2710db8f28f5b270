#include "printing/print/CDlgChildComPrint.h"

#include "platform/language/Language.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace tk {

namespace {

constexpr char16_t kParities[] = {u'N', u'O', u'E', u'M', u'S'};
constexpr std::int32_t kBaudRates[] = {9600, 19200, 38400, 57600, 115200};

// The leading decimal digits of text from `from` (0 when none), capped so a
// long number cannot overflow.
std::int32_t leadingNumber(const QString& text, qsizetype from)
{
    std::int64_t v = 0;
    for (qsizetype i = from; i < text.size() && text[i].isDigit(); ++i)
        v = std::min<std::int64_t>(v * 10 + text[i].digitValue(), INT32_MAX);
    return std::int32_t(v);
}

} // namespace

CDlgChildComPrint::CDlgChildComPrint(PrintSettingsBlock* block, std::vector<std::int32_t> ports,
                                     QWidget* parent)
    : QWidget(parent), block_(block)
{
    portLabel_ = new QLabel(this);
    portLabel_->setObjectName(QStringLiteral("1207"));
    baudLabel_ = new QLabel(this);
    baudLabel_->setObjectName(QStringLiteral("1208"));
    parityLabel_ = new QLabel(this);
    parityLabel_->setObjectName(QStringLiteral("1209"));
    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("1030"));
    baud_ = new QComboBox(this);
    baud_->setObjectName(QStringLiteral("1031"));
    parity_ = new QComboBox(this);
    parity_->setObjectName(QStringLiteral("1032"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(portLabel_, 0, 0);
    grid->addWidget(port_, 0, 1);
    grid->addWidget(baudLabel_, 1, 0);
    grid->addWidget(baud_, 1, 1);
    grid->addWidget(parityLabel_, 2, 0);
    grid->addWidget(parity_, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    applyTexts();

    const QSignalBlocker a(port_), b(baud_), c(parity_);
    const std::int32_t port = block_->get(PrintSettingsBlock::SerialPort);
    if (std::find(ports.begin(), ports.end(), port) == ports.end())
        ports.push_back(port);
    std::sort(ports.begin(), ports.end());
    for (const std::int32_t n : ports)
        port_->addItem(PortText(n));
    port_->setCurrentIndex(port_->findText(PortText(port)));

    std::vector<std::int32_t> rates(std::begin(kBaudRates), std::end(kBaudRates));
    const std::int32_t rate = block_->get(PrintSettingsBlock::BaudRate);
    if (std::find(rates.begin(), rates.end(), rate) == rates.end()) {
        rates.push_back(rate);
        std::sort(rates.begin(), rates.end());
    }
    for (const std::int32_t r : rates)
        baud_->addItem(QString::number(r));
    baud_->setCurrentIndex(baud_->findText(QString::number(rate)));

    for (const char16_t p : kParities)
        parity_->addItem(QString(QChar(p)));
    const auto at = std::find(std::begin(kParities), std::end(kParities), block_->parity());
    parity_->setCurrentIndex(at == std::end(kParities) ? -1 : int(at - std::begin(kParities)));

    connect(port_, &QComboBox::activated, this, &CDlgChildComPrint::portChosen);
    connect(baud_, &QComboBox::activated, this, &CDlgChildComPrint::baudChosen);
    connect(parity_, &QComboBox::activated, this, &CDlgChildComPrint::parityChosen);
}

QString CDlgChildComPrint::DeviceName(std::int32_t n)
{
    if (n >= 1 && n <= 100)
        return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    if (n >= 101 && n <= 200)
        return QStringLiteral("/dev/ttyUSB%1").arg(n - 101);
    if (n >= 201 && n <= 300)
        return QStringLiteral("/dev/ttyACM%1").arg(n - 201);
    return {};
}

QString CDlgChildComPrint::PortText(std::int32_t n)
{
    const QString device = DeviceName(n);
    const QString com = QStringLiteral("COM%1").arg(n);
    return device.isEmpty() ? com : com + QStringLiteral(" (") + device + u')';
}

void CDlgChildComPrint::portChosen()
{
    const QString text = port_->currentText().left(20);
    if (text.size() >= 4 && text.startsWith(QStringLiteral("COM")))
        block_->set(PrintSettingsBlock::SerialPort, leadingNumber(text, 3));
}

void CDlgChildComPrint::baudChosen()
{
    block_->set(PrintSettingsBlock::BaudRate, leadingNumber(baud_->currentText(), 0));
}

void CDlgChildComPrint::parityChosen()
{
    const int i = parity_->currentIndex();
    block_->setParity(i >= 0 && i < int(std::size(kParities)) ? kParities[i] : u'N');
}

void CDlgChildComPrint::applyTexts()
{
    portLabel_->setText(LangText(10170));
    baudLabel_->setText(LangText(10171));
    parityLabel_->setText(LangText(10172));
}

void CDlgChildComPrint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk

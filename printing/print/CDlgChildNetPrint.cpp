#include "printing/print/CDlgChildNetPrint.h"

#include "app/controls/CEditEx.h"
#include "platform/language/Language.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <charconv>

namespace tk {

CDlgChildNetPrint::CDlgChildNetPrint(PrintSettingsBlock* block, PageMessage showMessage,
                                     QWidget* parent)
    : QWidget(parent), block_(block), showMessage_(std::move(showMessage))
{
    addressLabel_ = new QLabel(this);
    addressLabel_->setObjectName(QStringLiteral("1201"));
    portLabel_ = new QLabel(this);
    portLabel_->setObjectName(QStringLiteral("1202"));
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("1160"));
    address_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}(\\.[0-9]{0,3}){0,3}")), address_));
    port_ = new CEditEx(this);
    port_->setObjectName(QStringLiteral("1161"));
    port_->setInputMode(InputMode::UnsignedInteger);
    port_->setMaxLength(20);
    addressLabel_->setBuddy(address_);
    portLabel_->setBuddy(port_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(addressLabel_, 0, 0);
    grid->addWidget(address_, 0, 1);
    grid->addWidget(portLabel_, 1, 0);
    grid->addWidget(port_, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    applyTexts();

    if (block_->get(PrintSettingsBlock::NetworkAddress) == 0) {
        block_->set(PrintSettingsBlock::NetworkAddress, kDefaultPrinterAddress);
        block_->set(PrintSettingsBlock::NetworkPort, kDefaultPrinterPort);
    }
    {
        const QSignalBlocker a(address_), p(port_);
        address_->setText(FormatAddress(block_->get(PrintSettingsBlock::NetworkAddress)));
        port_->setText(QString::number(block_->get(PrintSettingsBlock::NetworkPort)));
    }
    connect(address_, &QLineEdit::textEdited, this, &CDlgChildNetPrint::addressEdited);
    connect(port_, &QLineEdit::textEdited, this, &CDlgChildNetPrint::portEdited);
}

QLineEdit* CDlgChildNetPrint::portEdit() const
{
    return port_;
}

bool CDlgChildNetPrint::ParseAddress(const QString& text, std::uint32_t& address)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    std::uint32_t a = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        bool ok = false;
        const uint v = part.toUInt(&ok, 10);
        if (!ok || v > 255)
            return false;
        a = a << 8 | v;
    }
    address = a;
    return true;
}

QString CDlgChildNetPrint::FormatAddress(std::uint32_t a)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(a >> 24)
        .arg((a >> 16) & 0xFF)
        .arg((a >> 8) & 0xFF)
        .arg(a & 0xFF);
}

void CDlgChildNetPrint::addressEdited()
{
    std::uint32_t a = 0;
    if (ParseAddress(address_->text(), a))
        block_->set(PrintSettingsBlock::NetworkAddress, a);
}

void CDlgChildNetPrint::portEdited()
{
    const QByteArray text = port_->text().left(20).toLatin1();
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc() && end != text.data() && v >= 1 && v <= 65535) {
        block_->set(PrintSettingsBlock::NetworkPort, std::int32_t(v));
        return;
    }
    if (showMessage_)
        showMessage_(LangText(10244));
}

void CDlgChildNetPrint::applyTexts()
{
    addressLabel_->setText(LangText(10168));
    portLabel_->setText(LangText(10169));
}

void CDlgChildNetPrint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk

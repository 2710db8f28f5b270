#include "editor/print/PrintSettings.h"

#include "model/SettingsStore.h"

#include <cmath>
#include <mutex>

namespace tk::print {

namespace {

struct CurrentWay
{
    std::mutex mutex;
    bool set = false;
    std::string way;
};
CurrentWay& currentWay()
{
    static CurrentWay c;
    return c;
}

void setCurrentWay(std::string_view way)
{
    CurrentWay& c = currentWay();
    std::lock_guard<std::mutex> g(c.mutex);
    c.set = true;
    c.way = std::string(way);
}

int asInt(float v)
{
    if (!std::isfinite(v) || v > 2147483520.f || v < -2147483520.f)
        return 0;
    return int(v);
}

} // namespace

PrintSettingsBlock NewPrintSettings()
{
    PrintSettingsDefaults d;
    d.serialLabelCount = GetSettingSerialNumber();
    d.sameLabelCopies = GetSettingSameNumber();
    d.compress = GetSettingCompress();
    d.outPaperSensor = GetSettingOutPaperSensor();
    return PrintSettingsBlock::withDefaults(d);
}

std::int32_t PortKindOfPrintWay(std::string_view way)
{
    if (way == "SerialPort")
        return PortSerial;
    if (way == "Net")
        return PortNetwork;
    return PortUsb;
}

std::string CurrentPrintWay()
{
    CurrentWay& c = currentWay();
    std::lock_guard<std::mutex> g(c.mutex);
    return c.set ? c.way : SettingsPrintWay();
}

void ForgetCurrentPrintWay()
{
    CurrentWay& c = currentWay();
    std::lock_guard<std::mutex> g(c.mutex);
    c.set = false;
    c.way.clear();
}

void PreparePrintSettings(PrintSettingsBlock& settings)
{
    settings.set(PrintSettingsBlock::PortKind, PortKindOfPrintWay(CurrentPrintWay()));
    settings.set(PrintSettingsBlock::NetworkPort, GetSettingNetPort());
    settings.set(PrintSettingsBlock::OutPaperSensor, GetSettingOutPaperSensor());
}

void StorePrintSettings(const PrintSettingsBlock& s, const PageRecord& page)
{
    SetSettingGap(page.get(PageRecord::GapSize));
    SetSettingPageType(page.get(PageRecord::GapKind));
    SetSettingPrintMode1(page.get(PageRecord::Ribbon));
    SetSettingSpeed(page.get(PageRecord::Speed));
    SetSettingDensity(page.get(PageRecord::Density));
    SetSettingPrintShiftX(asInt(page.get(PageRecord::ReferenceX)));
    SetSettingPrintShiftY(asInt(page.get(PageRecord::ReferenceY)));
    SetSettingCompress(s.get(PrintSettingsBlock::Compress));
    SetSettingSameNumber(s.get(PrintSettingsBlock::SameLabelCopies));
    SetSettingSerialNumber(s.get(PrintSettingsBlock::SerialLabelCount));
    SetSettingOutPaperSensor(s.get(PrintSettingsBlock::OutPaperSensor));
    SetSettingPrintOffset(page.get(PageRecord::Offset));

    if (s.get(PrintSettingsBlock::PortKind) == PortNetwork) {
        SetSettingPrintWay("Net");
        setCurrentWay("Net");
        SetSettingNetPort(s.get(PrintSettingsBlock::NetworkPort));
    } else {
        // USB and the serial port are both kept as "Usb"; only the serial
        // choice also becomes the print way in use.
        SetSettingPrintWay("Usb");
        if (s.get(PrintSettingsBlock::PortKind) == PortSerial)
            setCurrentWay("Usb");
    }
}

void ApplyPrintChoice(const PrintSettingsBlock& settings, PageRecord& page)
{
    page.set(PageRecord::PrintDirection, settings.get(PrintSettingsBlock::PrintDirection));
    page.set(PageRecord::BitmapCommandForm, settings.get(PrintSettingsBlock::CommandForm));
}

bool SendSelfTest(const PortFunctions& port, const PrintSettingsBlock& settings,
                  std::uintptr_t user, std::int32_t* link)
{
    const std::int32_t l = OpenPrinterConnection(port, settings, user);
    if (link)
        *link = l;
    if (l == 0 || !port.sendCmd)
        return false;
    port.sendCmd(l, 0, kCmdSelfTest, "", 0);
    return true;
}

} // namespace tk::print

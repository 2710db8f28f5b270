#include "portlib/UsbDevices.h"

#include "platform/records/UsbPrinterRecord.h"
#include "portlib/Text.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace prentiq {

namespace {

// Sysfs attributes are small; a fake or broken tree must not make us read a
// large file.
std::string readAttribute(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return {};
    std::string s(4096, '\0');
    in.read(s.data(), std::streamsize(s.size()));
    s.resize(std::size_t(in.gcount()));
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

int readHex(const fs::path& p)
{
    const std::string s = readAttribute(p);
    int v = -1;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0 || v > 0xFFFF)
        return -1;
    return v;
}

// Texts from the device go into keys and list entries: printable ASCII only.
std::string printable(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c > 0x20 && c < 0x7F)
            out.push_back(c);
    return out;
}

std::string hex4(int v)
{
    static const char d[] = "0123456789abcdef";
    std::string s(4, '0');
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = d[(v >> (12 - 4 * i)) & 0xF];
    return s;
}

} // namespace

std::string deviceIdField(const std::string& id, const std::string& key)
{
    std::string longName = key == "MDL" ? "MODEL" : key == "MFG" ? "MANUFACTURER" : key;
    std::size_t start = 0;
    while (start < id.size()) {
        std::size_t end = id.find(';', start);
        if (end == std::string::npos)
            end = id.size();
        const std::string item = id.substr(start, end - start);
        const std::size_t colon = item.find(':');
        if (colon != std::string::npos) {
            std::string name = item.substr(0, colon);
            name.erase(0, name.find_first_not_of(' '));
            if (name == key || name == longName)
                return item.substr(colon + 1);
        }
        start = end + 1;
    }
    return {};
}

std::vector<UsbPrinter> scanUsbPrinters(const std::string& sysfsRoot, const std::string& devRoot)
{
    std::vector<UsbPrinter> out;
    const fs::path classDir = fs::path(sysfsRoot) / "class" / "usbmisc";
    std::error_code ec;
    for (fs::directory_iterator it(classDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 3 || name.compare(0, 2, "lp") != 0)
            continue;
        int index = -1;
        auto r = std::from_chars(name.data() + 2, name.data() + name.size(), index);
        if (r.ec != std::errc() || r.ptr != name.data() + name.size() || index < 0)
            continue;
        std::error_code e2;
        const fs::path iface = fs::canonical(it->path() / "device", e2);
        if (e2)
            continue;
        const fs::path usbDev = iface.parent_path();
        UsbPrinter p;
        p.index = index;
        p.sysfsEntry = it->path().string();
        p.node = (fs::path(devRoot) / "usb" / name).string();
        p.vendorId = readHex(usbDev / "idVendor");
        p.productId = readHex(usbDev / "idProduct");
        if (p.vendorId < 0 || p.productId < 0)
            continue;
        p.serial = printable(readAttribute(usbDev / "serial"));
        p.portPath = printable(usbDev.filename().string());
        p.deviceId = readAttribute(iface / "ieee1284_id");
        p.key = p.serial.empty()
                    ? "usb:" + p.portPath
                    : "usb:" + hex4(p.vendorId) + ":" + hex4(p.productId) + ":" + p.serial;
        std::string model = deviceIdField(p.deviceId, "MDL");
        if (model.empty())
            model = readAttribute(usbDev / "product");
        const UsbModel* known = UsbModelTable::builtIn().find(p.vendorId, p.productId, model);
        if (known) {
            p.model = known->model;
            p.dpi = known->dpi;
            p.paperWidthMm = known->paperWidthMm;
        } else {
            p.model = model;
        }
        out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end(),
              [](const UsbPrinter& a, const UsbPrinter& b) { return a.index < b.index; });
    return out;
}

std::vector<unsigned char> usbPrinterRecords(const std::vector<UsbPrinter>& printers)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(printers.size() * tk::UsbPrinterRecord::size());
    for (const UsbPrinter& p : printers) {
        tk::UsbPrinterRecord rec;
        using R = tk::UsbPrinterRecord;
        rec.set(R::Reserved, 0);
        rec.set(R::Dpi, p.dpi);
        rec.set(R::PaperWidthMm, p.paperWidthMm);
        rec.set(R::Instance, p.index);
        // The port page splits "model-location^instance_path" at the first
        // '_' and the '^' before it, so neither may appear in these two.
        rec.set(R::Model, listSafe(Utf8ToUtf16(p.model)));
        rec.set(R::DevicePath, Utf8ToUtf16(p.key));
        rec.set(R::Location, listSafe(Utf8ToUtf16(p.serial.empty() ? p.portPath : p.serial)));
        bytes.insert(bytes.end(), rec.data(), rec.data() + rec.size());
    }
    return bytes;
}

} // namespace prentiq

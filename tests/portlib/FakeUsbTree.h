#pragma once
// A fake USB printer as the kernel's printer driver shows one: a sysfs tree
// with class/usbmisc/lpN pointing at the printer's interface, the USB device
// above it with its ids and serial number, and a device folder where
// usb/lpN is a pseudo-terminal standing in for the printer's node.
#include "PortTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace porttest {

class FakeUsbTree
{
public:
    explicit FakeUsbTree(const std::string& name)
    {
        namespace fs = std::filesystem;
        root = fs::path(TK_TEST_BINARY_DIR) / (name + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        sys = root / "sys";
        dev = root / "dev";
        fs::create_directories(sys / "class" / "usbmisc");
        fs::create_directories(dev / "usb");
    }
    ~FakeUsbTree() { std::filesystem::remove_all(root); }

    // Plugs printer lpN in at the port path (e.g. "1-1.4"); an empty serial
    // number leaves the attribute out. `node` is what <dev>/usb/lpN points at.
    void plug(int n, const std::string& port, const std::string& vid, const std::string& pid,
              const std::string& serial, const std::string& deviceId, const std::string& node)
    {
        namespace fs = std::filesystem;
        unplug(n);
        const fs::path usbDev = sys / "devices" / "pci0000:00" / "usb1" / port;
        fs::remove_all(usbDev); // a printer plugged at this port before
        ports_[n] = usbDev;
        const fs::path iface = usbDev / (port + ":1.0");
        fs::create_directories(iface / "usbmisc" / ("lp" + std::to_string(n)));
        write(usbDev / "idVendor", vid + "\n");
        write(usbDev / "idProduct", pid + "\n");
        write(usbDev / "product", "Label Printer\n");
        if (!serial.empty())
            write(usbDev / "serial", serial + "\n");
        write(iface / "ieee1284_id", deviceId + "\n");
        const fs::path entry = iface / "usbmisc" / ("lp" + std::to_string(n));
        fs::create_directory_symlink(iface, entry / "device");
        fs::create_directory_symlink(entry, sys / "class" / "usbmisc" / ("lp" + std::to_string(n)));
        fs::create_symlink(node, dev / "usb" / ("lp" + std::to_string(n)));
    }
    // Takes the printer away as the kernel does: its class entry, its node
    // and its device folder go.
    void unplug(int n)
    {
        namespace fs = std::filesystem;
        const std::string lp = "lp" + std::to_string(n);
        fs::remove(sys / "class" / "usbmisc" / lp);
        fs::remove(dev / "usb" / lp);
        const auto it = ports_.find(n);
        if (it != ports_.end()) {
            fs::remove_all(it->second);
            ports_.erase(it);
        }
    }

    std::filesystem::path root, sys, dev;

private:
    std::map<int, std::filesystem::path> ports_; // device folder of each plugged lpN

    static void write(const std::filesystem::path& p, const std::string& text)
    {
        std::ofstream(p) << text;
    }
};

} // namespace porttest

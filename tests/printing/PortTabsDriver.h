#pragma once
// Driving the port tabs of the template download and firmware update dialogs
// as a person does, and the files those dialogs are given.
#include "tests/printing/PrintDialogDriver.h"

#include "printing/print/CDlgChildComPrint.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/PortPageTabs.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace tk::test {

// The network tab, with the test printer's address and port typed in.
inline void chooseNetworkPrinter(PortPageTabs* tabs, std::uint16_t port)
{
    clickTab(tabs->tabs(), 1);
    retype(tabs->netPage()->addressEdit(), "127.0.0.1");
    retype(tabs->netPage()->portEdit(), QString::number(port));
}

// The serial tab, with the test printer's pseudo-terminal (COM101) chosen.
inline void chooseSerialPrinter(PortPageTabs* tabs)
{
    clickTab(tabs->tabs(), 2);
    QComboBox* combo = tabs->comPage()->portCombo();
    chooseByKeys(combo, combo->findText("COM101 (/dev/ttyUSB0)"));
}

inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

} // namespace tk::test

#pragma once
// Driving the print dialog and its port pages as a person does: clicks on
// buttons, tabs and arrows, keys in edits and combo boxes; refusals recorded.
#include "printing/print/CDlgPrint.h"
#include "printing/print/ConnectedPrinters.h"
#include "tests/support/ComboBoxDriver.h"
#include "tests/support/FocusWidget.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace tk::test {

inline void click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

inline void clickTab(QTabBar* bar, int index)
{
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Replaces the text of an edit by typing over it.
inline void retype(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QWidget* keys = keyTarget(edit);
    QTest::keyClick(keys, Qt::Key_Home);
    QTest::keyClick(keys, Qt::Key_End, Qt::ShiftModifier);
    if (text.isEmpty())
        QTest::keyClick(keys, Qt::Key_Backspace);
    else
        QTest::keyClicks(keys, text);
    ASSERT_EQ(edit->text(), text);
}

inline ConnectedPrinter usbPrinter(std::u16string model, std::u16string location,
                                   std::int32_t instance, std::u16string path)
{
    ConnectedPrinter p;
    p.dpi = 203;
    p.paperWidthMm = 104;
    p.instance = instance;
    p.model = std::move(model);
    p.location = std::move(location);
    p.devicePath = std::move(path);
    return p;
}

// A block and page with values of their own in every field the dialog shows.
inline PrintSettingsBlock distinctBlock()
{
    PrintSettingsBlock b = PrintSettingsBlock::withDefaults();
    b.set(PrintSettingsBlock::SerialLabelCount, 1);
    b.set(PrintSettingsBlock::SameLabelCopies, 4);
    b.set(PrintSettingsBlock::PrintDirection, 2);
    b.set(PrintSettingsBlock::Compress, 1);
    b.set(PrintSettingsBlock::CommandForm, 1);
    b.set(PrintSettingsBlock::OutPaperSensor, 2);
    b.set(PrintSettingsBlock::UsbChoice, 7);
    b.set(PrintSettingsBlock::UsbDevicePath, u"usb:1a2b:0003:SN7");
    b.set(PrintSettingsBlock::NetworkAddress, 0x0A010203u);
    b.set(PrintSettingsBlock::NetworkPort, 9101);
    b.set(PrintSettingsBlock::SerialPort, 3);
    b.set(PrintSettingsBlock::BaudRate, 38400);
    b.setParity(u'E');
    return b;
}

inline PageRecord distinctPage()
{
    PageRecord p;
    p.set(PageRecord::PageWidth, 60.f);
    p.set(PageRecord::PageHeight, 40.f);
    p.set(PageRecord::GapKind, 2);
    p.set(PageRecord::GapSize, 3);
    p.set(PageRecord::Speed, 5);
    p.set(PageRecord::Density, 11);
    p.set(PageRecord::Ribbon, 1);
    return p;
}

// One print dialog over a block, a page and the connected printers, with
// its refusals recorded.
struct DialogRun
{
    PrintSettingsBlock block = distinctBlock();
    PageRecord page = distinctPage();
    ConnectedPrinters printers;
    PrintLabelFacts facts;
    PrintDialogParts parts{{1, 3, 101}, {}, {}};
    std::vector<QString> messages;
    std::unique_ptr<CDlgPrint> dialog;

    DialogRun()
    {
        printers.apply(
            std::vector<ConnectedPrinter>{usbPrinter(u"XP-420", u"2-1", 7, u"usb:1a2b:0003:SN7"),
                                          usbPrinter(u"XP-420", u"2-2", 8, u"usb:1a2b:0003:SN8")});
    }

    CDlgPrint& open()
    {
        dialog = std::make_unique<CDlgPrint>(&block, page, std::vector<DbConnectionRecord>{}, facts,
                                             &printers, parts);
        dialog->setShowMessage([this](const QString& t) { messages.push_back(t); });
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }
};

} // namespace tk::test

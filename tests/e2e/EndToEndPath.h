#pragma once
// The whole path a person walks through the program, as one fixture that any
// test program can run under its own Qt platform: started with an empty
// settings folder and the real port library; a new label from the start-up
// dialog, its page set; a text, a barcode and a rectangle placed with the
// tools; the text bound to a counter, the barcode to a field of an Access
// database connected through the database wizard; the rectangle copied,
// pasted and the paste undone with the keys; saved, closed and opened again
// from the label browser; five labels printed to the test printer over
// loopback and compared with the program's own drawing of those records;
// saved in the binary form, opened again and compared record by record.
//
// Everything is done through the windows with mouse clicks and keys sent to
// the widget that has the focus; the label's model is only read, to check.

#include "app/frame/CBrovanelApp.h"
#include "tests/e2e/ProgramFolders.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace tk {

class CLabelView;
class CWorkAreaView;

namespace frame {
class CMainFrame;
}

namespace test {

class EndToEndPath : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The whole path, step by step.
    void walk();

    // The steps, in the order walk() takes them.
    void startWithANewLabel();
    void placeTextBarcodeAndRectangle();
    void connectTheDatabase();
    void bindTextAndBarcode();
    void copyPasteAndUndoTheRectangle();
    void saveCloseAndReopen();
    void printFiveLabels();
    void compareWithTheProgramsOwnDrawing();
    void saveAsBinaryReopenAndCompareRecords();

    // Save As `path` in the save dialog's file type `fileType` (0 our XML
    // form, 1 the binary form), File > Close, and the file opened again from
    // the label browser: each step as the window shows it.
    void saveCloseAndOpen(const QString& path, int fileType);

    // What a test program checks besides right after the rectangle's copy
    // (its platform's clipboard); nothing here.
    virtual void afterTheCopy() {}

    // The system's own services, but for the desktop's file types; what
    // the program tells the user is kept.
    frame::CBrovanelApp::Services services();

    frame::CMainFrame& frame();
    CWorkAreaView* area();
    CLabelView* view();

    QTemporaryDir dir;
    int run = 0;
    SettingsFolder settings;
    emu::PrinterEmulator printer;
    std::vector<QString> told;
    std::unique_ptr<frame::CBrovanelApp> app;
    QString xmlFile;
    QString binaryFile;
};

// The first five values of the "Asset No" field of the fixture's "Asset
// Items" table (tests/data/db/assets.accdb), in its stored order.
extern const std::vector<std::string> kFirstAssetNumbers;

} // namespace test
} // namespace tk

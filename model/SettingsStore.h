#pragma once
// The settings store: the user's printer, page and print defaults, kept in the
// XML file "Kestrove.xml". The file is opened once at start-up; every key is
// then read or written on its own, straight in the open tree, and every
// setter saves the file (atomically: a failed save keeps the old file).
//
// Every key lies under "<Kestrove><User><Jqx>". A value is a text of bracketed
// items: a number is written "<%d>", a text "<%s>" with its "&", "<" and ">"
// written "&amp;", "&lt;" and "&gt;", so that every text reads back as it
// was. Reading splits the value into its items; a number is the leading
// integer of the first item, a text the first item (those three escapes
// turned back), a list all items. A getter gives its default when no file is
// open, the file or the key is missing, or the value holds no item.
//
// Texts are in the ANSI code page (GB18030). All calls are meant for the
// user-interface thread; the open tree itself is guarded by the xml layer.

#include "platform/xml/xml.h"

#include <string>
#include <string_view>
#include <vector>

// Where "Kestrove.xml" lives: beside the program when the file exists there
// and that folder is writable (a portable install); otherwise
// $XDG_CONFIG_HOME/kestrove/Kestrove.xml ($HOME/.config when XDG_CONFIG_HOME
// is not set). The folder is created when the settings are first saved.
std::string ResolveSettingsPath(const std::string& programDir);

// The folder of the running program (from /proc/self/exe); empty when unknown.
std::string ProgramDirectory();

enum class SettingsOpenResult {
    Loaded,  // the file was read
    Missing, // no file yet: every key has its default; the first setter creates it
    Damaged, // the file is not XML: every key has its default; the file is moved
             // aside to "Kestrove.xml.damaged" before the first setter saves
    Failed,  // no tree could be made; getters give defaults, setters fail
};

// Opens the settings file at `path` (closing one opened before) and reads the
// print way into the buffer of SettingsPrintWay().
SettingsOpenResult OpenSettingsFile(const std::string& path);
// Frees the settings tree; getters then give their defaults.
void CloseSettingsFile();
// The open tree (0 when none) and the path it was opened from.
XmlTree SettingsTree();
std::string SettingsFilePath();
// The print way read when the file was opened (empty when it was missing).
const std::string& SettingsPrintWay();

// "<PrinterKind>": all items, converted to wide text; empty when missing.
std::vector<std::u16string> GetSettingPrinterKind();

// "<Print><PrintWay>": `way` is left unchanged when the key is missing;
// true when it was found.
bool GetSettingPrintWay(std::string& way);
bool SetSettingPrintWay(std::string_view way);

// Integer keys. Getters give the default shown; setters return true when the
// value was written and the file saved.
int GetSettingNetPort();        // "<Print><NetPort>", 10001
int GetSettingPrintShiftX();    // "<PrintShiftX>", 0
int GetSettingPrintShiftY();    // "<PrintShiftY>", 0
int GetSettingSpeed();          // "<Speed>", 2
int GetSettingDensity();        // "<Density>", 4
int GetSettingGap();            // "<Gap>", 0
int GetSettingPageType();       // "<PageType>", 1
int GetSettingPrintMode1();     // "<PrintMode1>", 1
int GetSettingPageWidth();      // "<PageSize><Width>", 72
int GetSettingPageHeight();     // "<PageSize><Height>", 76
int GetSettingPageWidthPI();    // "<PageSize><WidthPI>", 72
int GetSettingPageHeightPI();   // "<PageSize><HeightPI>", 76
int GetSettingDpi();            // "<DPI>", 203
int GetSettingPagePI();         // "<PagePI>", 1
int GetSettingCompress();       // "<Print><Compress>", 1
int GetSettingSerialNumber();   // "<Print><SerialNumber>", 1
int GetSettingSameNumber();     // "<Print><SameNumber>", 1
int GetSettingPrintOffset();    // "<Print><Offset>", 1
int GetSettingOutPaperSensor(); // "<Print><OutPaperSensor>", 1
int GetSettingCutterMode();     // "<CutterMode>", 0

bool SetSettingNetPort(int value);
bool SetSettingPrintShiftX(int value);
bool SetSettingPrintShiftY(int value);
bool SetSettingSpeed(int value);
bool SetSettingDensity(int value);
bool SetSettingGap(int value);
bool SetSettingPageType(int value);
bool SetSettingPrintMode1(int value);
bool SetSettingPageWidth(int value);
bool SetSettingPageHeight(int value);
bool SetSettingPageWidthPI(int value);
bool SetSettingPageHeightPI(int value);
bool SetSettingDpi(int value);
bool SetSettingPagePI(int value);
bool SetSettingCompress(int value);
bool SetSettingSerialNumber(int value);
bool SetSettingSameNumber(int value);
bool SetSettingPrintOffset(int value);
bool SetSettingOutPaperSensor(int value);
bool SetSettingCutterMode(int value);
// "<CutterNum>": written only, never read back by the program.
bool SetSettingCutterNum(int value);

// "<Service><OutPaperPassword>": the service password asked before the
// out-of-paper sensor setting, in the ANSI code page; "pelud" when missing
// or empty. Never logged or shown.
std::string GetSettingServicePassword();
bool SetSettingServicePassword(std::string_view password);

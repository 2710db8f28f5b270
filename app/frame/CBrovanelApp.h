#pragma once
// CBrovanelApp: the program's start-up and shutdown. Start-up opens the
// settings, picks the interface language from the locale, makes the label
// file types known to the desktop, loads and binds the port library, builds
// and shows the main frame, fills the font lists, starts the USB watch and
// then opens the file it was started for (the desktop's "--open <file>") or
// shows the start-up dialog. Shutdown frees what start-up took, in its order.
//
// What start-up asks of the system is a set of services, each replaceable,
// so tests can record the order of the steps and fake the library.

#include "app/frame/CMainFrame.h"
#include "app/frame/PortLibrary.h"
#include "app/shell/FontLists.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace tk::frame {

class CBrovanelApp
{
public:
    struct Services
    {
        // The program's own file (its folder holds the port library).
        std::function<QString()> programPath;
        std::function<void(const QString& settingsFile)> openSettings;
        std::function<void()> closeSettings;
        // The user's interface languages, preferred first (BCP 47 names).
        std::function<QStringList()> uiLanguages;
        std::function<void(const QString& extension, const QString& programPath)> registerFileType;
        std::function<void*(const QString& absolutePath)> loadLibrary;
        SymbolLookup lookup;
        std::function<void(QWidget* parent, const QString& text)> showMessage;
        std::function<void(CMainFrame& frame, shell::FontLists& fonts)> fillFonts;
        // 1 new label, 2 open label, anything else ends the program.
        std::function<int(QWidget* parent)> startupDialog;
        // Called with the frame before it is shown (tests set its hooks).
        std::function<void(CMainFrame& frame)> prepareFrame;
    };
    static Services DefaultServices();

    explicit CBrovanelApp(Services services = DefaultServices());
    ~CBrovanelApp();
    CBrovanelApp(const CBrovanelApp&) = delete;
    CBrovanelApp& operator=(const CBrovanelApp&) = delete;

    // Start-up with the program's arguments (without the program's name).
    // True when the program is to run its event loop; false when it is to
    // end with exitCode() (the start-up dialog was closed without a choice:
    // the USB watch has then been stopped and its thread joined).
    bool InitInstance(const QStringList& arguments);
    // Shutdown: the settings freed, the USB watch stopped. Returns the exit code.
    int ExitInstance();
    int exitCode() const { return exitCode_; }

    // The label file the arguments ask to open ("--open <file>"); empty for
    // none, and for a bare path, which shows the start-up dialog.
    static QString FileToOpen(const QStringList& arguments);
    // "Chinese" for a Simplified Chinese interface language, else "English".
    static QString LanguageForLocale(const QStringList& uiLanguages);

    CMainFrame* mainFrame() const { return frame_.get(); }
    const PortLibraryTable& portLibrary() const { return table_; }
    const print::PortFunctions& printFunctions() const { return print_; }
    shell::FontLists& fonts() { return fonts_; }
    bool watchingUsb() const { return watching_; }

private:
    void endUsbWatch();

    Services services_;
    PortLibraryTable table_;
    print::PortFunctions print_;
    shell::FontLists fonts_;
    std::unique_ptr<CMainFrame> frame_;
    std::uintptr_t token_ = 0;
    bool watching_ = false;
    int exitCode_ = 0;
};

} // namespace tk::frame

#include "app/frame/CBrovanelApp.h"

#include "app/shell/CDlgStartup.h"
#include "model/SettingsStore.h"
#include "platform/database/Database.h"
#include "platform/datasource/DataSource.h"
#include "platform/language/Language.h"
#include "platform/regedit/Regedit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

#include <dlfcn.h>

namespace tk::frame {

CBrovanelApp::Services CBrovanelApp::DefaultServices()
{
    Services s;
    s.programPath = [] { return QCoreApplication::applicationFilePath(); };
    s.openSettings = [](const QString& file) {
        OpenSettingsFile(QFile::encodeName(file).toStdString());
    };
    s.closeSettings = [] { CloseSettingsFile(); };
    s.uiLanguages = [] { return QLocale::system().uiLanguages(); };
    s.registerFileType = [](const QString& extension, const QString& program) {
        // The result is not needed: a desktop that does not know our types
        // only means files are not opened from it.
        const QString icon = program + QStringLiteral(",1");
        Reg_DDERegister(extension.toStdU16String(), program.toStdU16String(), u"KestroveFile",
                        icon.toStdU16String(), u"");
    };
    s.loadLibrary = [](const QString& path) { return LoadPortLibrary(path); };
    s.lookup = [](void* module, const char* name) { return ::dlsym(module, name); };
    s.showMessage = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, LangText(46101), text);
    };
    s.fillFonts = [](CMainFrame& frame, shell::FontLists& fonts) {
        fonts.EnumerateSystemFonts();
        fonts.LoadBitmapFonts();
        frame.FillFontBoxes(fonts);
    };
    s.startupDialog = [](QWidget* parent) { return shell::ShowStartupDialog(parent); };
    return s;
}

CBrovanelApp::CBrovanelApp(Services services) : services_(std::move(services))
{
    const Services d = DefaultServices();
    auto fill = [](auto& mine, const auto& fallback) {
        if (!mine)
            mine = fallback;
    };
    fill(services_.programPath, d.programPath);
    fill(services_.openSettings, d.openSettings);
    fill(services_.closeSettings, d.closeSettings);
    fill(services_.uiLanguages, d.uiLanguages);
    fill(services_.registerFileType, d.registerFileType);
    fill(services_.loadLibrary, d.loadLibrary);
    fill(services_.lookup, d.lookup);
    fill(services_.showMessage, d.showMessage);
    fill(services_.fillFonts, d.fillFonts);
    fill(services_.startupDialog, d.startupDialog);
}

CBrovanelApp::~CBrovanelApp()
{
    endUsbWatch();
    // The library stays loaded: its threads are joined, but its static
    // objects may still be in use until the program ends.
}

QString CBrovanelApp::FileToOpen(const QStringList& arguments)
{
    for (int i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == QStringLiteral("--open"))
            return arguments[i + 1];
    return {};
}

QString CBrovanelApp::LanguageForLocale(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return QStringLiteral("English");
    const QLocale locale(uiLanguages.front());
    const bool chinese =
        locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript;
    return chinese ? QStringLiteral("Chinese") : QStringLiteral("English");
}

bool CBrovanelApp::InitInstance(const QStringList& arguments)
{
    // 1. The settings file.
    const QString program = services_.programPath();
    const QString dir = QFileInfo(program).absolutePath();
    services_.openSettings(
        QString::fromStdString(ResolveSettingsPath(QFile::encodeName(dir).toStdString())));

    // Database sources read their field from the connection's current record.
    DS_SetDatabaseFieldReader(
        [](std::int32_t connection, std::u16string_view field, std::u16string& out) {
            out = Ado_GetFieldValue(connection, field);
            return true;
        });

    // 2. The interface language from the locale.
    const QString language = LanguageForLocale(services_.uiLanguages());
    Lang_LoadLanguage(language.toStdU16String());

    // 3. The label file types with the desktop.
    services_.registerFileType(QStringLiteral(".ZRF"), program);
    services_.registerFileType(QStringLiteral(".ZRX"), program);

    // 4. The port library beside the program, bound whether or not it loaded.
    void* module = services_.loadLibrary(PortLibraryPath(dir));
    QStringList missing;
    BindPortLibrary(table_, module, services_.lookup, &missing);
    print_ = PrintFunctionsOf(table_, services_.lookup);

    // 5. The main frame, shown maximised.
    frame_ = std::make_unique<CMainFrame>();
    frame_->setProgramDir(dir);
    frame_->setPortFunctions(module ? &print_ : nullptr);
    frame_->setSerialPortFinder(table_.findActiveSerialPort);
    frame_->setDownloadEx(table_.downloadEx);
    if (services_.prepareFrame)
        services_.prepareFrame(*frame_);
    frame_->showMaximized();
    frame_->SetLanguageName(language);
    // The library's message, once, over the frame.
    if (!module)
        services_.showMessage(frame_.get(), LangText(46221));
    else if (!missing.isEmpty())
        services_.showMessage(frame_.get(),
                              LangText(46222).arg(missing.join(QStringLiteral(", "))));

    // 6. The font lists.
    services_.fillFonts(*frame_, fonts_);

    // 7. The USB watch, reporting to the frame through a token.
    if (table_.findActiveUsb) {
        token_ = RegisterDeviceListReceiver(frame_.get());
        watching_ = table_.findActiveUsb(token_, &DeviceListCallback) >= 0;
    }

    // 8. The first document.
    const QString file = FileToOpen(arguments);
    if (!file.isEmpty()) {
        frame_->OpenLabelFile(file, false);
        return true;
    }
    switch (services_.startupDialog(frame_.get())) {
    case 1:
        frame_->OnNewLabel();
        return true;
    case 2:
        frame_->OnOpenLabel();
        return true;
    default:
        // The program ends at once, but not while the watch's thread runs.
        endUsbWatch();
        exitCode_ = 0;
        return false;
    }
}

void CBrovanelApp::endUsbWatch()
{
    if (watching_ && table_.endFindActiveUsb)
        table_.endFindActiveUsb();
    watching_ = false;
    if (token_)
        UnregisterDeviceListReceiver(token_);
    token_ = 0;
}

int CBrovanelApp::ExitInstance()
{
    services_.closeSettings();
    DS_SetDatabaseFieldReader({});
    // The window layout is never stored, so every start lays it out afresh.
    endUsbWatch();
    return exitCode_;
}

} // namespace tk::frame

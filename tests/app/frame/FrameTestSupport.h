#pragma once
// Helpers of the start-up and main-window tests: services that record what
// start-up asks for, work areas that ask nobody, the stand-in libraries.

#include "app/frame/CBrovanelApp.h"
#include "editor/workarea/CWorkAreaView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace tk::test {

// Work areas whose questions are answered without a window: No to saving,
// no path in the save dialog; what they tell is kept.
inline void QuietWorkArea(CWorkAreaView* area, std::vector<QString>* told = nullptr)
{
    CWorkAreaView::Prompts p;
    p.saveFileName = [](QWidget*, const QString&, const QString&, QString*) { return QString(); };
    p.ask = [](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::No;
    };
    p.tell = [told](QWidget*, const QString& text) {
        if (told)
            told->push_back(text);
    };
    area->setPrompts(p);
}

inline frame::CMainFrame::Hooks QuietHooks(std::vector<QString>* told = nullptr)
{
    frame::CMainFrame::Hooks h;
    h.tell = [told](QWidget*, const QString& text) {
        if (told)
            told->push_back(text);
    };
    h.openUrl = [](const QUrl&) { return true; };
    h.chooseLabel = [](QWidget*) { return std::optional<std::pair<QString, bool>>(); };
    h.newLabelPage = [](QWidget*, const CPage&) { return std::optional<PageRecord>(); };
    h.prepareWorkArea = [told](CWorkAreaView* area) { QuietWorkArea(area, told); };
    return h;
}

// Start-up services that touch neither the desktop nor the user: the program
// stands in `programDir`, the start-up dialog answers `answer`, and every
// call is appended to `steps`.
struct RecordedStart
{
    std::vector<std::string> steps;
    std::vector<QString> messages;
    int answer = 1;
    QStringList languages{QStringLiteral("en-US")};

    frame::CBrovanelApp::Services services(const QString& programDir)
    {
        frame::CBrovanelApp::Services s;
        s.programPath = [programDir] { return programDir + QStringLiteral("/tarnwick"); };
        s.openSettings = [this](const QString& file) {
            steps.push_back("settings " + QFileInfo(file).fileName().toStdString());
        };
        s.closeSettings = [this] { steps.push_back("free settings"); };
        s.uiLanguages = [this] {
            steps.push_back("language");
            return languages;
        };
        s.registerFileType = [this](const QString& ext, const QString& program) {
            steps.push_back("register " + ext.toStdString() + " " +
                            QFileInfo(program).fileName().toStdString());
        };
        s.loadLibrary = [this](const QString& path) {
            steps.push_back("load " + QFileInfo(path).fileName().toStdString());
            return frame::LoadPortLibrary(path);
        };
        s.showMessage = [this](QWidget*, const QString& text) {
            steps.push_back("message");
            messages.push_back(text);
        };
        s.fillFonts = [this](frame::CMainFrame& f, shell::FontLists&) {
            steps.push_back(f.isVisible() ? "fonts, frame shown" : "fonts, frame hidden");
        };
        s.startupDialog = [this](QWidget*) {
            steps.push_back("start-up dialog");
            return answer;
        };
        s.prepareFrame = [this](frame::CMainFrame& f) { f.setHooks(QuietHooks(&messages)); };
        return s;
    }
};

// A function of a loaded stand-in library.
template <class Fn> Fn StubFunction(void* module, const char* name)
{
    return reinterpret_cast<Fn>(::dlsym(module, name));
}

// A copy of a label fixture under `name` in `dir`.
inline QString CopyFixture(const QTemporaryDir& dir, const QString& fixture, const QString& name)
{
    const QString to = dir.filePath(name);
    QFile::remove(to);
    QFile::copy(QStringLiteral(TK_TEST_DATA_DIR "/files/") + fixture, to);
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

} // namespace tk::test

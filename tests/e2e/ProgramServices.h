#pragma once
// The services a run of the program in a test starts with: the system's own,
// but in English, with the program in the run's folder, and without the
// desktop's file types and web pages; what the program tells the user goes
// to the test.

#include "app/frame/CBrovanelApp.h"
#include "app/frame/CMainFrame.h"
#include "editor/workarea/CWorkAreaView.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

namespace tk::test {

// The program is `folder`/bin/tarnwick; every message it tells goes to
// `tell`. `prompts`, when given, changes the work areas' prompts further.
inline frame::CBrovanelApp::Services
programServices(const QString& folder, const std::function<void(const QString&)>& tell,
                const std::function<void(CWorkAreaView::Prompts&)>& prompts = {})
{
    using frame::CBrovanelApp;
    using frame::CMainFrame;
    CBrovanelApp::Services s = CBrovanelApp::DefaultServices();
    const QString program = QDir(folder).filePath(QStringLiteral("bin/tarnwick"));
    s.programPath = [program] { return program; };
    s.uiLanguages = [] { return QStringList{QStringLiteral("en-US")}; };
    s.registerFileType = [](const QString&, const QString&) {};
    s.showMessage = [tell](QWidget*, const QString& text) { tell(text); };
    s.prepareFrame = [tell, prompts](CMainFrame& f) {
        CMainFrame::Hooks h = CMainFrame::DefaultHooks();
        h.tell = [tell](QWidget*, const QString& text) { tell(text); };
        h.openUrl = [](const QUrl&) { return true; };
        h.prepareWorkArea = [tell, prompts](CWorkAreaView* area) {
            CWorkAreaView::Prompts p = CWorkAreaView::DefaultPrompts();
            p.tell = [tell](QWidget*, const QString& text) { tell(text); };
            if (prompts)
                prompts(p);
            area->setPrompts(p);
        };
        f.setHooks(h);
    };
    return s;
}

} // namespace tk::test

#pragma once
// CChildFrame: the frame of one open label file in the main window's
// document area. Its one widget is the work area; its title is only what the
// program sets (the file name, or a new label's title). It closes only when
// the work area agrees (CWorkAreaView::QuerySaveWorkArea).

#include <QMdiSubWindow>

namespace tk {

class CWorkAreaView;

class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    // A frame with a new work area, its children built.
    explicit CChildFrame(QWidget* parent = nullptr);

    CWorkAreaView* workArea() const;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tk

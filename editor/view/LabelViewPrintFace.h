#pragma once
// A label view as the print job sees it: one face of the label, whose
// records, components and variable data the job reads and steps on its own
// thread while it holds the view's document lock (see LabelView.h for why the
// view's painting then never reads what the job changes).

#include "editor/print/PrintFace.h"

#include <functional>

class QWidget;

namespace tk {

class CLabelView;

class LabelViewPrintFace : public print::PrintFace
{
public:
    // The view must outlive the job; the face holds no reference count.
    explicit LabelViewPrintFace(CLabelView& view);

    std::unique_lock<std::mutex> lock() override;
    PageRecord& pageRecord() override;
    PrintSettingsBlock& printSettings() override;
    int dotsPerMm() const override;
    std::vector<JqxHandle> decorationHandles() override;
    std::vector<JqxHandle> componentHandles() override;
    // Every database connection steps to its next record, then every
    // component's sources step on.
    void increaseSerialData() override;
    void refreshContent() override;
    // Asks through keyboardPrompt when one is set; otherwise nothing to ask.
    int promptKeyboardData() override;
    // Posted to the view's window; safe from any thread, dropped when the
    // window is gone.
    void requestRepaint() override;

    // Runs the keyboard input dialog for this face (on the interface thread).
    std::function<int(CLabelView&)> keyboardPrompt;

private:
    CLabelView& view_;
    QWidget* viewport_;
};

} // namespace tk

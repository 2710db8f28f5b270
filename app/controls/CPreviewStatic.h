#pragma once
// The page preview of the page setting dialog: draws the dialog's working
// page record (PagePreview.h) on every paint. The dialog repaints it whenever
// a page value changes. Qt paints into a back buffer of the widget's current
// size, so no buffer of its own is kept.

#include <QWidget>

namespace tk {

class PageRecord;

class CPreviewStatic : public QWidget
{
    Q_OBJECT
public:
    explicit CPreviewStatic(QWidget* parent = nullptr);

    // The record being edited, owned by the dialog that owns the preview;
    // null draws the grey background only.
    void setPage(const PageRecord* page);
    const PageRecord* page() const { return page_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageRecord* page_ = nullptr;
};

} // namespace tk

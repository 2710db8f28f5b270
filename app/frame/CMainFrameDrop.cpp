// CMainFrame: label files dropped on the window.

#include "app/frame/CMainFrame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

namespace tk::frame {

bool CMainFrame::IsDroppableLabelFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    // suffix() gives only what follows the last dot, so "a.b.zrf" yields "ZRF" and passes, while a
    // name without a dot yields an empty string and is refused.
    const QString ext = QFileInfo(url.toLocalFile()).suffix().toUpper();
    return ext == QStringLiteral("ZRF") || ext == QStringLiteral("ZRX");
}

int CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls)
{
    int opened = 0;
    for (const QUrl& url : urls) {
        if (!IsDroppableLabelFile(url))
            continue;
        // A refused save query or a failed load is not counted, and the loop goes on with the next
        // file.
        if (OpenLabelFile(url.toLocalFile(), false))
            ++opened;
    }
    return opened;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (IsDroppableLabelFile(url)) {
                // One label file among the dragged items is enough; OpenDroppedFiles skips the
                // others. Without this acceptance Qt delivers no drop to the window.
                event->acceptProposedAction();
                return;
            }
    event->ignore();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    OpenDroppedFiles(data->urls());
}

} // namespace tk::frame

#pragma once
// The page preview drawn from a page record: the paper fitted by its aspect
// ratio into the area 20 pixels inside the picture, the grid of labels on it
// and the printable margins. Only the page and label sizes, the rows and
// columns, their gaps and the margins are read. Colours are COLORREF values.

#include "platform/records/PageRecord.h"

#include <QImage>
#include <QRect>

#include <cstdint>

class QPainter;

namespace tk {

inline constexpr std::uint32_t kPreviewBackground = 0x7B8080;  // grey around the paper
inline constexpr std::uint32_t kPreviewLabelColor = 0xFF0000;  // blue label outlines
inline constexpr std::uint32_t kPreviewMarginColor = 0x0000FF; // red dotted margins
inline constexpr int kPreviewInset = 20;

// The paper's rectangle in a picture of the given client rectangle, as
// [left, right) x [top, bottom); empty when the page has no size.
QRect PreviewPaperRect(const QRect& client, const PageRecord& page);

// Draws the preview over the whole client rectangle. A page without a
// positive, finite size draws the grey only; values that are not finite draw
// no labels or margins; labels that lie wholly outside are not drawn, so a
// huge grid costs no more than what can be seen.
void RenderPagePreview(QPainter& painter, const QRect& client, const PageRecord& page);

// The preview as a picture of the given size.
QImage RenderPagePreview(const PageRecord& page, QSize size);

} // namespace tk

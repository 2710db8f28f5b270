#pragma once
// A label drawn at printer resolution for printing: one dot per pixel, the
// image's dots per metre the printer's, no smoothing (every pixel that is not
// pure white prints), and the page of several labels composed from them.

#include "platform/component/Jqx.h"
#include "platform/records/PageRecord.h"

#include <QImage>

#include <span>

namespace tk::print {

// The size in dots of what RenderLabelBitmap draws: the label's width and
// height in whole millimetres times the dots per millimetre, or the page's in
// page mode with at least two labels on the page. Zero or beyond
// kMaxImageDots (a damaged record) gives an empty size.
QSize LabelImageSize(const PageRecord& page, int dotsPerMm);

// True when a component's rectangle (mm) lies wholly outside a label of the
// given size: it is then not drawn at all.
bool LiesOutsideLabel(const JqxRectF& mm, float widthMm, float heightMm);

// Draws the decorations, then the components in list order, on a white image.
// A null image when the size is empty. The thread's last image is drawn on
// again when its caller has let it go.
QImage RenderLabelBitmap(const PageRecord& page, int dotsPerMm,
                         std::span<const JqxHandle> decorations,
                         std::span<const JqxHandle> components);

// A white image of the whole page, at the label's resolution: `reuse` made
// white when nobody else holds it and its size and resolution fit.
QImage NewPageImage(const PageRecord& page, int dotsPerMm, QImage&& reuse = {});

// Puts an image into a slot for drawing on again (images of more than 16 Mi
// dots are not kept: the slot is emptied).
void KeepPrintImage(QImage& slot, const QImage& image);

// Where the label of a page position goes: its top-left corner in the page
// image. Row 0 is the top row; the label's bottom edge lies
// (rows - 1 - row) x (label height + row gap) above the bottom of the page.
QPoint LabelPosition(const PageRecord& page, int dotsPerMm, int row, int column,
                     const QSize& pageSize, const QSize& labelSize);

// Pastes one label at its position of the page image.
void PasteLabel(QImage& pageImage, const QImage& label, const QPoint& topLeft);

} // namespace tk::print

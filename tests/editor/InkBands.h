#pragma once
// Bands of a label in millimetres, each with ink or without it, checked in
// the printed bitmap and in what the view paints on the screen alike.
#include "editor/print/LabelRender.h"
#include "editor/view/LabelDocument.h"
#include "editor/view/LabelView.h"
#include "tests/editor/InkCount.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>

#include <span>

namespace tk::test {

struct InkBand
{
    const char* name;
    QRectF mm;
    bool ink;
};

// The label as printing renders it, read under the document's lock.
inline QImage printedBitmap(const LabelDocument& doc)
{
    auto lock = doc.lock();
    return print::RenderLabelBitmap(doc.pageRecord(), doc.dotsPerMm(), doc.decorationHandles(),
                                    doc.componentHandles());
}

// `printed` has `dotsPerMm` dots in a millimetre; the screen is the view's.
inline void expectInkBands(const QImage& printed, float dotsPerMm, CLabelView& view,
                           std::span<const InkBand> bands)
{
    const QImage screen = view.renderImage();
    const QPoint origin = view.toViewport(QPoint(0, 0));
    for (const InkBand& b : bands) {
        const QRect inDots(QPoint(int(b.mm.left() * dotsPerMm), int(b.mm.top() * dotsPerMm)),
                           QPoint(int(b.mm.right() * dotsPerMm), int(b.mm.bottom() * dotsPerMm)));
        const QRect onScreen(
            origin + QPoint(int(b.mm.left() * view.scaleX()), int(b.mm.top() * view.scaleY())),
            origin + QPoint(int(b.mm.right() * view.scaleX()), int(b.mm.bottom() * view.scaleY())));
        EXPECT_EQ(inkIn(printed, inDots) > 0, b.ink) << b.name << " printed";
        EXPECT_EQ(inkIn(screen, onScreen) > 0, b.ink) << b.name << " on screen";
    }
}

} // namespace tk::test

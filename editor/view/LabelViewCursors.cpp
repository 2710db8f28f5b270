// CLabelView: the pointer's cursor by mode, grip, kind and angle.
//
// Cursors are known by their resource numbers: 459 to 463 are the four
// resize directions and take Qt's own cursors; the tools, the rotation and
// the zoom rectangle have pictures of our own, a cross hair with a small
// sign of what a click makes, drawn once.

#include "editor/view/LabelView.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include <map>

namespace tk {

namespace {

// A plain enum, so its values serve directly as the ints kept in cursorId_ and as keys of the
// picture cache. kUnchanged is no cursor: it tells updateCursor to leave the present one.
enum CursorId : int {
    kArrow = 0,
    kText = 346,
    kLine = 347,
    kRectangle = 348,
    kEllipse = 349,
    kBarcode = 350,
    kPicture = 352,
    kZoom = 417,
    kSizeAcross = 459,  // <->
    kSizeUpDown = 460,  // up and down
    kSizeRising = 461,  // /
    kSizeFalling = 463, // backslash
    kRotate = 465,
    kRfid = 467,
    kUnchanged = -1,
};

// The resize cursors by angle band: 0 for 30-59 and 210-239, 1 for 60-119
// and 240-299, 2 for 120-149 and 300-330, 3 for all others.
int angleBand(int angle)
{
    // Takes whole degrees and does not wrap them: 45 is band 0, 90 band 1, 135 band 2, and 0, 180
    // or anything outside 0 to 359 band 3.
    if ((angle >= 30 && angle <= 59) || (angle >= 210 && angle <= 239))
        return 0;
    if ((angle >= 60 && angle <= 119) || (angle >= 240 && angle <= 299))
        return 1;
    if ((angle >= 120 && angle <= 149) || (angle >= 300 && angle <= 330))
        return 2;
    return 3;
}

// Turns the resize arrow along with the component. Grip 4 of a rectangle shows the across arrow at
// 0 degrees (band 3), the rising one at 45 (band 0), up and down at 90 (band 1) and the falling
// one at 135 (band 2).
int resizeCursor(std::int32_t kind, int angle, int grip)
{
    const int band = angleBand(angle);
    // A line numbers its grips differently, 0 to 3, with opposite numbers sharing a cursor. In
    // each band the two arrays hold directions at right angles to each other.
    if (kind == std::int32_t(ComponentKind::Line)) {
        static constexpr int ends[4] = {kSizeUpDown, kSizeFalling, kSizeAcross, kSizeRising};
        static constexpr int middle[4] = {kSizeAcross, kSizeRising, kSizeUpDown, kSizeFalling};
        if (grip == 1 || grip == 3)
            return ends[band];
        if (grip == 0 || grip == 2)
            return middle[band];
        return kUnchanged;
    }
    if (kind == std::int32_t(ComponentKind::Rfid))
        return kUnchanged;
    // Columns: grips 1 and 5, grips 3 and 7, grip 4, grip 6.
    static constexpr int table[4][4] = {
        {kSizeAcross, kSizeUpDown, kSizeRising, kSizeFalling},
        {kSizeRising, kSizeFalling, kSizeUpDown, kSizeAcross},
        {kSizeUpDown, kSizeAcross, kSizeFalling, kSizeRising},
        {kSizeFalling, kSizeRising, kSizeAcross, kSizeUpDown},
    };
    const int column = grip == 1 || grip == 5   ? 0
                       : grip == 3 || grip == 7 ? 1
                       : grip == 4              ? 2
                       : grip == 6              ? 3
                                                : -1;
    // The check comes before the table is read, since grips without a column, such as 0 and 2,
    // have -1.
    return column < 0 ? kUnchanged : table[band][column];
}

// The pointer's data matters only in the resize modes. The pending and the running form of a drag
// give the same cursor, so it does not switch when one passes into the other.
int cursorForMode(ViewMode mode, const PointerState& ptr)
{
    switch (mode) {
    case ViewMode::Idle:
        return kArrow;
    case ViewMode::ToolText:
        return kText;
    case ViewMode::ToolRectangle:
        return kRectangle;
    case ViewMode::ToolLine:
        return kLine;
    case ViewMode::ToolEllipse:
        return kEllipse;
    case ViewMode::ToolPicture:
    case ViewMode::PictureCursor:
        return kPicture;
    case ViewMode::ToolBarcode:
        return kBarcode;
    case ViewMode::ToolRfid:
        return kRfid;
    case ViewMode::OverResizeGrip:
    case ViewMode::Resizing:
    case ViewMode::ResizePending:
        return resizeCursor(ptr.kind, ptr.angle, ptr.grip);
    case ViewMode::OverRotationGrip:
    case ViewMode::Rotating:
    case ViewMode::RotationPending:
        return kRotate;
    case ViewMode::ZoomRectangle:
        return kZoom;
    // Modes not listed keep whatever cursor was set last.
    default:
        return kUnchanged;
    }
}

// Our own cursor picture: a cross hair (its hot spot) with the tool's sign
// at its lower right.
QCursor drawnCursor(int id)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    // The rotation sign replaces the cross hair and has its hot spot in the middle. Qt counts arcs
    // in sixteenths of a degree, hence the factor 16: this one starts at 30 degrees and runs 300,
    // leaving a gap where the arrow head sits.
    if (id == kRotate) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawArc(QRect(6, 6, 20, 20), 30 * 16, 300 * 16);
        p.drawLine(26, 12, 27, 17);
        p.drawLine(26, 12, 21, 13);
        return QCursor(pixmap, 16, 16);
    }
    // The two lines cross at (8, 8), which must stay equal to the hot spot given at the end.
    p.drawLine(0, 8, 16, 8);
    p.drawLine(8, 0, 8, 16);
    const QRect sign(14, 14, 14, 12);
    switch (id) {
    case kText:
        p.drawText(sign, Qt::AlignCenter, QStringLiteral("T"));
        break;
    case kLine:
        p.drawLine(sign.bottomLeft(), sign.topRight());
        break;
    case kRectangle:
        p.drawRect(sign);
        break;
    case kEllipse:
        p.drawEllipse(sign);
        break;
    case kBarcode:
        // QRect::right() is left + width - 1, here 27, so the bars stand at 14, 17, 20, 23 and 26.
        for (int x = sign.left(); x < sign.right(); x += 3)
            p.drawLine(x, sign.top(), x, sign.bottom());
        break;
    case kPicture:
        p.drawRect(sign);
        p.drawLine(sign.bottomLeft(), QPoint(sign.center().x(), sign.center().y()));
        p.drawLine(QPoint(sign.center().x(), sign.center().y()), sign.bottomRight());
        break;
    case kRfid:
        p.drawArc(sign, 0, 180 * 16);
        p.drawArc(sign.adjusted(3, 3, -3, -3), 0, 180 * 16);
        break;
    case kZoom:
        p.drawEllipse(QRect(14, 14, 10, 10));
        p.drawLine(23, 23, 28, 28);
        break;
    default:
        break;
    }
    return QCursor(pixmap, 8, 8);
}

const QCursor& cursorPicture(int id)
{
    // Each picture is drawn at its first use and kept for the rest of the program, shared by all
    // views. Inserting into a std::map leaves references to its other elements valid, so the
    // returned one stays good.
    static std::map<int, QCursor> cache;
    auto it = cache.find(id);
    if (it == cache.end())
        it = cache.emplace(id, drawnCursor(id)).first;
    return it->second;
}

} // namespace

void CLabelView::updateCursor()
{
    const int id = cursorForMode(doc_.mode, doc_.pointer);
    // cursorId_ remembers the last cursor set, so repeated calls in the same state do nothing.
    // kUnchanged is never stored there. A cursor set on the viewport by other means would go
    // unnoticed here.
    if (id == kUnchanged || id == cursorId_)
        return;
    cursorId_ = id;
    switch (id) {
    case kArrow:
        viewport()->setCursor(Qt::ArrowCursor);
        break;
    case kSizeAcross:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    case kSizeUpDown:
        viewport()->setCursor(Qt::SizeVerCursor);
        break;
    case kSizeRising:
        // Qt's BDiag is the / direction and FDiag the backslash one; swapping them would show the
        // arrow across the drag.
        viewport()->setCursor(Qt::SizeBDiagCursor);
        break;
    case kSizeFalling:
        viewport()->setCursor(Qt::SizeFDiagCursor);
        break;
    default:
        // Reached by the tools, the rotation and the zoom rectangle, whose pictures are our own.
        viewport()->setCursor(cursorPicture(id));
        break;
    }
}

} // namespace tk

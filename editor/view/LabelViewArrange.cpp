// CLabelView: aligning, centring and spacing the selection, and its place in
// the z-order.
//
// Every arrangement is worked out first and carried out only when it moves
// something: then the components it moves are snapshotted as one undo step,
// moved (JQX_Moving, JQX_MoveFinish), their records pulled, and the step
// given its after states, so that Redo brings the arrangement back.

#include "editor/view/LabelView.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

struct Placed
{
    ComponentId id = 0;
    CComponentManager* manager = nullptr;
    JqxRectF rect;
};

struct Move
{
    ComponentId id = 0;
    float dx = 0;
    float dy = 0;
};

// The selected components with their covering rectangles, in selection
// order; those the engine gives no rectangle are left out.
std::vector<Placed> selectedRects(const LabelDocument& doc)
{
    std::vector<Placed> out;
    for (ComponentId id : doc.selection()) {
        CComponentManager* m = doc.component(id);
        Placed p{id, m, {}};
        if (m && JQX_GetCrisisRect(m->component(), &p.rect) == JqxOk)
            out.push_back(p);
    }
    return out;
}

// Under the lock: the moves that move something, as one undo step. True when
// there was one.
bool moveAsOneStep(LabelDocument& doc, const std::vector<Move>& moves)
{
    std::vector<Move> real;
    for (const Move& m : moves)
        if ((m.dx != 0 || m.dy != 0) && std::isfinite(m.dx) && std::isfinite(m.dy) &&
            doc.component(m.id))
            real.push_back(m);
    if (real.empty())
        return false;
    std::vector<ComponentId> ids;
    for (const Move& m : real)
        ids.push_back(m.id);
    doc.history().pushSelection(doc, ids, UndoAction::AttributesChanged);
    for (const Move& mv : real) {
        CComponentManager* m = doc.component(mv.id);
        JQX_Moving(m->component(), mv.dx, mv.dy);
        JQX_MoveFinish(m->component());
        m->PullAttributes();
    }
    doc.history().recordAfterStates(doc);
    return true;
}

float edgeOf(const JqxRectF& r, CLabelView::AlignMode mode)
{
    switch (mode) {
    case CLabelView::AlignMode::Left:
        return r.left;
    case CLabelView::AlignMode::Right:
        return r.right;
    case CLabelView::AlignMode::Top:
        return r.top;
    case CLabelView::AlignMode::Bottom:
        return r.bottom;
    }
    return 0;
}

// The leading and trailing edge of a rectangle along the direction.
float startOf(const JqxRectF& r, CLabelView::Direction d)
{
    return d == CLabelView::Direction::Vertical ? r.top : r.left;
}
float endOf(const JqxRectF& r, CLabelView::Direction d)
{
    return d == CLabelView::Direction::Vertical ? r.bottom : r.right;
}

Move along(ComponentId id, CLabelView::Direction d, float by)
{
    return d == CLabelView::Direction::Vertical ? Move{id, 0, by} : Move{id, by, 0};
}

} // namespace

bool CLabelView::AlignSelection(AlignMode mode)
{
    bool moved = false;
    {
        auto lock = doc_.lock();
        const auto placed = selectedRects(doc_);
        if (placed.size() < 2 || placed.front().id != doc_.selection().front())
            return false;
        const float target = edgeOf(placed.front().rect, mode);
        const bool across = mode == AlignMode::Left || mode == AlignMode::Right;
        std::vector<Move> moves;
        for (std::size_t i = 1; i < placed.size(); ++i) {
            const float by = target - edgeOf(placed[i].rect, mode);
            moves.push_back(across ? Move{placed[i].id, by, 0} : Move{placed[i].id, 0, by});
        }
        moved = moveAsOneStep(doc_, moves);
    }
    viewport()->update();
    return moved;
}

bool CLabelView::CenterSelection(Direction direction)
{
    bool moved = false;
    {
        auto lock = doc_.lock();
        const auto placed = selectedRects(doc_);
        if (placed.empty())
            return false;
        const PageRecord& r = doc_.pageRecord();
        const float page = direction == Direction::Vertical ? r.get(PageRecord::PageHeight)
                                                            : r.get(PageRecord::PageWidth);
        std::vector<Move> moves;
        for (const Placed& p : placed) {
            const float start = startOf(p.rect, direction);
            const float size = endOf(p.rect, direction) - start;
            moves.push_back(along(p.id, direction, (page - size) * 0.5f - start));
        }
        moved = moveAsOneStep(doc_, moves);
    }
    viewport()->update();
    return moved;
}

bool CLabelView::SpaceSelectionEvenly(Direction direction)
{
    bool moved = false;
    {
        auto lock = doc_.lock();
        const auto placed = selectedRects(doc_);
        if (placed.size() < 3)
            return false;
        const auto d = direction;
        // The first (the one starting first, the first in selection order on
        // equal starts) and the last (ending last, likewise) stay.
        std::size_t first = 0, last = 0;
        for (std::size_t i = 1; i < placed.size(); ++i) {
            if (startOf(placed[i].rect, d) < startOf(placed[first].rect, d))
                first = i;
            if (endOf(placed[i].rect, d) > endOf(placed[last].rect, d))
                last = i;
        }
        // One component spans all the others: there is no room to share out
        // (the gap would be negative and the others pushed out before it).
        if (first != last) {
            std::vector<const Placed*> middle;
            float sizes = 0;
            for (std::size_t i = 0; i < placed.size(); ++i) {
                if (i == first || i == last)
                    continue;
                middle.push_back(&placed[i]);
                sizes += endOf(placed[i].rect, d) - startOf(placed[i].rect, d);
            }
            // Equal starts keep their selection order.
            std::stable_sort(middle.begin(), middle.end(), [d](const Placed* a, const Placed* b) {
                return startOf(a->rect, d) < startOf(b->rect, d);
            });
            const float gap =
                (startOf(placed[last].rect, d) - endOf(placed[first].rect, d) - sizes) /
                float(placed.size() - 1);
            std::vector<Move> moves;
            float previousEnd = endOf(placed[first].rect, d);
            for (const Placed* p : middle) {
                const float start = startOf(p->rect, d);
                const float size = endOf(p->rect, d) - start;
                const float by = previousEnd + gap - start;
                moves.push_back(along(p->id, d, by));
                previousEnd = start + by + size;
            }
            moved = moveAsOneStep(doc_, moves);
        }
    }
    viewport()->update();
    return moved;
}

bool CLabelView::reorderAsOneStep(const std::vector<std::pair<ComponentId, int>>& places)
{
    std::vector<ComponentId> ids;
    bool differs = false;
    for (const auto& [id, index] : places) {
        ids.push_back(id);
        differs = differs || doc_.indexOf(id) != index;
    }
    if (!differs)
        return false;
    doc_.history().pushSelection(doc_, ids, UndoAction::AttributesChanged, true);
    doc_.reorder(places);
    doc_.history().recordAfterStates(doc_);
    return true;
}

bool CLabelView::BringToFront()
{
    bool changed = false;
    {
        auto lock = doc_.lock();
        const auto& sel = doc_.selection();
        if (sel.empty())
            return false;
        // Appended at the end one after the other: the selection in its
        // order on top.
        const int n = int(doc_.components().size());
        const int k = int(sel.size());
        std::vector<std::pair<ComponentId, int>> places;
        for (int i = 0; i < k; ++i)
            places.emplace_back(sel[std::size_t(i)], n - k + i);
        changed = reorderAsOneStep(places);
    }
    viewport()->update();
    return changed;
}

bool CLabelView::SendToBack()
{
    bool changed = false;
    {
        auto lock = doc_.lock();
        const auto& sel = doc_.selection();
        if (sel.empty())
            return false;
        // Each put before the first one after the other: the last selected
        // ends at the bottom.
        const int k = int(sel.size());
        std::vector<std::pair<ComponentId, int>> places;
        for (int i = 0; i < k; ++i)
            places.emplace_back(sel[std::size_t(i)], k - 1 - i);
        changed = reorderAsOneStep(places);
    }
    viewport()->update();
    return changed;
}

} // namespace tk

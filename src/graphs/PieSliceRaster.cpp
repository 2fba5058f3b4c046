#include "graphs/PieSliceRaster.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>

#include "engine/DrawingToolkit.h"

// How a slice's scratch image reaches the canvas: it is white except for the fill the erasing
// leaves, the radii and the outline ring, and white is transparent. So the canvas changes
// only where that fill is not white, on the radii and on the ring. The ring is the same black
// for every slice and nothing drawn later can cover it (fills stop short of it, radii and
// labels are black), so drawing it once is enough. The erasing paints white horizontal runs
// and rectangles only; per row, the fill left is the interior minus those runs.

namespace {

const Pen kOutlinePen = Pen::Solid(3, kBlack);
constexpr Color kInteriorMark{0x010203};   // never a pen or background colour here
constexpr int kNoLow = INT_MAX;
constexpr int kNoHigh = INT_MIN;

}   // namespace

void CPieSliceRaster::Begin(Canvas& canvas, Extent target, const Rect& rcPie, bool filled)
{
    m_pCanvas = &canvas;
    m_rcBounds = Rect{0, 0, target.cx, target.cy}.Intersected({0, 0, canvas.Width(), canvas.Height()});
    if (canvas.GetClipRgn())
        m_rcBounds = m_rcBounds.Intersected(*canvas.GetClipRgn());
    m_rcPie = rcPie;
    m_bFilled = filled;
    m_bOutlineDrawn = false;
    m_bHaveEnd = false;
    m_bFillKnown = false;
    m_interior.clear();
    if (filled)
        ComputeInterior();
}

// The interior of each row: the pixels the ellipse fills and its 3-pixel outline leaves
// showing, one run per row. Drawn on a scratch canvas of the visible part only; the canvas
// places every pixel of an ellipse the same way wherever it is clipped or moved.
void CPieSliceRaster::ComputeInterior()
{
    const Rect grown = m_rcPie.Inflated(1);
    const Rect visible = grown.Intersected(m_rcBounds);
    if (visible.IsEmpty())
        return;
    Canvas scratch(visible.Width(), visible.Height());
    scratch.SelectPen(kOutlinePen);
    scratch.SelectBrush(Brush::Solid(kInteriorMark));
    scratch.Ellipse(m_rcPie.Offsetted(-visible.left, -visible.top));
    m_nInteriorTop = visible.top;
    m_interior.assign(size_t(visible.Height()), Run{1, 0});
    const Bitmap& bmp = scratch.GetBitmap();
    for (int y = 0; y < bmp.height; ++y) {
        const Color* row = bmp.Row(y);
        int first = 0;
        while (first < bmp.width && row[first] != kInteriorMark)
            ++first;
        if (first == bmp.width)
            continue;
        int last = bmp.width - 1;
        while (row[last] != kInteriorMark)
            --last;
        m_interior[size_t(y)] = {visible.left + first, visible.left + last};
    }
}

void CPieSliceRaster::Draw(const PieSliceGeometry& geo, int series)
{
    Canvas& dc = *m_pCanvas;
    if (m_rcBounds.IsEmpty())
        return;
    if (m_bFilled)
        UpdateFill(geo);
    const bool fills = !m_fillRuns.empty() && m_bFilled;
    // The start radius is the end radius of the slice before, still black except where this
    // slice's fill paints.
    const bool startDrawn = m_bHaveEnd && geo.ptStart == m_ptLastEnd;
    // A slice thinner than a pixel that leaves no fill changes nothing.
    if (m_bOutlineDrawn && startDrawn && geo.ptEnd == geo.ptStart && !fills)
        return;
    const std::optional<Rect> oldClip = dc.GetClipRgn();
    dc.SelectClipRgn(m_rcBounds);
    const Pen oldPen = dc.SelectPen(kOutlinePen);
    if (!m_bOutlineDrawn) {
        const Brush oldBrush = dc.SelectBrush(Brush::Null());
        dc.Ellipse(m_rcPie);
        dc.SelectBrush(oldBrush);
        m_bOutlineDrawn = true;
    }
    bool painted = false;
    if (fills) {
        const Brush brush = MakeSeriesBrush(series, false);
        if (!(brush.kind == Brush::Kind::Solid && brush.color == kWhite)) {
            PaintFill(brush);
            painted = true;
        }
    }
    if (!startDrawn || painted) {
        if (startDrawn)
            dc.SelectClipRgn(m_rcFill);
        dc.MoveTo(geo.ptCenter.x, geo.ptCenter.y);
        dc.LineTo(geo.ptStart.x, geo.ptStart.y);
        dc.SelectClipRgn(m_rcBounds);
    }
    if (geo.ptEnd != geo.ptStart) {
        dc.MoveTo(geo.ptCenter.x, geo.ptCenter.y);
        dc.LineTo(geo.ptEnd.x, geo.ptEnd.y);
    }
    m_ptLastEnd = geo.ptEnd;
    m_bHaveEnd = true;
    dc.SelectPen(oldPen);
    dc.SelectClipRgn(oldClip);
}

bool CPieSliceRaster::FillsMayReach(const Rect& rc) const
{
    if (!m_bFilled)
        return false;
    const int y0 = std::max(rc.top, m_nInteriorTop);
    const int y1 = std::min(rc.bottom, m_nInteriorTop + int(m_interior.size()));
    for (int y = y0; y < y1; ++y) {
        const Run span = m_interior[size_t(y - m_nInteriorTop)];
        if (span.first <= span.last && span.first < rc.right && span.last >= rc.left)
            return true;
    }
    return false;
}

void CPieSliceRaster::UpdateFill(const PieSliceGeometry& geo)
{
    const FillKey key{geo.ptStart, geo.ptEnd, geo.nStartQuadrant, geo.nEndQuadrant, geo.nMarked};
    if (m_bFillKnown && key == m_fillKey)
        return;
    m_fillKey = key;
    m_bFillKnown = true;
    m_fillRuns.clear();
    m_rcFill = {};
    ComputeFill(geo);
}

// Each point of an edge erases from itself toward xLimit, that column left out.
void CPieSliceRaster::CollectEdge(const std::vector<Point>& points, int xLimit, EdgeRows& rows)
{
    rows.xLimit = xLimit;
    if (points.empty()) {
        rows.yMin = 0;
        rows.yMax = -1;
        return;
    }
    // The points step monotonically away from the centre, so the ends hold the extreme rows.
    rows.yMin = std::min(points.front().y, points.back().y);
    rows.yMax = std::max(points.front().y, points.back().y);
    const size_t count = size_t(rows.yMax - rows.yMin + 1);
    rows.lowest.assign(count, kNoLow);
    rows.highest.assign(count, kNoHigh);
    for (Point p : points) {
        const size_t i = size_t(p.y - rows.yMin);
        if (p.x < xLimit)
            rows.lowest[i] = std::min(rows.lowest[i], p.x);
        else if (p.x > xLimit)
            rows.highest[i] = std::max(rows.highest[i], p.x);
    }
}

void CPieSliceRaster::ComputeFill(const PieSliceGeometry& g)
{
    if (m_interior.empty())
        return;
    const int cx = g.ptCenter.x, cy = g.ptCenter.y;
    const int left = g.nLeft, top = g.nTop, right = g.nRight, bottom = g.nBottom;

    // Erased rectangles (right and bottom exclusive; inverted ones erase nothing).
    std::array<Rect, 6> rects;
    size_t nRects = 0;

    const int xEnd = g.nEraseEndX;
    EdgePoints(cx, cy, g.ptEnd.x, g.ptEnd.y, m_points);
    CollectEdge(m_points, xEnd, m_endRows);
    if (!m_points.empty()) {
        const Point p = m_points.back();
        if (g.nEndQuadrant == 2)
            rects[nRects++] = {left - 2, top - 1, cx, p.y + 1};
        else if (g.nEndQuadrant == 4)
            rects[nRects++] = {cx, p.y, right + 1, bottom + 1};
    }

    const int xStart = g.nEraseStartX;
    EdgePoints(cx, cy, g.ptStart.x, g.ptStart.y, m_points);
    CollectEdge(m_points, xStart, m_startRows);
    if (!m_points.empty()) {
        const Point p = m_points.back();
        if (g.nStartQuadrant == 1)
            rects[nRects++] = {cx, top - 1, right + 1, p.y};
        else if (g.nStartQuadrant == 3)
            rects[nRects++] = {left - 2, p.y + 1, cx, bottom + 1};
        else if (g.nStartQuadrant == 2)
            rects[nRects++] = {left - 1, top - 1, p.x, p.y};
    }

    if (!(g.nMarked & kPieUpperLeft))
        rects[nRects++] = {left - 3, top - 1, cx + 1, cy + 1};
    if (!(g.nMarked & kPieLowerLeft))
        rects[nRects++] = {left - 3, cy, cx + 1, bottom + 1};
    if (!(g.nMarked & kPieLowerRight))
        rects[nRects++] = {cx, cy, right + 1, bottom + 1};
    if (!(g.nMarked & kPieUpperRight))
        rects[nRects++] = {cx, top - 1, right + 1, cy};

    // Bands of rows that the same rectangles cross.
    const int y0 = m_nInteriorTop, y1 = m_nInteriorTop + int(m_interior.size());
    std::array<int, 2 + 2 * 6> cuts;
    size_t nCuts = 0;
    cuts[nCuts++] = y0;
    cuts[nCuts++] = y1;
    for (size_t i = 0; i < nRects; ++i) {
        if (rects[i].IsEmpty())
            continue;
        for (int y : {rects[i].top, rects[i].bottom})
            if (y > y0 && y < y1)
                cuts[nCuts++] = y;
    }
    std::sort(cuts.begin(), cuts.begin() + nCuts);
    nCuts = size_t(std::unique(cuts.begin(), cuts.begin() + nCuts) - cuts.begin());

    // Rows the edges cross: both edges start on the centre row, so together they are one range.
    int edgeLo = INT_MAX, edgeHi = INT_MIN;
    for (const EdgeRows* r : {&m_endRows, &m_startRows}) {
        if (r->yMin <= r->yMax) {
            edgeLo = std::min(edgeLo, r->yMin);
            edgeHi = std::max(edgeHi, r->yMax);
        }
    }

    // A handful of runs each time: an insertion sort by first column.
    auto sortRuns = [](Run* runs, size_t count) {
        for (size_t i = 1; i < count; ++i)
            for (size_t j = i; j > 0 && runs[j].first < runs[j - 1].first; --j)
                std::swap(runs[j], runs[j - 1]);
    };
    for (size_t band = 0; band + 1 < nCuts; ++band) {
        const int b0 = cuts[band], b1 = cuts[band + 1];
        std::array<Run, 6> erased;
        size_t nErased = 0;
        for (size_t i = 0; i < nRects; ++i)
            if (!rects[i].IsEmpty() && rects[i].top <= b0 && b0 < rects[i].bottom)
                erased[nErased++] = {rects[i].left, rects[i].right - 1};
        sortRuns(erased.data(), nErased);
        int need = m_rcPie.left;   // the first pie column not yet erased
        for (size_t i = 0; i < nErased && erased[i].first <= need; ++i)
            need = std::max(need, erased[i].last + 1);
        const bool covered = need >= m_rcPie.right;
        int ya = b0, yb = b1;
        if (covered) {
            ya = std::max(b0, edgeLo);
            yb = std::min(b1, edgeHi == INT_MIN ? INT_MIN : edgeHi + 1);
        }
        for (int y = ya; y < yb; ++y) {
            const Run span = m_interior[size_t(y - y0)];
            if (span.first > span.last)
                continue;
            std::array<Run, 6 + 4> runs;
            size_t nRuns = nErased;
            std::copy_n(erased.begin(), nErased, runs.begin());
            for (const EdgeRows* r : {&m_endRows, &m_startRows}) {
                if (y < r->yMin || y > r->yMax)
                    continue;
                const size_t i = size_t(y - r->yMin);
                if (r->lowest[i] != kNoLow)
                    runs[nRuns++] = {r->lowest[i], r->xLimit - 1};
                if (r->highest[i] != kNoHigh)
                    runs[nRuns++] = {r->xLimit + 1, r->highest[i]};
            }
            sortRuns(runs.data(), nRuns);
            int x = span.first;
            for (size_t i = 0; i < nRuns && x <= span.last; ++i) {
                if (runs[i].last < x)
                    continue;
                if (runs[i].first > span.last)
                    break;
                if (runs[i].first > x)
                    AddRun(y, x, runs[i].first - 1);
                x = std::max(x, runs[i].last + 1);
            }
            if (x <= span.last)
                AddRun(y, x, span.last);
        }
    }
}

void CPieSliceRaster::AddRun(int y, int x1, int x2)
{
    m_fillRuns.push_back({y, x1, x2});
    m_rcFill = m_rcFill.IsEmpty() ? Rect{x1, y, x2 + 1, y + 1}
                                  : Rect{std::min(m_rcFill.left, x1), std::min(m_rcFill.top, y),
                                         std::max(m_rcFill.right, x2 + 1), std::max(m_rcFill.bottom, y + 1)};
}

void CPieSliceRaster::PaintFill(const Brush& brush)
{
    Bitmap& bitmap = m_pCanvas->GetBitmap();
    for (const FillRun& run : m_fillRuns) {
        Color* row = bitmap.Row(run.y);
        if (brush.kind == Brush::Kind::Solid) {
            std::fill(row + run.first, row + run.last + 1, brush.color);
            continue;
        }
        if (brush.kind != Brush::Kind::Pattern)
            continue;
        const Color* tile = brush.tile.data() + ((run.y % 6) + 6) % 6 * 6;
        int tx = ((run.first % 6) + 6) % 6;
        for (int x = run.first; x <= run.last; ++x) {
            if (tile[tx] != kWhite)
                row[x] = tile[tx];
            if (++tx == 6)
                tx = 0;
        }
    }
}

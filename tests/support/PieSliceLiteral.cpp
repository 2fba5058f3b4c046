/*
 * Draws pie slices the slow way, each on its own white scratch canvas the size of the target, and
 * a pie painter that draws every slice so. DrawPieSliceLiteral fills the whole ellipse, erases
 * with white what lies outside the slice, draws both radii, puts the outline back and copies the
 * non-white pixels onto the real canvas. CLiteralPiePainter::DrawSlices walks the slices in order,
 * each sweep starting where the previous drawn slice ended.
 */
#include "support/PieSliceLiteral.h"

#include <cmath>

#include "engine/DrawingToolkit.h"
#include "settings/PieOptions.h"

namespace {

// The outline is three pixels wide; the erasing rectangles reach past the ellipse bounds (left -
// 3, right + 1) so the outline outside the slice is wiped too.
const Pen kOutlinePen = Pen::Solid(3, kBlack);

// White over whatever of the ellipse lies outside the slice, the outline included.
void EraseOutsideSlice(Canvas& dc, const PieSliceGeometry& g, std::vector<Point>& startEdge,
                       std::vector<Point>& endEdge)
{
    const int cx = g.ptCenter.x, cy = g.ptCenter.y;
    const int left = g.nLeft, top = g.nTop, right = g.nRight, bottom = g.nBottom;
    const Brush white = Brush::Solid(kWhite);
    EdgePoints(cx, cy, g.ptEnd.x, g.ptEnd.y, endEdge);
    EdgePoints(cx, cy, g.ptStart.x, g.ptStart.y, startEdge);
    const Pen oldPen = dc.SelectPen(Pen::Solid(1, kWhite));

    const int xEnd = g.nEraseEndX;
    // Each edge point is wiped with a one-pixel white line along its row to the erase x the
    // geometry gives for that radius.
    for (Point p : endEdge) {
        dc.MoveTo(p.x, p.y);
        dc.LineTo(xEnd, p.y);
    }
    // The last edge point bounds a rectangle that clears the rest of that radius's quadrant; for
    // the end radius only quadrants 2 and 4 need one.
    if (!endEdge.empty()) {
        const Point p = endEdge.back();
        if (g.nEndQuadrant == 2)
            dc.FillRect({left - 2, top - 1, cx, p.y + 1}, white);
        else if (g.nEndQuadrant == 4)
            dc.FillRect({cx, p.y, right + 1, bottom + 1}, white);
    }

    const int xStart = g.nEraseStartX;
    for (Point p : startEdge) {
        dc.MoveTo(p.x, p.y);
        dc.LineTo(xStart, p.y);
    }
    if (!startEdge.empty()) {
        const Point p = startEdge.back();
        if (g.nStartQuadrant == 1)
            dc.FillRect({cx, top - 1, right + 1, p.y}, white);
        else if (g.nStartQuadrant == 3)
            dc.FillRect({left - 2, p.y + 1, cx, bottom + 1}, white);
        else if (g.nStartQuadrant == 2)
            dc.FillRect({left - 1, top - 1, p.x, p.y}, white);
    }

    if (!(g.nMarked & kPieUpperLeft))
        dc.FillRect({left - 3, top - 1, cx + 1, cy + 1}, white);
    if (!(g.nMarked & kPieLowerLeft))
        dc.FillRect({left - 3, cy, cx + 1, bottom + 1}, white);
    if (!(g.nMarked & kPieLowerRight))
        dc.FillRect({cx, cy, right + 1, bottom + 1}, white);
    if (!(g.nMarked & kPieUpperRight))
        dc.FillRect({cx, top - 1, right + 1, cy}, white);
    dc.SelectPen(oldPen);
}

void DrawOutlinedEllipse(Canvas& dc, const Rect& rc, const Brush& brush)
{
    const Pen oldPen = dc.SelectPen(kOutlinePen);
    const Brush oldBrush = dc.SelectBrush(brush);
    dc.Ellipse(rc);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

}   // namespace

void DrawPieSliceLiteral(Canvas& canvas, Extent target, const Rect& rcPie, const PieSliceGeometry& geo,
                         const Brush& brush, bool noFill, std::vector<Point>& startEdge, std::vector<Point>& endEdge)
{
    const Rect all{0, 0, target.cx, target.cy};
    Canvas slice(target.cx, target.cy);
    // With noFill the ellipse is filled white, so only its outline and the radii survive the
    // white-transparent copy at the end.
    DrawOutlinedEllipse(slice, rcPie, noFill ? Brush::Solid(kWhite) : brush);
    if (!noFill)
        EraseOutsideSlice(slice, geo, startEdge, endEdge);

    const Pen oldPen = slice.SelectPen(kOutlinePen);
    slice.MoveTo(geo.ptCenter.x, geo.ptCenter.y);
    slice.LineTo(geo.ptStart.x, geo.ptStart.y);
    slice.MoveTo(geo.ptCenter.x, geo.ptCenter.y);
    slice.LineTo(geo.ptEnd.x, geo.ptEnd.y);
    slice.SelectPen(oldPen);

    // Erasing whitened the outline where it crossed the erased area; this second canvas holds the
    // whole ellipse outline with a white inside, so only the outline is laid back over the slice.
    if (!noFill) {
        Canvas outline(target.cx, target.cy);
        DrawOutlinedEllipse(outline, rcPie, Brush::Solid(kWhite));
        slice.TransparentImage({0, 0}, outline, all, kWhite);
    }
    // White is transparent in this copy, so pixels a brush paints pure white show whatever was
    // under them.
    canvas.TransparentImage({0, 0}, slice, all, kWhite);
}

void CLiteralPiePainter::DrawSlices()
{
    const Rect& rcPie = Layout().rcPie;
    if (rcPie.IsEmpty())
        return;
    Canvas& dc = Dc();
    const unsigned flags = m_pOptions->Options;
    const bool noFill = (flags & kPieNoFill) != 0;
    double start = 0.0;
    for (int i = 1; i <= SliceCount(); ++i) {
        // Negative values draw as their magnitude; v <= 0 is false for NaN, hence the separate
        // test. A skipped slice leaves start where it was.
        const double v = std::fabs(SliceValue(i));
        if (v <= 0 || std::isnan(v))
            continue;
        const double share = Share(v);
        // A share of 0.25 sweeps 90 degrees, and the next drawn slice starts 90 degrees further
        // on.
        const double sweep = share * 360;
        const PieSliceGeometry geo = ComputePieSliceGeometry(rcPie, start, sweep);
        DrawPieSliceLiteral(dc, {m_rcTarget.Width(), m_rcTarget.Height()}, rcPie, geo, MakeSeriesBrush(i, false),
                            noFill, m_startEdge, m_endEdge);
        // Each label is drawn as soon as its slice is, so a later slice's copy can cover part of
        // it.
        if (flags & kPieDataLabels) {
            const CFont* old = dc.SelectFont(nullptr);
            dc.DrawText(PieLabelText(m_pOptions->Labels, share, v, i),
                        Rect::FromCorner(geo.ptAnchor.x, geo.ptAnchor.y, 1, 1), geo.nLabelFormat | kDtNoClip);
            dc.SelectFont(old);
        }
        start += sweep;
    }
}

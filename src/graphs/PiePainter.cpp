#include "graphs/PiePainter.h"

#include <algorithm>
#include <cmath>

#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "graphs/PieSlice.h"
#include "settings/PieOptions.h"

PieLayout ComputePieLayout(const Rect& rcImage, int width, unsigned flags, bool hasTitle, bool hasSubTitle)
{
    PieLayout lo;
    lo.rcInset = {rcImage.left + 5, rcImage.top + 3, rcImage.right - 5, rcImage.bottom - 3};
    const Rect& in = lo.rcInset;
    Rect plot = in;
    if (flags & kPieDataLabels) {
        plot.left += 55;
        plot.top += 20;
        plot.right -= 55;
        plot.bottom -= 20;
    }
    if (flags & kPieLegend)
        plot.right -= 30;
    if (hasTitle)
        plot.top += 20;
    if (hasSubTitle)
        plot.bottom -= 17;
    // Never taller than wide: the pie may be an ellipse lying down, not standing up.
    if (plot.Height() > plot.Width()) {
        const int d = int(std::ceil((plot.Height() - plot.Width()) / 2.0));
        plot.top += d;
        plot.bottom -= d;
    }
    lo.rcPlot = plot;
    const Point c = plot.CenterPoint();
    lo.rcTitle = Rect::FromCorner(c.x - (width - 2) / 2, in.top - 1, width - 2, 17);
    lo.rcSubTitle = Rect::FromCorner(c.x - (width - 2) / 2, in.bottom - 17, width - 2, 17);
    const int legendTop = hasTitle ? in.top + 20 : in.top;
    lo.rcLegend = Rect::FromCorner(in.right - 25, legendTop, 25, in.bottom - legendTop + 1);
    lo.rcPie = plot;
    if (flags & kPieCircular) {
        const int side = std::min(plot.Width(), plot.Height());
        const int half = side / 2;
        lo.rcPie = Rect::FromCorner(c.x - half, c.y - half, side, side);
    }
    return lo;
}

int CPiePainter::SliceCount() const
{
    return (m_pOptions->Options & kPieSeriesInColumns) ? m_frame.nRows : m_frame.nColumns;
}

double CPiePainter::SliceValue(int number) const
{
    return (m_pOptions->Options & kPieSeriesInColumns) ? Table().GetValue(0, number - 1)
                                                        : Table().GetValue(number - 1, 0);
}

void CPiePainter::ComputeTotal()
{
    m_dTotal = 0.0;
    m_dLargest = 0.0;
    const int count = SliceCount();
    for (int i = 1; i <= count; ++i) {
        const double v = std::fabs(SliceValue(i));
        m_dTotal += v;
        m_dLargest = std::max(m_dLargest, v);
    }
    m_dScaledTotal = 0.0;
    if (!std::isinf(m_dTotal))
        return;
    for (int i = 1; i <= count; ++i)
        m_dScaledTotal += std::fabs(SliceValue(i)) / m_dLargest;
}

// Magnitudes near the largest double add up to infinity, which would give every slice a share
// of 0; in units of the largest magnitude the sum stays finite.
double CPiePainter::Share(double magnitude) const
{
    if (std::isinf(m_dTotal))
        return magnitude / m_dLargest / m_dScaledTotal;
    return magnitude / m_dTotal;
}

int CPiePainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();
    ComputeTotal();
    const std::string& title = CGraphOptions::Title();
    const std::string& subTitle = m_pOptions->SubTitle;
    m_layout = ComputePieLayout(m_frame.rcImage, m_frame.nWidth, flags, !title.empty(), !subTitle.empty());
    m_frame.rcInset = m_layout.rcInset;

    DrawSlices();
    DrawTitle(dc, m_layout.rcTitle, title);
    if (!subTitle.empty()) {
        const CFont* old = dc.SelectFont(nullptr);
        dc.DrawText(subTitle, m_layout.rcSubTitle, kDtCenter | kDtVCenter);
        dc.SelectFont(old);
    }
    std::optional<ScopedClip> insideBorder;
    if (flags & kPieBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kPieLegend)
        DrawSwatchLegend(dc, m_layout.rcLegend, SliceCount(), !(flags & kPieNoFill));
    return 1;
}

void CPiePainter::DrawSlices()
{
    // A pie rectangle without area has no ellipse to cut slices from.
    if (m_layout.rcPie.IsEmpty())
        return;
    BeginSlices(!(m_pOptions->Options & kPieNoFill));
    double start = 0.0;
    const int count = SliceCount();
    for (int i = 1; i <= count; ++i) {
        const Brush brush = MakeSeriesBrush(i, false);
        start += DrawSlice(std::fabs(SliceValue(i)), start, i, brush);
    }
}

void CPiePainter::BeginSlices(bool filled)
{
    m_raster.Begin(Dc(), {m_rcTarget.Width(), m_rcTarget.Height()}, m_layout.rcPie, filled);
}

void CPiePainter::DrawSliceShape(const PieSliceGeometry& geo, const Brush& brush, bool)
{
    m_raster.Draw(geo, brush);
}

double CPiePainter::DrawSlice(double v, double start, int number, const Brush& brush)
{
    if (v <= 0)
        return 0;
    Canvas& dc = Dc();
    const unsigned flags = m_pOptions->Options;
    const bool noFill = (flags & kPieNoFill) != 0;
    const double share = Share(v);
    const double sweep = share * 360;
    const PieSliceGeometry geo = ComputePieSliceGeometry(m_layout.rcPie, start, sweep);
    DrawSliceShape(geo, brush, noFill);

    if (flags & kPieDataLabels) {
        const std::string text = PieLabelText(m_pOptions->Labels, share, v, number);
        const CFont* old = dc.SelectFont(nullptr);
        dc.DrawText(text, Rect::FromCorner(geo.ptAnchor.x, geo.ptAnchor.y, 1, 1), geo.nLabelFormat | kDtNoClip);
        dc.SelectFont(old);
    }
    return sweep;
}

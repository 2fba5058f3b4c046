#include "support/LiteralPainters.h"

#include <string>

#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/NumberFormat.h"
#include "engine/PixelMath.h"

void DrawCategoryAxisLiteral(Canvas& dc, const VerticalAxisLayout& lo, bool gridlines, std::string_view xLabel)
{
    const Rect& plot = lo.rcPlot;
    const double p = double(lo.nPlotWidth) / lo.nCategories;
    const int stride = CategoryLabelStride(p);
    for (int j = 0; j <= lo.nCategories; ++j) {
        const int x = plot.left + TruncPixel(j * p);
        dc.MoveTo(x, plot.bottom - 3);
        dc.LineTo(x, plot.bottom + 3);
        if (gridlines && j != 0)
            DrawGridLine(dc, x, plot.bottom - 4, x, plot.top);
        if (j > 0 && (j - 1) % stride == 0) {
            const int c = plot.left + TruncPixel((j - 0.5) * p);
            const Rect rc = Rect::FromCorner(c - lo.nPixelsPerCategory / 2 + 1, plot.bottom + 2,
                                             lo.nPixelsPerCategory, 18);
            dc.DrawText(std::to_string(j), rc, kDtCenter | kDtVCenter | kDtNoClip);
        }
    }
    DrawHorizontalAxisTitle(dc, lo.rcCategoryTitle, xLabel, false, 0, false);
}

void DrawSideCategoryAxisLiteral(Canvas& dc, const HorizontalAxisLayout& lo, bool gridlines, std::string_view yLabel)
{
    const Rect& plot = lo.rcPlot;
    const double band = double(lo.nPlotHeight) / lo.nCategories;
    const bool right = lo.bCategoriesRight;
    for (int i = 0; i <= lo.nCategories; ++i) {
        const int y = TruncPixel(plot.bottom - band * i);
        if (right) {
            dc.MoveTo(plot.right - 3, y);
            dc.LineTo(plot.right + 2, y);
        } else {
            dc.MoveTo(plot.left - 2, y);
            dc.LineTo(plot.left + 3, y);
        }
        if (i >= 1) {
            const int top = TruncPixel(plot.bottom - band * (i - 0.5)) - 10;
            const Rect rc = Rect::FromCorner(right ? plot.right + 7 : plot.left - 22, top, 18, 20);
            const std::string label = FitNumberText(FormatNumber(i), dc, 18);
            dc.DrawText(label, rc, (right ? kDtLeft : kDtRight) | kDtVCenter);
        }
        if (gridlines && i != 0)
            DrawGridLine(dc, right ? plot.left : plot.left + 5, y, plot.right, y);
    }
    DrawVerticalAxisTitle(dc, lo.rcCategoryTitle, yLabel, false, 0, false);
}

// --- Column ---------------------------------------------------------------------------------

void CLiteralColumnPainter::DrawCategories(bool gridlines, std::string_view xLabel)
{
    DrawCategoryAxisLiteral(Dc(), m_layout, gridlines, xLabel);
}

void CLiteralColumnPainter::DrawGroupedColumns()
{
    Canvas& dc = Dc();
    const int P = m_layout.nPixelsPerCategory;
    const int n = m_series.SeriesCount();
    const int gap = TruncPixel(P * 0.08);
    const int inner = P - 2 * gap;
    const int b = (inner + n - 1) / n;
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    const int y0 = MapValueY(m_layout, 0.0);

    for (int s = 0; s < n; ++s) {
        for (int c = 0; c < m_series.CategoryCount(); ++c) {
            const double v = m_series.Value(s, c);
            const int x = MapCategoryX(m_layout, c) + gap + s * (b - 1);
            const Rect bar = Rect{x, MapValueY(m_layout, v), x + b - 1, y0}.Normalized();
            FillSeriesRect(dc, bar, s + 1);
            FrameBlack(dc, bar.Closed());
            if (labels)
                DrawDataLabel(bar, m_pOptions->Label == 1 ? c + 1 : v, v < 0);
        }
    }
}

void CLiteralColumnPainter::DrawStackedColumns()
{
    Canvas& dc = Dc();
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    for (int c = 0; c < m_series.CategoryCount(); ++c) {
        const int x1 = MapCategoryX(m_layout, c + 0.2);
        const int x2 = MapCategoryX(m_layout, c + 0.8);
        double positive = 0.0, negative = 0.0;
        for (int s = 0; s < m_series.SeriesCount(); ++s) {
            const double v = m_series.Value(s, c);
            const bool below = v < 0;
            double& base = below ? negative : positive;
            const double end = Saturated(base + v);
            const Rect seg = Rect{x1, MapValueY(m_layout, base), x2, MapValueY(m_layout, end)}.Normalized();
            FillSeriesRect(dc, seg, s + 1);
            FrameBlack(dc, seg.Closed());
            base = end;
            if (!labels)
                continue;
            if (m_series.IsOutermost(s, c))
                DrawDataLabel(seg, m_pOptions->Label == 1 ? c + 1 : base, below);
        }
    }
}

// --- Bar ------------------------------------------------------------------------------------

void CLiteralBarPainter::DrawCategories(bool gridlines, std::string_view yLabel)
{
    DrawSideCategoryAxisLiteral(Dc(), m_layout, gridlines, yLabel);
}

void CLiteralBarPainter::DrawGroupedBars()
{
    Canvas& dc = Dc();
    const int P = m_layout.nPixelsPerCategory;
    const int n = m_series.SeriesCount();
    const int gap = TruncPixel(P * 0.08);
    const int inner = P - 2 * gap;
    const int t = (inner + n - 1) / n;
    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    const int x0 = MapValueX(m_layout, 0.0);

    for (int s = 0; s < n; ++s) {
        for (int c = 0; c < m_series.CategoryCount(); ++c) {
            const double v = m_series.Value(s, c);
            const int top = MapCategoryY(m_layout, c) - gap - ((s + 1) * t - s);
            const Rect bar = Rect{x0, top, MapValueX(m_layout, v), top + t - 1}.Normalized();
            const Rect grown = bar.Closed();
            FillSeriesRect(dc, bar, s + 1);
            FrameBlack(dc, grown);
            if (labels)
                DrawDataLabel(grown, m_pOptions->Label == kBarLabelCategory ? c + 1 : v, v, false);
        }
    }
}

void CLiteralBarPainter::DrawStackedBars()
{
    Canvas& dc = Dc();
    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    for (int c = 0; c < m_series.CategoryCount(); ++c) {
        const int y1 = MapCategoryY(m_layout, c + 0.8);
        const int y2 = MapCategoryY(m_layout, c + 0.2);
        double positive = 0.0, negative = 0.0;
        for (int s = 0; s < m_series.SeriesCount(); ++s) {
            const double v = m_series.Value(s, c);
            const bool below = v < 0;
            double& base = below ? negative : positive;
            const double end = Saturated(base + v);
            const Rect seg = Rect{MapValueX(m_layout, base), y1, MapValueX(m_layout, end), y2}.Normalized();
            const Rect grown = seg.Closed();
            FillSeriesRect(dc, seg, s + 1);
            FrameBlack(dc, grown);
            base = end;
            if (!labels)
                continue;
            if (m_series.IsOutermost(s, c))
                DrawDataLabel(grown, m_pOptions->Label == kBarLabelCategory ? c + 1 : base, v, true);
        }
    }
}

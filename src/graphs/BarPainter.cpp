#include "graphs/BarPainter.h"

#include <algorithm>
#include <string>

#include "data/DataTable.h"
#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GraphFonts.h"
#include "engine/PixelMath.h"
#include "settings/BarOptions.h"

int CBarPainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();

    m_series = SeriesTable(Table(), m_frame, (flags & kBarSeriesInColumns) != 0);

    const ValueRange data = ComputeCategoryValueExtent(m_series, (flags & kBarStacked) != 0, (flags & kBarAutoRange) != 0,
                                                       m_pOptions->RangeMin, m_pOptions->RangeMax);
    const ValueRange categories = ValueRange{0.0, double(m_series.CategoryCount())}.Widened();

    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    m_layout = ComputeHorizontalAxisLayout(m_frame.rcImage, m_frame.nWidth, titles, (flags & kBarLegend) != 0,
                                           data.min, data.max, categories.min, categories.max);
    m_frame.rcInset = m_layout.rcInset;

    DrawHorizontalAxisLines(dc, m_layout);
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawSideCategoryAxis(dc, m_layout, (flags & kBarYGrid) != 0, titles.yLabel);
    DrawHorizontalValueAxis(dc, m_layout, (flags & kBarXGrid) != 0);
    DrawHorizontalAxisTitle(dc, m_layout.rcValueTitle, titles.xLabel, m_layout.scale.scaled,
                            m_layout.scale.exponent, false);
    std::optional<ScopedClip> insideBorder;
    if (flags & kBarBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kBarLegend)
        DrawSwatchLegend(dc, m_layout.rcLegend, m_series.SeriesCount(), true);

    if (m_series.SeriesCount() > 0 && m_series.CategoryCount() > 0) {
        std::optional<ScopedClip> clip;
        if (!(flags & kBarAutoRange))
            clip.emplace(dc, m_layout.rcPlot);
        if (flags & kBarStacked)
            DrawStackedBars();
        else
            DrawGroupedBars();
    }
    return 1;
}

// Series 0 is the lowest bar of its group; neighbours share their outline row.
void CBarPainter::DrawGroupedBars()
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

void CBarPainter::DrawStackedBars()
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

// A label stands right of a bar of non-negative value and left of a negative one, centred on
// the bar when the bar is thick enough. Its width is measured in the font current before the
// data-label font is selected; a stacked label is kept off the next segment by a space.
void CBarPainter::DrawDataLabel(const Rect& r, double number, double value, bool stacked)
{
    Canvas& dc = Dc();
    const bool negative = value < 0;
    std::string text = FormatNumber(number);
    if (stacked)
        text = negative ? text + " " : " " + text;
    const Extent ext = dc.GetTextExtent(text);
    const CFont* old = dc.SelectFont(&TheGraphFonts().dataLabel);
    const int h = dc.GetTextMetrics().value_or(ext.cy);
    const int y = h < r.Height() - 1 ? r.top + (r.Height() - h) / 2 - 1 : r.top - 2;
    const int w = ext.cx;
    Rect rc;
    unsigned format = negative ? kDtRight : kDtLeft;
    if (stacked) {
        rc = Rect::FromCorner(negative ? r.left - w : r.right, y, w, h);
    } else {
        rc = Rect::FromCorner(negative ? r.left - w - 1 : r.right + 3, y, w, h);
        format |= kDtNoClip;
    }
    dc.DrawText(text, rc, format);
    dc.SelectFont(old);
}

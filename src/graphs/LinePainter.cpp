/*
 * Paints the line graph: PaintGraph builds the series from the table, computes the value extent
 * and lays out the axes, a second time when a named legend needs a different width, then draws
 * axes, title, border, legend and finally the series. DrawSeries maps each category centre to a
 * pixel column, collects the runs ForEachPixelRun reports (first and end category, column), and
 * hands every series to DrawColumnPolylines.
 */
#include "graphs/LinePainter.h"

#include <algorithm>
#include <vector>

#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/Markers.h"
#include "engine/PixelRuns.h"
#include "graphs/ColumnPolylines.h"
#include "settings/LineOptions.h"

// The dialog offers "&Y = 0" while auto-ranging is chosen, so it is honoured as the scatter
// graph honours it: an extent wholly above 0 starts at 0, one wholly below 0 ends at 0.
ValueRange CLinePainter::ComputeExtent() const
{
    const CLineOptions& opt = *m_pOptions;
    // A fixed range comes from the options, put in order and widened.
    if (!(opt.Options & kLineAutoRange))
        return ValueRange{opt.YMin, opt.YMax}.Ordered().Widened();
    // With nothing to scan, a default ValueRange stands in before widening.
    const ValueRange data = ScanColumnsMinMax(Table(), 0, -1).value_or(ValueRange{});
    return ((opt.Options & kLineOriginY) ? data.ToZero() : data).Ordered().Widened();
}

int CLinePainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();

    // Rebuilt each paint, so this frame's table and the orientation flag decide which lines are
    // series.
    m_series = SeriesTable(Table(), m_frame, (flags & kLineSeriesInColumns) != 0);

    // One band per category: n categories span 0..n before widening, and category j is centred at
    // j + 0.5, as DrawSeries maps it.
    const ValueRange categories = ValueRange{0.0, double(m_series.CategoryCount())}.Widened();
    const ValueRange data = ComputeExtent();

    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    const bool legend = (flags & kLineLegend) != 0;
    m_layout = ComputeVerticalAxisLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(), titles, legend, data.min,
                                         data.max, categories.min, categories.max);
    NamedLegend named;
    // The legend is measured only when names exist; a named legend of another width reruns the
    // layout so the plot gives up that width.
    if (legend && HasSeriesNames(m_series.SeriesInColumns())) {
        named = MakeNamedLegend(m_layout.rcLegend.Height(), m_series.SeriesCount(), kMarkerLegendTextOffset,
                                m_frame.nWidth, [&](int i) { return SeriesName(i - 1, m_series.SeriesInColumns()); });
        if (named.nWidth != kLegendWidth)
            m_layout = ComputeVerticalAxisLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(), titles, legend,
                                                 data.min, data.max, categories.min, categories.max, named.nWidth);
    }
    // Taken from the final layout, after any second pass.
    m_frame.rcInset = m_layout.rcInset;

    DrawVerticalAxisLines(dc, m_layout);
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawCategories((flags & kLineXGrid) != 0, titles.xLabel);
    DrawValueAxis(dc, m_layout, (flags & kLineYGrid) != 0, titles.yLabel);
    // Declared here so the clip inside the border, once set, holds for the legend and series drawn
    // below and lasts until PaintGraph returns.
    std::optional<ScopedClip> insideBorder;
    if (flags & kLineBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kLineLegend)
        DrawMarkerLegend(dc, m_layout.rcLegend, m_series.SeriesCount(), named.labels);
    DrawSeries();
    return 1;
}

void CLinePainter::DrawCategories(bool gridlines, std::string_view xLabel)
{
    DrawCategoryAxis(Dc(), m_layout, gridlines, xLabel, CategoryNames(m_series.SeriesInColumns()));
}

// Each marker is drawn after the segment that ends at its point and before the one that
// starts there. Line colours take the 0-based series index, markers the 1-based number.
void CLinePainter::DrawSeries()
{
    Canvas& dc = Dc();
    const unsigned flags = m_pOptions->Options;
    const Rect found = dc.VisibleBounds();
    const Rect& plot = m_layout.rcPlot;
    // With a fixed range values may fall outside the plot, so lines are clipped to the plot and
    // markers to the plot grown by 2 pixels; with auto-ranging only the visible bounds clip.
    const bool clip = !(flags & kLineAutoRange);
    const Rect lineClip = clip ? found.Intersected(plot) : found;
    const Rect markerClip = clip ? found.Intersected(plot.Inflated(2)) : found;

    // Every series shares the columns of the category centres.
    std::vector<PointRun> runs;
    ForEachPixelRun(
        m_series.CategoryCount(), [this](int j) { return MapCategoryX(m_layout, j + 0.5); },
        [&](int first, int end, int x) {
            runs.push_back({first, end, x});
        });
    PolylineSeries series{m_series.Data(), m_series.SeriesStride(), m_series.CategoryStride(), m_series.SeriesCount(),
                          m_series.CategoryCount()};
    PolylineStyle style;
    style.markers = (flags & kLineMarkers) != 0;
    style.markerSize = m_pOptions->Marker;
    style.lineNumberOffset = 0;
    style.markerNumberOffset = 1;
    // The axis, the plot's bottom and its height carry the vertical mapping of values to the
    // polylines.
    DrawColumnPolylines(dc, series, runs, {m_layout.axis, plot.bottom, m_layout.nPlotHeight}, style, lineClip,
                        markerClip);
}

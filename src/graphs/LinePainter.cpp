#include "graphs/LinePainter.h"

#include <algorithm>
#include <vector>

#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/Markers.h"
#include "settings/LineOptions.h"

// The dialog offers "&Y = 0" while auto-ranging is chosen, so it is honoured as the scatter
// graph honours it: an extent wholly above 0 starts at 0, one wholly below 0 ends at 0.
ValueRange CLinePainter::ComputeExtent() const
{
    const CLineOptions& opt = *m_pOptions;
    if (!(opt.Options & kLineAutoRange))
        return ValueRange{opt.YMin, opt.YMax}.Ordered().Widened();
    const ValueRange data = ScanColumnsMinMax(Table(), 0, -1).value_or(ValueRange{});
    return ((opt.Options & kLineOriginY) ? data.ToZero() : data).Ordered().Widened();
}

int CLinePainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();

    m_series = SeriesTable(Table(), m_frame, (flags & kLineSeriesInColumns) != 0);

    const ValueRange categories = ValueRange{0.0, double(m_series.CategoryCount())}.Widened();
    const ValueRange data = ComputeExtent();

    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    m_layout = ComputeVerticalAxisLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(), titles,
                                         (flags & kLineLegend) != 0, data.min, data.max, categories.min, categories.max);
    m_frame.rcInset = m_layout.rcInset;

    DrawVerticalAxisLines(dc, m_layout);
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawCategoryAxis(dc, m_layout, (flags & kLineXGrid) != 0, titles.xLabel);
    DrawValueAxis(dc, m_layout, (flags & kLineYGrid) != 0, titles.yLabel);
    std::optional<ScopedClip> insideBorder;
    if (flags & kLineBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kLineLegend)
        DrawMarkerLegend(dc, m_layout.rcLegend, m_series.SeriesCount());
    DrawSeries();
    return 1;
}

// Each marker is drawn after the segment that ends at its point and before the one that
// starts there. Line colours take the 0-based series index, markers the 1-based number.
void CLinePainter::DrawSeries()
{
    Canvas& dc = Dc();
    const unsigned flags = m_pOptions->Options;
    const bool markers = (flags & kLineMarkers) != 0;
    const bool clip = !(flags & kLineAutoRange);
    const Rect& plot = m_layout.rcPlot;
    const Rect lineClip = plot;
    const Rect markerClip{plot.left - 2, plot.top - 2, plot.right + 2, plot.bottom + 2};
    std::optional<ScopedClip> scope;
    if (clip)
        scope.emplace(dc, lineClip);

    // Every series shares the columns of the category centres.
    std::vector<int> columns(size_t(m_series.CategoryCount()));
    for (int j = 0; j < m_series.CategoryCount(); ++j)
        columns[size_t(j)] = MapCategoryX(m_layout, j + 0.5);

    for (int s = 0; s < m_series.SeriesCount(); ++s) {
        Point previous;
        for (int j = 0; j < m_series.CategoryCount(); ++j) {
            const Point p{columns[size_t(j)], MapValueY(m_layout, m_series.Value(s, j))};
            if (j > 0)
                DrawSeriesLine(dc, previous.x, previous.y, p.x, p.y, s);
            if (markers) {
                if (scope)
                    scope->Narrow(markerClip);
                DrawMarker(dc, p.x, p.y, s + 1, m_pOptions->Marker);
                if (scope)
                    scope->Narrow(lineClip);
            }
            previous = p;
        }
    }
}

#include "graphs/ScatterPainter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataTable.h"
#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/Markers.h"
#include "engine/PixelMath.h"
#include "engine/PixelRuns.h"
#include "graphs/ColumnPolylines.h"
#include "settings/ScatterOptions.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kXLabelRowHeight = 20;
constexpr int kYTitleWidth = 20;

// A segment whose two ends lie beyond the same edge of rc has no pixel inside it; under a
// specified range most segments of a wide table are such, and skipping them early saves the
// line setup.
bool BothOnOneSideOutside(const Rect& rc, int x1, int y1, int x2, int y2)
{
    return (x1 < rc.left && x2 < rc.left) || (x1 >= rc.right && x2 >= rc.right) || (y1 < rc.top && y2 < rc.top) ||
           (y1 >= rc.bottom && y2 >= rc.bottom);
}

}  // namespace

ScatterLayout ComputeScatterLayout(const Rect& rcImage, int imageWidth, int valueLabelWidth, const AxisTitles& titles,
                                   bool legend, bool xScalable, const ScatterExtent& extent)
{
    ScatterLayout lo;
    const int L = rcImage.left + 5, T = rcImage.top + 3, R = rcImage.right - 5, B = rcImage.bottom - 3;
    lo.rcInset = {L, T, R, B};
    lo.nValueLabelWidth = valueLabelWidth;

    const int top = titles.title.empty() ? T + 3 : T + kTitleHeight;
    lo.rcTitle = Rect::FromCorner(L + 1, T - 1, imageWidth - 2, kTitleHeight);
    int bottom = B - kXLabelRowHeight;

    lo.bYAxisAtRight = extent.xMax <= 0;
    int left, right;
    if (lo.bYAxisAtRight) {
        right = R - valueLabelWidth;
        left = L + 3;
    } else {
        left = L + valueLabelWidth;
        right = legend ? R : R - 16;
    }
    if (legend) {
        right -= 30;
        lo.rcLegend = Rect::FromCorner(R - 25, top, 25, bottom - top + 1);
    }

    int h = bottom - top + 1;
    if (!titles.xLabel.empty())
        h -= kTitleHeight;
    lo.yAxis = ComputeNiceAxis(extent.yMin, extent.yMax, std::max(1, VerticalTargetIntervals(h)));
    lo.yAxis.dataMin = extent.yMin;
    lo.yAxis.dataMax = extent.yMax;
    lo.yScale = ComputeScaleExponent(extent.yMin, extent.yMax, lo.yAxis.step);
    if (!titles.yLabel.empty() || lo.yScale.scaled)
        left += kYTitleWidth;

    int w = right - left + 1;
    if (!titles.yLabel.empty())
        w -= kYTitleWidth;
    lo.xAxis = ComputeNiceAxis(extent.xMin, extent.xMax, std::max(1, HorizontalTargetIntervals(w)));
    lo.xAxis.dataMin = extent.xMin;
    lo.xAxis.dataMax = extent.xMax;
    if (xScalable)
        lo.xScale = ComputeScaleExponent(extent.xMin, extent.xMax, lo.xAxis.step);
    if (!titles.xLabel.empty() || lo.xScale.scaled)
        bottom -= kTitleHeight;

    lo.rcXTitle = Rect::FromCorner(L + 1, B - kTitleHeight, imageWidth - 2, kTitleHeight);
    lo.rcYTitle = Rect::FromCorner(L + 1, top, kYTitleWidth, bottom - top + 1);
    lo.rcPlot = {left, top, right, bottom};
    lo.nPlotWidth = right - left;
    lo.nPlotHeight = bottom - top;
    lo.nXLabelWidth = lo.nPlotWidth / lo.xAxis.nIntervals;
    lo.nPixelsPerYInterval = lo.nPlotHeight / lo.yAxis.nIntervals;

    const Rect& plot = lo.rcPlot;
    if (extent.xMax <= 0)
        lo.crossing.x = plot.right;
    else if (extent.xMin >= 0)
        lo.crossing.x = plot.left;
    else
        lo.crossing.x = TruncPixel(plot.right - double(lo.xAxis.nAbove) * lo.nPlotWidth / lo.xAxis.nIntervals);
    if (extent.yMax <= 0)
        lo.crossing.y = plot.top;
    else if (extent.yMin >= 0)
        lo.crossing.y = plot.bottom;
    else
        lo.crossing.y = plot.top + TruncPixel(double(lo.yAxis.nAbove) * lo.nPlotHeight / lo.yAxis.nIntervals);
    return lo;
}

double CScatterPainter::Cell(int line, int index) const
{
    return m_bSeriesInColumns ? Table().GetValue(line, index) : Table().GetValue(index, line);
}

void CScatterPainter::ComputeShape()
{
    m_nLines = m_bSeriesInColumns ? m_frame.nColumns : m_frame.nRows;
    m_nAlong = m_bSeriesInColumns ? m_frame.nRows : m_frame.nColumns;
    if (m_nLines == 0 || m_nAlong == 0) {
        m_shape = ScatterShape::General;
        m_nSeries = 0;
    } else if (m_nLines == 1) {
        m_shape = ScatterShape::OneLine;
        m_nSeries = 1;
    } else if (m_nAlong == 1) {
        m_shape = ScatterShape::EachCell;
        m_nSeries = m_nLines;
    } else {
        m_shape = ScatterShape::General;
        m_nSeries = m_nLines - 1;
    }
}

void CScatterPainter::ComputeExtent()
{
    const CDataTable& table = Table();
    const uint32_t flags = m_pOptions->Options;
    ScatterExtent& e = m_extent;
    e = {};

    ValueRange x, y;
    const std::optional<ValueRange> xLine = m_bSeriesInColumns ? ScanColumnMinMax(table, 0) : ScanRowMinMax(table, 0);
    x = xLine.value_or(x).Widened();

    if (m_nLines == 1) {
        y = x;
        x = {0.0, double(m_nAlong)};
    } else if (m_nAlong == 1) {
        y = (m_bSeriesInColumns ? ScanRowMinMax(table, 0) : ScanColumnMinMax(table, 0)).value_or(y);
        x = {0.0, 1.0};
    } else {
        y = (m_bSeriesInColumns ? ScanColumnsMinMax(table, 1, -1) : ScanRowsMinMax(table, 1, -1)).value_or(y);
    }

    if (flags & kScatterAutoRange) {
        if (flags & kScatterOriginX)
            x = x.ToZero();
        if (flags & kScatterOriginY)
            y = y.ToZero();
    } else {
        // The properties dialog stores each range as (smaller, larger); a record set otherwise
        // is read the same way.
        x = ValueRange{m_pOptions->XMin, m_pOptions->XMax}.Ordered();
        y = ValueRange{m_pOptions->YMin, m_pOptions->YMax}.Ordered();
    }
    x = x.Widened();
    y = y.Widened();
    e = {x.min, x.max, y.min, y.max};
}

bool CScatterPainter::PixelToData(Point px, double& x, double& y) const
{
    const ScatterLayout& lo = m_layout;
    if (!m_bPainted || lo.nPlotWidth <= 0 || lo.nPlotHeight <= 0)
        return false;
    x = AxisValueAt(lo.xAxis, px.x - lo.rcPlot.left, lo.nPlotWidth);
    y = AxisValueAt(lo.yAxis, lo.rcPlot.bottom - px.y, lo.nPlotHeight);
    return true;
}

int CScatterPainter::PaintGraph()
{
    const uint32_t flags = m_pOptions->Options;
    Canvas& dc = Dc();

    m_bSeriesInColumns = (flags & kScatterSeriesInColumns) != 0;
    ComputeShape();
    ComputeExtent();

    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    const bool xScalable = m_frame.nRows != 1 && m_frame.nColumns != 1;
    m_layout = ComputeScatterLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(), titles,
                                    (flags & kScatterLegend) != 0, xScalable, m_extent);
    m_frame.rcInset = m_layout.rcInset;
    m_bPainted = true;

    DrawAxisLines();
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawXAxis();
    DrawYAxis();
    std::optional<ScopedClip> insideBorder;
    if (flags & kScatterBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kScatterLegend)
        DrawMarkerLegend(dc, m_layout.rcLegend, m_nSeries);
    DrawSeries();
    return 1;
}

void CScatterPainter::DrawAxisLines()
{
    Canvas& dc = Dc();
    const Rect& plot = m_layout.rcPlot;
    const Point cross = m_layout.crossing;
    dc.MoveTo(cross.x, plot.top);
    dc.LineTo(cross.x, plot.bottom);
    dc.MoveTo(plot.left, cross.y);
    dc.LineTo(plot.right, cross.y);
}

void CScatterPainter::DrawXAxis()
{
    Canvas& dc = Dc();
    const ScatterLayout& lo = m_layout;
    const Rect& plot = lo.rcPlot;
    const int n = lo.xAxis.nIntervals;
    const int lw = lo.nXLabelWidth;
    const bool gridlines = (m_pOptions->Options & kScatterXGrid) != 0;
    for (int i = 0; i <= n; ++i) {
        const double v = AxisTickValue(lo.xAxis, i, lo.xScale.scaled ? lo.xScale.exponent : 0);
        const int x = plot.left + TruncPixel(i * (double(lo.nPlotWidth) / n));
        const std::string label = FitNumberText(FormatNumber(v), dc, lw);
        dc.DrawText(label, Rect::FromCorner(x - lw / 2 + 1, plot.bottom + 2, lw, 18), kDtCenter | kDtVCenter);
        dc.MoveTo(x, plot.bottom - 3);
        dc.LineTo(x, plot.bottom + 3);
        if (gridlines && v != 0)
            DrawGridLine(dc, x, plot.bottom - 4, x, plot.top);
    }
    DrawHorizontalAxisTitle(dc, lo.rcXTitle, CGraphOptions::XaxisLabel(), lo.xScale.scaled, lo.xScale.exponent,
                            false);
}

void CScatterPainter::DrawYAxis()
{
    Canvas& dc = Dc();
    const ScatterLayout& lo = m_layout;
    const Rect& plot = lo.rcPlot;
    const int n = lo.yAxis.nIntervals;
    const int lw = lo.nValueLabelWidth;
    const bool gridlines = (m_pOptions->Options & kScatterYGrid) != 0;
    const int labelLeft = lo.bYAxisAtRight ? plot.right + 7 : plot.left - lw - 3;
    const unsigned align = lo.bYAxisAtRight ? kDtLeft : kDtRight;
    const int tickStart = lo.bYAxisAtRight ? plot.right - 3 : plot.left - 2;
    const int gridStart = lo.bYAxisAtRight ? plot.left : tickStart + 7;
    for (int i = 0; i <= n; ++i) {
        const double v = AxisTickValue(lo.yAxis, i, lo.yScale.scaled ? lo.yScale.exponent : 0);
        const int y = TruncPixel(plot.bottom - i * (double(lo.nPlotHeight) / n));
        const std::string label = FitNumberText(FormatNumber(v), dc, lw);
        dc.DrawText(label, Rect::FromCorner(labelLeft, y - 12, lw, 25), align | kDtVCenter);
        dc.MoveTo(tickStart, y);
        dc.LineTo(tickStart + 5, y);
        if (gridlines && v != 0)
            DrawGridLine(dc, gridStart, y, plot.right, y);
    }
    DrawVerticalAxisTitle(dc, lo.rcYTitle, CGraphOptions::YaxisLabel(), lo.yScale.scaled, lo.yScale.exponent, false);
}

template <typename F>
void CScatterPainter::ForEachPoint(F f) const
{
    switch (m_shape) {
    case ScatterShape::OneLine:
        for (int i = 0; i < m_nAlong; ++i)
            f(1, i, double(i) + 1, Cell(0, i));
        break;
    case ScatterShape::EachCell:
        for (int s = 0; s < m_nSeries; ++s)
            f(s + 1, 0, 1.0, Cell(s, 0));
        break;
    case ScatterShape::General:
        for (int s = 1; s <= m_nSeries; ++s)
            for (int i = 0; i < m_nAlong; ++i)
                f(s, i, Cell(0, i), Cell(s, i));
        break;
    }
}

void CScatterPainter::DrawSeries()
{
    const uint32_t flags = m_pOptions->Options;
    if (!(flags & (kScatterConnect | kScatterMarkers)) || m_nSeries == 0)
        return;
    if (!(flags & kScatterConnect) && DrawMarkersOnce())
        return;
    if (m_shape == ScatterShape::EachCell || !DrawSeriesByColumns()) {
        if (flags & kScatterMarkers)
            DrawSeriesPointByPoint();
        else
            DrawJoinedLines();
    }
}

// When the X values never fall (or never rise), the points advance column by column as a line
// graph's do, and each pixel column draws only what shows. Otherwise false, having drawn nothing.
bool CScatterPainter::DrawSeriesByColumns()
{
    const double* values = Table().Values();
    if (values == nullptr)
        return false;
    const bool oneLine = m_shape == ScatterShape::OneLine;
    const long long K = Table().GetColumnCount();
    const long long along = m_bSeriesInColumns ? K : 1;    // from a point to the next on a line
    const long long across = m_bSeriesInColumns ? 1 : K;   // from a line to the next
    if (!oneLine) {
        bool rising = true, falling = true;
        for (long long i = 1; i < m_nAlong && (rising || falling); ++i) {
            const double a = values[(i - 1) * along], b = values[i * along];
            rising = rising && a <= b;
            falling = falling && a >= b;
        }
        if (!rising && !falling)
            return false;
    }
    auto xOf = [&](int i) { return oneLine ? double(i) + 1 : values[i * along]; };
    std::vector<PointRun> runs;
    ForEachPixelRun(m_nAlong, [&](int i) { return MapX(xOf(i)); },
                    [&](int first, int end, int x) { runs.push_back({first, end, x}); });

    Canvas& dc = Dc();
    const uint32_t flags = m_pOptions->Options;
    const Rect found = dc.VisibleBounds();
    const Rect& plot = m_layout.rcPlot;
    const bool clip = !(flags & kScatterAutoRange);
    PolylineSeries series{oneLine ? values : values + across, across, along, m_nSeries, m_nAlong};
    PolylineStyle style;
    style.lines = (flags & kScatterConnect) != 0;
    style.markers = (flags & kScatterMarkers) != 0;
    style.markerSize = m_pOptions->Marker;
    style.lineNumberOffset = 0;
    style.markerNumberOffset = 1;
    DrawColumnPolylines(dc, series, runs, {m_layout.yAxis, plot.bottom, m_layout.nPlotHeight}, style,
                        clip ? found.Intersected(plot) : found, clip ? found.Intersected(plot.Inflated(2)) : found);
    return true;
}

// Markers without lines are black pixels and nothing else, so what any number of points
// leave is the union of the distinct markers among them: each marker cell at each position is
// drawn once. False, having drawn nothing, when the positions would take too much memory.
bool CScatterPainter::DrawMarkersOnce()
{
    Canvas& dc = Dc();
    const Rect& plot = m_layout.rcPlot;
    std::optional<ScopedClip> clip;
    if (!(m_pOptions->Options & kScatterAutoRange))
        clip.emplace(dc, plot.Inflated(2));
    // Positions this far outside what can be drawn leave no pixel in it.
    constexpr int kReach = 16;
    const Rect area = dc.VisibleBounds().Inflated(kReach);
    if (area.IsEmpty())
        return true;
    constexpr long long kMostPositions = 1 << 24;
    if ((long long)area.Width() * area.Height() > kMostPositions)
        return false;
    static_assert(kMarkerCells <= 16);
    std::vector<uint16_t> cells(size_t(area.Width()) * size_t(area.Height()), 0);
    auto mark = [&](int px, int py, int n) {
        if (px >= area.left && px < area.right && py >= area.top && py < area.bottom)
            cells[size_t(py - area.top) * size_t(area.Width()) + size_t(px - area.left)] |=
                uint16_t(1u << MarkerCell(n));
    };
    const double* values = Table().Values();
    if (values == nullptr || m_shape != ScatterShape::General) {
        ForEachPoint([&](int n, int, double x, double y) { mark(MapX(x), MapY(y), n); });
    } else {
        // The order is free: point by point along the table's rows, each X mapped once.
        const long long K = Table().GetColumnCount();
        const long long along = m_bSeriesInColumns ? K : 1, across = m_bSeriesInColumns ? 1 : K;
        for (long long i = 0; i < m_nAlong; ++i) {
            const double* point = values + i * along;
            const int px = MapX(point[0]);
            for (int s = 1; s <= m_nSeries; ++s)
                mark(px, MapY(point[s * across]), s);
        }
    }
    const int size = m_pOptions->Marker;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint16_t* row = cells.data() + size_t(y - area.top) * size_t(area.Width());
        for (int x = area.left; x < area.right; ++x)
            for (unsigned bits = row[x - area.left]; bits != 0; bits &= bits - 1)
                DrawMarker(dc, x, y, __builtin_ctz(bits) + 1, size);
    }
    return true;
}

// Lines alone, in table order, where X wanders. A series' segments all have its one colour, so
// a segment whose box holds no pixel of another colour changes nothing. A summed-area table of
// those pixels, made again after every box's worth of drawn line (between two makings pixels only
// take the colour, so the table errs only toward drawing), tells that for each segment at once:
// a cloud of millions of joined points covers its plot long before its last segment.
void CScatterPainter::DrawJoinedLines()
{
    if (m_shape == ScatterShape::EachCell)
        return;   // a single point per series has no segment
    Canvas& dc = Dc();
    const Rect& plot = m_layout.rcPlot;
    std::optional<ScopedClip> clip;
    if (!(m_pOptions->Options & kScatterAutoRange))
        clip.emplace(dc, plot);
    const Rect visible = dc.VisibleBounds();
    const bool oneLine = m_shape == ScatterShape::OneLine;
    const int nLines = oneLine ? 1 : m_nSeries;
    const Bitmap& bitmap = dc.GetBitmap();
    std::vector<int32_t> table;
    for (int s = 1; s <= nLines; ++s) {
        auto pointAt = [&](int i) {
            return Point{MapX(oneLine ? double(i) + 1 : Cell(0, i)), MapY(Cell(oneLine ? 0 : s, i))};
        };
        Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int i = 0; i < m_nAlong; ++i) {
            const Point p = pointAt(i);
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
        }
        // Every segment lies within the box of its two points, so within this.
        const Rect reach = Rect{box.left, box.top, box.right + 1, box.bottom + 1}.Intersected(visible);
        if (reach.IsEmpty())
            continue;
        const Color colour = SeriesLineColorOf(s - 1);
        const long long width = reach.Width(), height = reach.Height(), area = width * height;
        constexpr long long kMostPixels = 1 << 24;
        const bool summed = area <= kMostPixels;
        bool known = false;
        long long drawn = 0;   // pixels of line, roughly, since the table was made
        auto makeTable = [&] {
            table.assign(size_t((width + 1) * (height + 1)), 0);
            for (long long y = 0; y < height; ++y) {
                const Color* row = bitmap.Row(int(reach.top + y)) + reach.left;
                int32_t across = 0;
                for (long long x = 0; x < width; ++x) {
                    across += row[x] != colour;
                    table[size_t((y + 1) * (width + 1) + x + 1)] = table[size_t(y * (width + 1) + x + 1)] + across;
                }
            }
            known = true;
            drawn = 0;
        };
        auto others = [&](const Rect& r) {   // pixels of another colour in r, relative to reach
            const long long w = width + 1;
            return table[size_t(r.bottom * w + r.right)] - table[size_t(r.top * w + r.right)] -
                   table[size_t(r.bottom * w + r.left)] + table[size_t(r.top * w + r.left)];
        };
        Point prev = pointAt(0);
        for (int i = 1; i < m_nAlong; ++i) {
            const Point p = pointAt(i);
            if (!(clip && BothOnOneSideOutside(plot, prev.x, prev.y, p.x, p.y))) {
                const Rect segment = Rect{std::min(prev.x, p.x), std::min(prev.y, p.y), std::max(prev.x, p.x) + 1,
                                          std::max(prev.y, p.y) + 1}
                                         .Intersected(reach);
                if (!segment.IsEmpty() &&
                    !(known && others(segment.Offsetted(-reach.left, -reach.top)) == 0)) {
                    DrawSeriesLine(dc, prev.x, prev.y, p.x, p.y, s - 1);
                    drawn += std::max(segment.Width(), segment.Height());
                    if (summed && drawn >= area)
                        makeTable();
                }
            }
            prev = p;
        }
    }
}

void CScatterPainter::DrawSeriesPointByPoint()
{
    const uint32_t flags = m_pOptions->Options;
    const bool connect = (flags & kScatterConnect) != 0;
    const bool markers = (flags & kScatterMarkers) != 0;
    Canvas& dc = Dc();
    const Rect& plot = m_layout.rcPlot;
    std::optional<ScopedClip> clip;
    if (!(flags & kScatterAutoRange))
        clip.emplace(dc, plot);
    const Rect markerClip = plot.Inflated(2);
    const int size = m_pOptions->Marker;
    int prevX = 0, prevY = 0;
    ForEachPoint([&](int n, int i, double x, double y) {
        const int px = MapX(x), py = MapY(y);
        if (connect && i > 0 && !(clip && BothOnOneSideOutside(plot, prevX, prevY, px, py)))
            DrawSeriesLine(dc, prevX, prevY, px, py, n - 1);
        if (markers) {
            if (clip)
                clip->Narrow(markerClip);
            DrawMarker(dc, px, py, n, size);
            if (clip)
                clip->Narrow(plot);
        }
        prevX = px;
        prevY = py;
    });
}

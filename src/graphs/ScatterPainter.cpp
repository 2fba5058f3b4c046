#include "graphs/ScatterPainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataTable.h"
#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/LastWriter.h"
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

// A point with a missing (NaN) coordinate is not drawn, and no segment joins it.
bool Missing(double x, double y) { return std::isnan(x) || std::isnan(y); }

// Tables of marker positions larger than this are not made.
constexpr long long kMostPositions = 1 << 24;

// The distinct markers among many points: a bit per marker cell at each position from which a
// marker can reach into the area given (positions farther out leave no pixel in it).
class MarkerPositions {
public:
    explicit MarkerPositions(const Rect& area)
        : m_area(area.IsEmpty() ? Rect{} : area.Inflated(kReach)),
          m_cells(size_t(m_area.Width()) * size_t(m_area.Height()), 0)
    {}
    void Mark(int px, int py, int n)
    {
        if (m_area.Contains(px, py))
            m_cells[size_t(py - m_area.top) * size_t(m_area.Width()) + size_t(px - m_area.left)] |=
                uint16_t(1u << MarkerCell(n));
    }
    // f(x, y, n) once for each marker cell marked at (x, y), n being the cell's first number.
    template <class F>
    void ForEach(F f) const
    {
        for (int y = m_area.top; y < m_area.bottom; ++y) {
            const uint16_t* row = m_cells.data() + size_t(y - m_area.top) * size_t(m_area.Width());
            for (int x = m_area.left; x < m_area.right; ++x)
                for (unsigned bits = row[x - m_area.left]; bits != 0; bits &= bits - 1)
                    f(x, y, std::countr_zero(bits) + 1);
        }
    }

private:
    static constexpr int kReach = 16;
    static_assert(kMarkerCells <= 16);
    Rect m_area;
    std::vector<uint16_t> m_cells;
};

}   // namespace

ScatterLayout ComputeScatterLayout(const Rect& rcImage, int imageWidth, int valueLabelWidth, const AxisTitles& titles,
                                   bool legend, bool xScalable, const ScatterExtent& extent, int legendWidth)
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
        right -= 30 + legendWidth - kLegendWidth;
        lo.rcLegend = Rect::FromCorner(R - legendWidth, top, legendWidth, bottom - top + 1);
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

int CScatterPainter::SeriesLine(int n) const
{
    // The general shape's line 0 holds the X values.
    return m_shape == ScatterShape::General ? n : n - 1;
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

    m_pointsX = xLine;
    if (m_nLines == 1) {
        m_pointsY = xLine;
        m_pointsX = ValueRange{1.0, double(m_nAlong)};
        y = x;
        x = {0.0, double(m_nAlong)};
    } else if (m_nAlong == 1) {
        m_pointsY = m_bSeriesInColumns ? ScanRowMinMax(table, 0) : ScanColumnMinMax(table, 0);
        m_pointsX = ValueRange{1.0, 1.0};
        y = m_pointsY.value_or(y);
        x = {0.0, 1.0};
    } else {
        m_pointsY = m_bSeriesInColumns ? ScanColumnsMinMax(table, 1, -1) : ScanRowsMinMax(table, 1, -1);
        y = m_pointsY.value_or(y);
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

std::string CScatterPainter::NearestSeriesName(Point px, int radius) const
{
    const ScatterLayout& lo = m_layout;
    if (!m_bPainted || lo.nPlotWidth <= 0 || lo.nPlotHeight <= 0 || !HasSeriesNames(m_bSeriesInColumns))
        return {};
    int nearest = 0;
    long long best = (long long)radius * radius;
    ForEachPoint([&](int n, int, double x, double y) {
        if (Missing(x, y))
            return;
        const long long dx = MapX(x) - px.x, dy = MapY(y) - px.y;
        // A tie goes to the later point, which is drawn over the earlier one.
        if (dx * dx + dy * dy <= best) {
            best = dx * dx + dy * dy;
            nearest = n;
        }
    });
    return nearest == 0 ? std::string() : SeriesName(SeriesLine(nearest), m_bSeriesInColumns);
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
    const bool legend = (flags & kScatterLegend) != 0;
    m_layout =
        ComputeScatterLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(), titles, legend, xScalable, m_extent);
    NamedLegend named;
    if (legend && HasSeriesNames(m_bSeriesInColumns)) {
        named = MakeNamedLegend(m_layout.rcLegend.Height(), m_nSeries, kMarkerLegendTextOffset, m_frame.nWidth,
                                [&](int i) { return SeriesName(SeriesLine(i), m_bSeriesInColumns); });
        if (named.nWidth != kLegendWidth)
            m_layout = ComputeScatterLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(), titles, legend,
                                            xScalable, m_extent, named.nWidth);
    }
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
        DrawMarkerLegend(dc, m_layout.rcLegend, m_nSeries, named.labels);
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
    DrawHorizontalAxisTitle(dc, lo.rcXTitle, CGraphOptions::XaxisLabel(), lo.xScale.scaled, lo.xScale.exponent, false);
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

template <typename F>
void CScatterPainter::ForEachPointBackward(F f) const
{
    switch (m_shape) {
    case ScatterShape::OneLine:
        for (int i = m_nAlong - 1; i >= 0; --i)
            if (!f(1, i, double(i) + 1, Cell(0, i)))
                return;
        break;
    case ScatterShape::EachCell:
        for (int s = m_nSeries - 1; s >= 0; --s)
            if (!f(s + 1, 0, 1.0, Cell(s, 0)))
                return;
        break;
    case ScatterShape::General:
        for (int s = m_nSeries; s >= 1; --s)
            for (int i = m_nAlong - 1; i >= 0; --i)
                if (!f(s, i, Cell(0, i), Cell(s, i)))
                    return;
        break;
    }
}

void CScatterPainter::DrawSeries()
{
    const uint32_t flags = m_pOptions->Options;
    const bool connect = (flags & kScatterConnect) != 0, markers = (flags & kScatterMarkers) != 0;
    if (!(connect || markers) || m_nSeries == 0)
        return;
    // A series of one point has no segment.
    if (!connect || m_shape == ScatterShape::EachCell) {
        if (!markers || DrawMarkersOnce())
            return;
    } else if (DrawSeriesByColumns()) {
        return;
    }
    if (!DrawSeriesBackward())
        DrawSeriesPointByPoint();
}

// When the X values never fall (or never rise), the points advance column by column as a line
// graph's do, and each pixel column draws only what shows; a missing Y breaks its series there.
// Otherwise (a missing X among them too) false, having drawn nothing.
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
    ForEachPixelRun(
        m_nAlong, [&](int i) { return MapX(xOf(i)); },
        [&](int first, int end, int x) {
            runs.push_back({first, end, x});
        });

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
    const Rect visible = dc.VisibleBounds();
    if (visible.IsEmpty())
        return true;
    if ((long long)visible.Width() * visible.Height() > kMostPositions)
        return false;
    MarkerPositions positions(visible);
    const double* values = Table().Values();
    if (values == nullptr || m_shape != ScatterShape::General) {
        ForEachPoint([&](int n, int, double x, double y) {
            if (!Missing(x, y))
                positions.Mark(MapX(x), MapY(y), n);
        });
    } else {
        // The order is free: point by point along the table's rows, each X mapped once.
        const long long K = Table().GetColumnCount();
        const long long along = m_bSeriesInColumns ? K : 1, across = m_bSeriesInColumns ? 1 : K;
        for (long long i = 0; i < m_nAlong; ++i) {
            const double* point = values + i * along;
            if (std::isnan(point[0]))
                continue;
            const int px = MapX(point[0]);
            // A missing Y is put on no row by the test TruncPixel makes of the fraction anyway,
            // which the compiler then makes once: the loop is as short as without gaps.
            for (int s = 1; s <= m_nSeries; ++s) {
                const double f = AxisFraction(m_layout.yAxis, point[s * across]) * m_layout.nPlotHeight;
                positions.Mark(px, f == f ? m_layout.rcPlot.bottom - TruncPixel(f) : INT_MIN, s);
            }
        }
    }
    const int size = m_pOptions->Marker;
    positions.ForEach([&](int x, int y, int n) { DrawMarker(dc, x, y, n, size); });
    return true;
}

// Where X wanders, the segments and markers are handed over last first: each pixel keeps the
// colour of the last op over it, and once the ops have covered the box of the points, the
// earlier points are not even read. A cloud of millions of joined points covers its box long
// before its last segment. Outside that box (within the segments' clip) only markers draw, all
// black, so what they leave there is the union of the distinct markers, in any order. False,
// having drawn nothing, when the area is too large.
bool CScatterPainter::DrawSeriesBackward()
{
    const uint32_t flags = m_pOptions->Options;
    const bool markers = (flags & kScatterMarkers) != 0;
    Canvas& dc = Dc();
    const Rect& plot = m_layout.rcPlot;
    const bool clip = !(flags & kScatterAutoRange);
    const Rect found = dc.VisibleBounds();
    const Rect lineBounds = clip ? found.Intersected(plot) : found;
    const Rect markerBounds = clip ? found.Intersected(plot.Inflated(2)) : found;
    if ((long long)markerBounds.Width() * markerBounds.Height() > CLastWriter::kMostPixels || !m_pointsX || !m_pointsY)
        return false;

    // Each mapping is monotonic (falling when the plot has a negative size), so the points'
    // pixels lie within the box of their extremes' pixels; segments stay within the box of their
    // ends.
    const int x0 = MapX(m_pointsX->min), x1 = MapX(m_pointsX->max);
    const int y0 = MapY(m_pointsY->min), y1 = MapY(m_pointsY->max);
    const Rect box = Rect{x0, y0, x1, y1}.Normalized().Closed();
    const Rect region = box.Intersected(lineBounds);
    std::array<MarkerPixels, kMarkerCells> shapes;
    for (int n = 1; n <= kMarkerCells; ++n)
        shapes[size_t(MarkerCell(n))] = MarkerPixelsOf(n, m_pOptions->Marker);
    const MarkerPixels& shape = shapes[0];   // every cell has the same offsets and size
    const Rect inner{region.left - shape.left, region.top - shape.top, region.right - shape.left - shape.size + 1,
                     region.bottom - shape.top - shape.size + 1};   // points whose cells lie within region
    MarkerPositions outside(markers ? markerBounds : Rect{});

    CLastWriter writer(dc, region);
    // A walk this long that has not filled the region looks for repeated ops from then on.
    constexpr long long kLongWalk = 1 << 16;
    long long handed = 0;
    CRepeatedOps repeated;
    bool lookForRepeats = false;
    // A point's ops are its segment from the point before, then its marker; backward, the
    // marker comes first and the segment waits for the point before. Once the region is full,
    // only the markers reaching out of it are still of interest.
    Point later;
    bool segmentWaits = false;
    int series = 0;
    Color colour = kBlack;
    ForEachPointBackward([&](int n, int i, double x, double y) {
        if (Missing(x, y)) {
            segmentWaits = false;
            return true;
        }
        const Point p{MapX(x), MapY(y)};
        if (markers && !inner.Contains(p.x, p.y))
            outside.Mark(p.x, p.y, n);
        if (writer.Full())
            return markers;
        if (++handed == kLongWalk)
            lookForRepeats = repeated.Index(region, [&](auto take) {
                ForEachPointBackward([&](int, int, double px, double py) {
                    return Missing(px, py) || take(Point{MapX(px), MapY(py)});
                });
            });
        if (n != series) {
            series = n;
            colour = SeriesLineColorOf(n - 1);
        }
        Point from, to;
        if (segmentWaits && !(clip && BothOnOneSideOutside(plot, p.x, p.y, later.x, later.y)) &&
            SeriesLineEnds(p.x, p.y, later.x, later.y, from, to) && !(lookForRepeats && repeated.Segment(from, to)))
            writer.Line(from, to, colour, lineBounds);
        if (markers && !(lookForRepeats && repeated.Marker(p, MarkerCell(n))))
            writer.Marker(p.x, p.y, shapes[size_t(MarkerCell(n))], markerBounds);
        later = p;
        segmentWaits = i > 0;
        return true;
    });

    Bitmap& bitmap = dc.GetBitmap();
    outside.ForEach([&](int x, int y, int n) {
        shapes[size_t(MarkerCell(n))].ForEachPixel(x, y, [&](int px, int py) {
            if (markerBounds.Contains(px, py) && !region.Contains(px, py))
                bitmap.Set(px, py, kBlack);
        });
    });
    return true;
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
    bool joined = false;   // whether the point before is present
    ForEachPoint([&](int n, int i, double x, double y) {
        if (Missing(x, y)) {
            joined = false;
            return;
        }
        const int px = MapX(x), py = MapY(y);
        if (connect && i > 0 && joined && !(clip && BothOnOneSideOutside(plot, prevX, prevY, px, py)))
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
        joined = true;
    });
}

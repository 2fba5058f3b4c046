#pragma once
// Graph type 5: pairs of numbers on two value axes that cross at the data origin, drawn as
// markers and polylines in table order. After a paint the painter also maps a canvas pixel
// back to data coordinates.
#include <optional>
#include <string>

#include "engine/AxisRanging.h"
#include "engine/NumberFormat.h"
#include "engine/PixelMath.h"
#include "engine/VerticalAxis.h"
#include "graphs/TypedPainter.h"
#include "settings/ScatterOptions.h"

class ScopedClip;

// How the table becomes series. One line of the table (column 0, or row 0) holds the X
// values; a table that is a single line along the series direction is one series over
// X = 1, 2, ...; one that is a single line across it makes each cell a series at X = 1.
enum class ScatterShape { General, OneLine, EachCell };

struct ScatterExtent {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
};

struct ScatterLayout {
    Rect rcInset;   // the image shrunk by the margins
    Rect rcTitle;
    Rect rcXTitle;
    Rect rcYTitle;
    Rect rcLegend;
    Rect rcPlot;
    int nPlotWidth = 0;
    int nPlotHeight = 0;
    ValueAxis xAxis;   // with the X extent it was computed from
    ValueAxis yAxis;
    ScaleDecision xScale;
    ScaleDecision yScale;
    int nValueLabelWidth = 0;
    int nXLabelWidth = 0;
    int nPixelsPerYInterval = 0;
    bool bYAxisAtRight = false;   // all X values at or below 0
    Point crossing;               // where the two axis lines meet
};

// Both extents must already be widened (minimum < maximum). xScalable is false for a
// table of a single row or column, whose X values are point numbers. A legend wider than the
// numbered one narrows the plot by as much.
ScatterLayout ComputeScatterLayout(const Rect& rcImage, int imageWidth, int valueLabelWidth, const AxisTitles& titles,
                                   bool legend, bool xScalable, const ScatterExtent& extent,
                                   int legendWidth = kLegendWidth);

class CScatterPainter : public CTypedPainter<CScatterOptions> {
public:
    // Data coordinates of canvas pixel (px, py) by the last paint's axes, without rounding;
    // false before the first paint or when the plot had no area.
    bool PixelToData(Point px, double& x, double& y) const;
    // The name of the series whose point the last paint drew nearest to canvas pixel px, when
    // one lies within radius pixels; empty when the series have no names or none is that near.
    std::string NearestSeriesName(Point px, int radius) const;

    const ScatterLayout& Layout() const { return m_layout; }
    const ScatterExtent& Extent() const { return m_extent; }
    ScatterShape Shape() const { return m_shape; }
    int SeriesCount() const { return m_nSeries; }

    int MapX(double x) const
    {
        return m_layout.rcPlot.left + TruncPixel(AxisFraction(m_layout.xAxis, x) * m_layout.nPlotWidth);
    }
    int MapY(double y) const
    {
        return m_layout.rcPlot.bottom - TruncPixel(AxisFraction(m_layout.yAxis, y) * m_layout.nPlotHeight);
    }

protected:
    int PaintGraph() override;
    // The series. The tests keep the literal drawing, point by point (DrawSeriesPointByPoint),
    // overriding this, to check it pixel for pixel.
    virtual void DrawSeries();
    void DrawSeriesPointByPoint();

private:
    double Cell(int line, int index) const;
    // The line of the table that holds series n (from 1).
    int SeriesLine(int n) const;
    void ComputeShape();
    void ComputeExtent();
    void DrawAxisLines();
    void DrawXAxis();
    void DrawYAxis();
    bool DrawSeriesByColumns();
    bool DrawMarkersOnce();
    bool DrawSeriesBackward();
    // f(n, i, x, y) for point i of series n, in drawing order, in data units.
    template <typename F>
    void ForEachPoint(F f) const;
    // The same points last first, while f returns true.
    template <typename F>
    void ForEachPointBackward(F f) const;

    bool m_bSeriesInColumns = false;
    int m_nLines = 0;   // columns with series in columns, rows otherwise
    int m_nAlong = 0;   // cells along one line
    ScatterShape m_shape = ScatterShape::General;
    int m_nSeries = 0;
    ScatterExtent m_extent;
    std::optional<ValueRange> m_pointsX, m_pointsY;   // the values the points take, nullopt without any
    ScatterLayout m_layout;
    bool m_bPainted = false;
};

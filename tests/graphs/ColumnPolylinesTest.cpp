// DrawColumnPolylines leaves what drawing every segment and marker in order leaves, pixel for
// pixel: each series in turn, each point's segment from the point before and then its marker.
#include "graphs/ColumnPolylines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/Markers.h"
#include "support/OracleCheck.h"

namespace {

constexpr int kWidth = 80, kHeight = 60;

struct Case {
    std::vector<double> data;
    PolylineSeries series;
    std::vector<PointRun> runs;
    RowMap rows;
    PolylineStyle style;
    Rect lineClip, markerClip;
};

// The drawing the fast path must match: every op, in order, under its own clip.
void DrawLiteral(Canvas& dc, const Case& c)
{
    const PolylineSeries& ps = c.series;
    const bool lines = c.style.lines && !c.lineClip.IsEmpty();
    const bool markers = c.style.markers && !c.markerClip.IsEmpty();
    for (int s = 0; s < ps.nSeries; ++s) {
        Point previous;
        bool joined = false;   // whether the point before is present
        for (const PointRun& run : c.runs)
            for (int i = run.first; i < run.end; ++i) {
                const double v = ps.data[(long long)s * ps.seriesStride + (long long)i * ps.pointStride];
                if (std::isnan(v)) {   // missing: no marker, and no segment to or from it
                    joined = false;
                    continue;
                }
                const Point p{run.x, c.rows(v)};
                if (lines && joined) {
                    ScopedClip clip(dc, c.lineClip);
                    DrawSeriesLine(dc, previous.x, previous.y, p.x, p.y, s + c.style.lineNumberOffset);
                }
                if (markers) {
                    ScopedClip clip(dc, c.markerClip);
                    DrawMarker(dc, p.x, p.y, s + c.style.markerNumberOffset, c.style.markerSize);
                }
                previous = p;
                joined = true;
            }
    }
}

// Both canvases start with a pattern that shows where nothing was drawn.
Canvas PatternCanvas()
{
    Canvas dc(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            dc.GetBitmap().Set(x, y, Color{uint32_t((x * 7 + y * 13) & 0xFF)});
    return dc;
}

std::string Describe(const Case& c, int round)
{
    return "round " + std::to_string(round) + ": " + std::to_string(c.series.nSeries) + " series of " +
           std::to_string(c.series.nPoints) + " points in " + std::to_string(c.runs.size()) + " columns, lines " +
           std::to_string(c.style.lines) + " markers " + std::to_string(c.style.markers) + " size " +
           std::to_string(c.style.markerSize) + ", point stride " + std::to_string(c.series.pointStride);
}

class ColumnPolylinesTest : public ::testing::Test {
protected:
    void SetUp() override { AcquireMarkerStrips(); }
    void TearDown() override { ReleaseMarkerStrips(); }

    static void ExpectSame(const Case& c, int round)
    {
        Canvas literal = PatternCanvas(), shipped = PatternCanvas();
        DrawLiteral(literal, c);
        DrawColumnPolylines(shipped, c.series, c.runs, c.rows, c.style, c.lineClip, c.markerClip);
        EXPECT_EQ(
            PixelDifference(literal.GetBitmap(), shipped.GetBitmap(), "column-polylines-" + std::to_string(round)), "")
            << Describe(c, round);
    }
};

// Missing values (NaN) punched into every series: isolated ones, runs of every length up to
// whole reduction blocks, leading and trailing runs, and now and then a whole series.
void PunchGaps(Case& c, std::mt19937& rng)
{
    auto uniform = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
    const int n = c.series.nPoints;
    auto gap = [&](int s, int first, int end) {
        for (int i = std::max(first, 0); i < std::min(end, n); ++i)
            c.data[size_t(s) * size_t(c.series.seriesStride) + size_t(i) * size_t(c.series.pointStride)] = std::nan("");
    };
    for (int s = 0; s < c.series.nSeries; ++s) {
        switch (uniform(0, 7)) {
        case 0: gap(s, 0, n); break;                                                // the whole series
        case 1: gap(s, 0, uniform(1, n)); break;                                    // leading
        case 2: gap(s, n - uniform(1, n), n); break;                                // trailing
        case 3: gap(s, uniform(0, n), n < 5000 ? n : uniform(4096, 9000)); break;   // whole blocks
        default: break;
        }
        const int runs = uniform(0, 6);
        for (int r = 0; r < runs; ++r) {
            const int first = uniform(0, n);
            gap(s, first, first + (uniform(0, 2) == 0 ? 1 : uniform(1, 300)));
        }
        for (int isolated = uniform(0, n / 8); isolated > 0; --isolated) {
            const int i = uniform(0, n - 1);
            gap(s, i, i + 1);
        }
    }
}

// A random case: values mostly walking within the axis, some far beyond it or not finite; columns
// of one point or of many (past the 4096 a column is reduced by at a time); few series or enough
// to be checked for repeats, whose few distinct values make repeats common. With gaps, missing
// values besides.
Case RandomCase(std::mt19937& rng, int round, bool gaps = false)
{
    auto uniform = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
    Case c;
    const double lo = uniform(-50, 50), hi = lo + uniform(1, 200);
    c.rows = {ComputeNiceAxis(lo, hi, 5), uniform(30, 58), uniform(0, 40)};

    const bool many = round % 5 == 4;
    const int nSeries = many ? uniform(64, 90) : uniform(1, 4);
    std::vector<int> sizes;
    int nPoints = 0;
    const int nRuns = round % 11 == 0 ? 1 : uniform(1, 12);
    for (int r = 0; r < nRuns; ++r) {
        const int kind = uniform(0, 9);
        const int size = kind < 5   ? 1
                         : kind < 9 ? uniform(2, 60)
                                    : (!many && round % 4 == 1 ? uniform(4000, 9000) : 200);
        sizes.push_back(size);
        nPoints += size;
    }
    if (round % 13 == 6) {   // one point per series: only markers
        sizes = {1};
        nPoints = 1;
    }
    int x = uniform(-6, 20);
    for (int size : sizes) {
        const int first = c.runs.empty() ? 0 : c.runs.back().end;
        c.runs.push_back({first, first + size, x});
        x += uniform(1, 9);
    }

    c.data.resize(size_t(nSeries) * size_t(nPoints));
    const bool inColumns = uniform(0, 1) == 1;
    c.series = {c.data.data(), inColumns ? 1 : nPoints, inColumns ? nSeries : 1, nSeries, nPoints};
    const double step = (hi - lo) / (many ? 3 : uniform(2, 40));
    for (int s = 0; s < nSeries; ++s) {
        double v = lo + (hi - lo) * uniform(0, 100) / 100.0;
        for (int i = 0; i < nPoints; ++i) {
            const int pick = uniform(0, 199);
            double value;
            if (many)
                value = lo + step * uniform(0, 3);   // few distinct rows: later series repeat earlier ones
            else if (pick == 0)
                value = std::nan("");
            else if (pick == 1)
                value = uniform(0, 1) ? HUGE_VAL : -HUGE_VAL;
            else if (pick == 2)
                value = uniform(0, 1) ? DBL_MAX : -DBL_MAX;
            else if (pick < 8)
                value = lo + (hi - lo) * (uniform(-300, 400) / 100.0);   // well outside the axis
            else
                value = v = v + step * (uniform(-100, 100) / 100.0);
            c.data[size_t(s) * c.series.seriesStride + size_t(i) * c.series.pointStride] = value;
        }
    }
    if (gaps)
        PunchGaps(c, rng);

    c.style.lines = uniform(0, 3) != 0;
    c.style.markers = uniform(0, 2) != 0;
    c.style.markerSize = uniform(1, 9);
    c.style.lineNumberOffset = uniform(0, 1) ? 0 : uniform(-3, 20);
    c.style.markerNumberOffset = uniform(0, 1) ? 1 : uniform(-3, 20);
    const Rect plot{uniform(0, 15), uniform(0, 15), uniform(40, kWidth), uniform(30, kHeight)};
    switch (uniform(0, 3)) {
    case 0:   // a fixed range: segments in the plot, markers a little beyond
        c.lineClip = plot;
        c.markerClip = plot.Inflated(2).Intersected({0, 0, kWidth, kHeight});
        break;
    case 1:   // auto-ranging: the whole canvas
        c.lineClip = c.markerClip = {0, 0, kWidth, kHeight};
        break;
    case 2:   // clips apart
        c.lineClip = plot;
        c.markerClip = {uniform(0, 30), uniform(0, 30), uniform(30, kWidth), uniform(30, kHeight)};
        break;
    default:   // an empty clip for one of them
        c.lineClip = uniform(0, 1) ? Rect{10, 10, 10, 40} : plot;
        c.markerClip = c.lineClip.IsEmpty() ? plot : Rect{20, 5, 60, 5};
        break;
    }
    return c;
}

TEST_F(ColumnPolylinesTest, SameAsEveryOpInOrder)
{
    std::mt19937 rng(18);
    for (int round = 0; round < 300; ++round)
        ExpectSame(RandomCase(rng, round), round);
}

TEST_F(ColumnPolylinesTest, MissingValuesBreakTheLines)
{
    std::mt19937 rng(19);
    for (int round = 0; round < 300; ++round)
        ExpectSame(RandomCase(rng, round, true), round);
}

// A column crossed by more points than a reduction block, moving one row at a time up and down
// across the plot and beyond it: the backward walk must stop at the right point.
TEST_F(ColumnPolylinesTest, LongColumnsOfSmallSteps)
{
    for (int markers = 0; markers < 2; ++markers) {
        Case c;
        c.rows = {ComputeNiceAxis(0, 100, 5), 50, 40};
        const int n = 9000;
        for (int i = 0; i < n; ++i)
            c.data.push_back(50 + 70 * std::sin(i / 700.0));
        c.series = {c.data.data(), n, 1, 1, n};
        c.runs = {{0, 3, 5}, {3, n - 2, 30}, {n - 2, n, 60}};
        c.style.markers = markers != 0;
        c.style.markerSize = 7;
        c.lineClip = {10, 10, 70, 50};
        c.markerClip = {8, 8, 72, 52};
        ExpectSame(c, markers);
        // The same with gaps where the reduction joins its pieces: the last point of a column
        // and the first of the next, the last point of a block (blocks of 4096 start with the
        // column) and the first of another, and a run across a whole block.
        std::vector<double> gaps = c.data;
        for (int i : {2, n - 2, 3 + 4096 - 1, 3 + 2 * 4096})
            gaps[size_t(i)] = std::nan("");
        c.series.data = gaps.data();
        ExpectSame(c, 2 + markers);
        std::fill(gaps.begin() + 3000, gaps.begin() + 3 + 2 * 4096 + 10, std::nan(""));
        ExpectSame(c, 4 + markers);
    }
}

}   // namespace

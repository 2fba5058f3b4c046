#pragma once
// What the Column and Bar graphs share once their bars fall many to a pixel line: the column
// graph's lines are pixel columns and the bar graph's pixel rows, and the value axis runs along
// each line. The painters map values and categories to pixels; these gather what shows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/AxisRanging.h"
#include "engine/PixelRuns.h"
#include "graphs/LineExtremes.h"
#include "graphs/SeriesTable.h"

// Categories that share a pixel line: the first category of each run, the end, and the line.
struct CategoryRun {
    int first;
    int end;
    int line;
};

template <class F>
std::vector<CategoryRun> CategoryRuns(int count, F lineOf)
{
    std::vector<CategoryRun> runs;
    ForEachPixelRun(count, lineOf, [&](int first, int end, int line) { runs.push_back({first, end, line}); });
    return runs;
}

// Grouped bars one or two pixels thick: the extremes of the values on each bar's first line,
// barLine(run.line, s). With oneLine every series of a category is on the same line, so the
// extremes per category are gathered first; otherwise the table is read in its own order. A
// missing value (NaN) fails every comparison and draws no bar.
template <class BarLine>
void GatherGroupedExtremes(const SeriesTable& series, const std::vector<CategoryRun>& runs, bool oneLine,
                           BarLine barLine, CLineExtremes& lines)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const int n = series.SeriesCount();
    const int C = series.CategoryCount();
    const double* data = series.Data();
    const long long ss = series.SeriesStride(), cs = series.CategoryStride();
    if (oneLine) {
        std::vector<double> hi(size_t(C), -inf), lo(size_t(C), inf);
        for (int s = 0; s < n; ++s)
            for (int c = 0; c < C; ++c) {
                const double v = data[s * ss + c * cs];
                hi[size_t(c)] = v > hi[size_t(c)] ? v : hi[size_t(c)];
                lo[size_t(c)] = v < lo[size_t(c)] ? v : lo[size_t(c)];
            }
        for (const CategoryRun& run : runs)
            for (int c = run.first; c < run.end; ++c)
                lines.TakeBoth(barLine(run.line, 0), hi[size_t(c)], lo[size_t(c)]);
    } else if (series.SeriesInColumns()) {
        std::vector<double> mx(static_cast<size_t>(n)), mn(static_cast<size_t>(n));
        for (const CategoryRun& run : runs) {
            std::fill(mx.begin(), mx.end(), -inf);
            std::fill(mn.begin(), mn.end(), inf);
            for (int c = run.first; c < run.end; ++c) {
                const double* row = data + c * cs;
                for (int s = 0; s < n; ++s) {
                    mx[size_t(s)] = row[s] > mx[size_t(s)] ? row[s] : mx[size_t(s)];
                    mn[size_t(s)] = row[s] < mn[size_t(s)] ? row[s] : mn[size_t(s)];
                }
            }
            for (int s = 0; s < n; ++s)
                lines.TakeBoth(barLine(run.line, s), mx[size_t(s)], mn[size_t(s)]);
        }
    } else {
        for (int s = 0; s < n; ++s) {
            const double* values = data + s * ss;
            for (const CategoryRun& run : runs) {
                double hi = -inf, lo = inf;
                for (int c = run.first; c < run.end; ++c) {
                    hi = values[c] > hi ? values[c] : hi;
                    lo = values[c] < lo ? values[c] : lo;
                }
                lines.TakeBoth(barLine(run.line, s), hi, lo);
            }
        }
    }
}

// For each line k of first .. end - 1, the extremes of the bars that cover it: those starting
// on k and, when bars are two lines thick (not oneLine), those starting on k - 1. Calls
// fill(k, range) for each covered line.
template <class Fill>
void ForEachCoveredLine(const CLineExtremes& starts, int first, int end, bool oneLine, Fill fill)
{
    for (int k = first; k < end; ++k) {
        ValueRange covered{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        for (int start : {k, k - 1}) {
            if ((oneLine && start != k) || !starts.Touched(start))
                continue;
            covered.max = std::max(covered.max, starts.Max(start));
            covered.min = std::min(covered.min, starts.Min(start));
        }
        if (covered.max >= covered.min)
            fill(k, covered);
    }
}

// A stack segment between its base and its end line on the value axis.
struct StackSegment {
    int s = -1;
    int base = 0;
    int end = 0;
    double value = 0.0;
    double total = 0.0;
};

// The part of a segment that shows: lines first .. last.
struct StackTile {
    StackSegment segment;
    int first;
    int last;
};

struct VisibleStack {
    std::vector<StackTile> tiles;   // in series order
    int outerPositive = -1;         // the series that ends each side, or -1
    int outerNegative = -1;
};

// One category's stack, each segment kept only on the lines where it is the last one drawn:
// the next segment on the same side covers the line where they meet (the first one's end line)
// with its frame, so a segment shows from its base line up to, not including, its end line,
// and a segment of no length not at all; the outermost segment of each side shows whole.
template <class MapValue>
VisibleStack VisibleStackTiles(const SeriesTable& series, int c, MapValue mapValue)
{
    VisibleStack stack;
    auto keep = [&](const StackSegment& g, int first, int last) {
        if (g.s >= 0 && first <= last)
            stack.tiles.push_back({g, first, last});
    };
    StackSegment positive, negative;   // the latest segment on each side
    double positiveTotal = 0.0, negativeTotal = 0.0;
    for (int s = 0; s < series.SeriesCount(); ++s) {
        const double v = series.Value(s, c);
        if (std::isnan(v))
            continue;   // missing: no segment, and the stack goes on from where it was
        const bool below = v < 0;
        double& base = below ? negativeTotal : positiveTotal;
        const double end = Saturated(base + v);
        StackSegment& latest = below ? negative : positive;
        if (latest.end < latest.base)
            keep(latest, latest.end + 1, latest.base);
        else
            keep(latest, latest.base, latest.end - 1);
        latest = {s, mapValue(base), mapValue(end), v, end};
        base = end;
    }
    for (const StackSegment& g : {positive, negative})
        keep(g, std::min(g.base, g.end), std::max(g.base, g.end));
    std::sort(stack.tiles.begin(), stack.tiles.end(),
              [](const StackTile& a, const StackTile& b) { return a.segment.s < b.segment.s; });
    stack.outerPositive = positive.s;
    stack.outerNegative = negative.s;
    return stack;
}

// Calls stack(c, lineA(c), lineB(c)) for every category and returns true when some stack is
// two or more lines thick, so that the fills show; otherwise returns false having called
// nothing, as every stack is then a black box.
template <class LineA, class LineB, class Stack>
bool ForEachFilledStack(int count, LineA lineA, LineB lineB, Stack stack)
{
    CPixelRunCursor as(count, lineA);
    CPixelRunCursor bs(count, lineB);
    bool filled = false;
    for (int c = 0; c < count && !filled; ++c)
        filled = std::abs(bs.At(c) - as.At(c)) >= 2;
    if (!filled)
        return false;
    for (int c = 0; c < count; ++c)
        stack(c, as.At(c), bs.At(c));
    return true;
}

// Stacks at most one pixel thick: a stack is one black box from its negative total to its
// positive total, across the lines lineA(c) .. lineB(c) (either order), and a stack of missing
// values only is nothing. Gathers the extremes per line, stacks on the same lines first, and
// calls each(c, lineA(c), lineB(c), totals) for every category.
template <class LineA, class LineB, class Each>
void GatherStackedExtremes(const SeriesTable& series, LineA lineA, LineB lineB, CLineExtremes& lines, Each each)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const int C = series.CategoryCount();
    CPixelRunCursor as(C, lineA);
    CPixelRunCursor bs(C, lineB);
    int runFirst = 0, runLast = -1;
    double runHi = -inf, runLo = inf;
    auto flush = [&] {
        for (int k = runFirst; k <= runLast; ++k)
            lines.TakeBoth(k, runHi, runLo);
    };
    ForEachStackTotal(series, [&](int c, const StackTotals& t) {
        const int a = as.At(c), b = bs.At(c);
        const int first = std::min(a, b), last = std::max(a, b);
        if (first != runFirst || last != runLast) {
            flush();
            runFirst = first;
            runLast = last;
            runHi = -inf;
            runLo = inf;
        }
        if (t.hasPositive || t.hasNegative) {
            runHi = t.positive > runHi ? t.positive : runHi;
            runLo = t.negative < runLo ? t.negative : runLo;
        }
        each(c, a, b, t);
    });
    flush();
}

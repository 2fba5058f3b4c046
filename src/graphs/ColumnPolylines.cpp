#include "graphs/ColumnPolylines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "base/BitSet.h"
#include "engine/DrawingToolkit.h"
#include "engine/Markers.h"
#include "engine/PixelMath.h"
#include "graphs/RowLookup.h"
#include "graphs/RowSets.h"

namespace {

using i64 = int64_t;

// A column's points are reduced this many at a time: a block of ops whose result is drawn
// before the next block's.
constexpr int kChunk = 4096;
// Every this many changes of row the backward walk checks whether the earlier points can still
// show.
constexpr int kStride = 64;
// Summaries of chunks are kept for this many words at most, by taking the series in groups: a
// group's summaries stay in the cache while they are written and read.
constexpr size_t kMaxSummaryWords = size_t(1) << 15;

struct Chunk {
    int first;
    int end;
    int x;
    bool startsRun;
    int run;
};

// Series from this many on are checked for segments that a later series draws again.
constexpr int kManySeries = 64;

// Series of one point each have no segments, only black markers, all in column x: what they
// leave is the union of the distinct markers, each (row, marker cell) drawn once however many
// series put it there.
void DrawLoneMarkers(Canvas& dc, const PolylineSeries& series, int x, const RowMap& rows, const PolylineStyle& style,
                     const Rect& markerClip)
{
    // Rows this far outside the clip put no pixel of a marker in it.
    constexpr int kReach = 16;
    const int top = markerClip.top - kReach;
    std::vector<uint16_t> cells(size_t(markerClip.Height() + 2 * kReach), 0);
    for (int s = 0; s < series.nSeries; ++s) {
        const i64 y = i64(rows(series.data[i64(s) * series.seriesStride])) - top;
        if (y >= 0 && y < i64(cells.size()))
            cells[size_t(y)] |= uint16_t(1u << MarkerCell(s + style.markerNumberOffset));
    }
    ScopedClip clip(dc, markerClip);
    for (size_t y = 0; y < cells.size(); ++y)
        for (unsigned bits = cells[y]; bits != 0; bits &= bits - 1)
            DrawMarker(dc, x, top + int(y), std::countr_zero(bits) + 1, style.markerSize);
}

// Whether a segment between rows y1 and y2 passes above or below every row of rc.
bool OutsideRows(const Rect& rc, int y1, int y2)
{
    return (y1 < rc.top && y2 < rc.top) || (y1 >= rc.bottom && y2 >= rc.bottom);
}

// What later series draw again over the same pixels, which leaves nothing of the earlier
// drawing: many series over few columns repeat themselves, and each place then draws at most
// once per distinct drawing however many series there are.
struct Repeats {
    size_t nBoundaries = 0;   // runs - 1
    size_t nChunks = 0;
    // Bit s * (runs - 1) + (b - 1): series s's segment from run b - 1 into run b, between the
    // same two rows.
    std::vector<uint64_t> segments;
    // Bit s * chunks + k: series s's marker in chunk k, a chunk of one point that starts its run
    // (which draws that marker and nothing else), at the same row with the same cell.
    std::vector<uint64_t> markers;

    bool Segment(int s, int run) const { return Has(segments, size_t(s) * nBoundaries + size_t(run - 1)); }
    bool Marker(int s, size_t k) const { return Has(markers, size_t(s) * nChunks + k); }
    void SetSegment(int s, int run) { SetBit(segments, size_t(s) * nBoundaries + size_t(run - 1)); }
    void SetMarker(int s, size_t k) { SetBit(markers, size_t(s) * nChunks + k); }

private:
    // Empty where no series was checked.
    static bool Has(const std::vector<uint64_t>& bits, size_t bit) { return !bits.empty() && TestBit(bits, bit); }
};

// rowOf gives a value's row exactly; rowNear gives it clamped to rows well beyond lineClip and
// any marker's reach, which tells where a segment lies and all that matters of a marker. A
// segment above or below the rows of lineClip draws nothing and counts as drawn again.
template <class Value, class RowOf, class CellOf>
Repeats FindRepeats(int nSeries, const std::vector<PointRun>& runs, const std::vector<Chunk>& chunks, const RowMap& rows,
                    const RowLookup& rowNear, const Rect& lineClip, bool lines, bool markers, Value value, RowOf rowOf,
                    CellOf cellOf)
{
    Repeats repeats;
    repeats.nBoundaries = runs.size() - 1;
    repeats.nChunks = chunks.size();
    const int height = std::max(rows.height, 0);
    const int lo = rows.bottom - height - 2, span = height + 5;   // the rows near the plot
    const size_t boundaries = repeats.nBoundaries;
    if (lines && boundaries > 0) {
        repeats.segments.assign((size_t(nSeries) * boundaries + 63) / 64, 0);
        SeenPairs seen(lo, span, lo, span);
        for (size_t b = 1; b <= boundaries; ++b) {
            seen.Clear();
            const int from = runs[b].first - 1, to = runs[b].first;
            for (int s = nSeries - 1; s >= 0; --s) {
                const double v1 = value(s, from), v2 = value(s, to);
                if (OutsideRows(lineClip, rowNear(v1), rowNear(v2)) || seen.Met(rowOf(v1), rowOf(v2)))
                    repeats.SetSegment(s, int(b));
            }
        }
    }
    if (markers) {
        repeats.markers.assign((size_t(nSeries) * chunks.size() + 63) / 64, 0);
        SeenPairs seen(lo, span, 0, 16);
        for (size_t k = 0; k < chunks.size(); ++k) {
            if (!chunks[k].startsRun || chunks[k].end - chunks[k].first != 1)
                continue;
            seen.Clear();
            for (int s = nSeries - 1; s >= 0; --s)
                if (seen.Met(rowNear(value(s, chunks[k].first)), cellOf(s)))
                    repeats.SetMarker(s, k);
        }
    }
    return repeats;
}

}  // namespace

void DrawColumnPolylines(Canvas& dc, const PolylineSeries& series, const std::vector<PointRun>& runs, const RowMap& rows,
                         const PolylineStyle& style, const Rect& lineClip, const Rect& markerClip)
{
    const bool lines = style.lines && !lineClip.IsEmpty();
    const bool markers = style.markers && !markerClip.IsEmpty();
    const int nSeries = series.nSeries;
    if (nSeries <= 0 || series.nPoints <= 0 || (!lines && !markers) || series.data == nullptr)
        return;

    if (series.nPoints == 1) {
        if (markers && !runs.empty())
            DrawLoneMarkers(dc, series, runs.front().x, rows, style, markerClip);
        return;
    }

    std::vector<Chunk> chunks;
    for (size_t r = 0; r < runs.size(); ++r)
        for (int a = runs[r].first; a < runs[r].end; a += kChunk)
            chunks.push_back({a, std::min(runs[r].end, a + kChunk), runs[r].x, a == runs[r].first, int(r)});

    // The rows anything can reach: segments within lineClip, markers within markerClip.
    Rect reach = lines ? lineClip : markerClip;
    if (lines && markers)
        reach = {std::min(lineClip.left, markerClip.left), std::min(lineClip.top, markerClip.top),
                 std::max(lineClip.right, markerClip.right), std::max(lineClip.bottom, markerClip.bottom)};
    const Rows column{reach.top, (reach.Height() + 63) / 64};
    std::vector<uint64_t> lineRows(size_t(column.words)), markRows(size_t(column.words));
    if (lines)
        column.SetRange(lineRows.data(), lineClip.top, lineClip.bottom - 1);
    if (markers)
        column.SetRange(markRows.data(), markerClip.top, markerClip.bottom - 1);

    // Markers by cell, and the rows of points whose markers can reach the rows drawn on.
    std::array<MarkerPixels, 16> shapes;
    for (int cell = 0; cell < 16; ++cell)
        shapes[size_t(cell)] = MarkerPixelsOf(cell + 1, style.markerSize);
    const int cellSize = shapes[0].size, cellTop = shapes[0].top;
    const Rows pointRows{i64(reach.top) - cellTop - cellSize + 1, (reach.Height() + cellSize + 63) / 64};
    // Every point's row is looked up once; rows well outside both sets are clamped, which
    // changes nothing drawn.
    const i64 reachTop = std::min(column.first, pointRows.first) - 64;
    const i64 reachBottom = std::max(column.first + i64(column.words) * 64, pointRows.first + i64(pointRows.words) * 64) + 64;
    const RowLookup rowOf(rows, reachTop, reachBottom, i64(nSeries) * series.nPoints);
    auto cellOf = [&](int s) { return ((s + style.markerNumberOffset) % 16 + 32 - 1) % 16; };
    auto value = [&](int s, int i) { return series.data[i64(s) * series.seriesStride + i64(i) * series.pointStride]; };
    // A value's exact row: the lookup's unless it was clamped.
    auto exactRow = [&](double v) {
        const int y = rowOf(v);
        return y > reachTop && y < reachBottom ? y : rows(v);
    };
    const Repeats repeats = nSeries >= kManySeries
                                ? FindRepeats(nSeries, runs, chunks, rows, rowOf, lineClip, lines, markers, value, exactRow, cellOf)
                                : Repeats{};

    // A chunk's summary: its first and last rows, then the rows of its points (markers only), and
    // on its own column the rows where a marker, or a segment, has the last word.
    const size_t pointsAt = 0, blackAt = markers ? size_t(pointRows.words) : 0, colourAt = blackAt + size_t(column.words);
    const size_t summaryWords = colourAt + size_t(column.words);
    const size_t groupSize =
        std::clamp<size_t>(kMaxSummaryWords / std::max<size_t>(1, chunks.size() * summaryWords), 1, size_t(nSeries));

    std::vector<uint64_t> decided(size_t(column.words)), scratch(size_t(column.words));
    std::vector<int> prefixTop, prefixBottom, pointY;
    std::vector<uint64_t> summaries;
    std::vector<int> ends;   // first and last rows, two per summary

    auto summarize = [&](int s, size_t k, int yPrevious, uint64_t* summary, int* yEnds) {
        const Chunk& ch = chunks[k];
        const MarkerPixels& shape = shapes[size_t(cellOf(s))];
        const int yFirst = exactRow(value(s, ch.first)), yLast = exactRow(value(s, ch.end - 1));
        yEnds[0] = yFirst;
        yEnds[1] = yLast;
        const int n = ch.end - ch.first;
        // A point on the row of the point before it adds nothing: its marker covers the rows the
        // one before covered and its segment is empty. So only the rows where the points change
        // row are kept, and the walk below goes over those; then the extremes of those rows before
        // each stride, and whether neighbours stay within a row of each other.
        pointY.resize(size_t(n));
        const int m = rowOf.DistinctRows(series.data + i64(s) * series.seriesStride + i64(ch.first) * series.pointStride,
                                          series.pointStride, n, pointY.data());
        prefixTop.resize(size_t(m / kStride + 1));
        prefixBottom.resize(prefixTop.size());
        const int* py = pointY.data();
        int top = py[0], bottom = py[0], last = py[0];
        bool adjacent = true;
        for (int i = 0; i < m; ++i) {
            const int y = py[i];
            if (i % kStride == 0) {
                prefixTop[size_t(i / kStride)] = top;
                prefixBottom[size_t(i / kStride)] = bottom;
            }
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            adjacent = adjacent && y - last <= 1 && last - y <= 1;
            last = y;
        }
        if (markers) {
            uint64_t* points = summary + pointsAt;
            if (adjacent) {
                pointRows.SetRange(points, top, bottom);
            } else {
                for (int i = 0; i < m; ++i)
                    pointRows.Set(points, pointY[size_t(i)]);
            }
        }

        // The point's own column, walked backwards: each marker's and segment's rows that no
        // later op has taken are theirs. The walk ends once every row the earlier ops can reach
        // is taken.
        const int centre = -shape.left;
        const uint32_t centreBits = centre >= 0 && centre < shape.size ? shape.columns[size_t(centre)] : 0;
        const bool markHere = markers && centreBits != 0 && ch.x >= markerClip.left && ch.x < markerClip.right;
        const bool lineHere = lines && ch.x >= lineClip.left && ch.x < lineClip.right;
        if (!markHere && !lineHere)
            return;
        const bool incoming = !ch.startsRun;
        uint64_t* black = summary + blackAt;
        uint64_t* colour = summary + colourAt;
        std::fill(decided.begin(), decided.end(), 0);
        const int yBefore = std::clamp<int>(yPrevious, int(reachTop), int(reachBottom));
        int y = pointY[size_t(m - 1)];
        for (int i = m - 1; i >= 0; --i) {
            // Only the words a marker's or a segment's rows fall in are touched: most points
            // of a crowded column are short steps.
            if (markHere) {
                i64 at = i64(y) + shape.top - column.first;   // the bit of the marker's top row
                uint32_t bits = centreBits;
                if (at < 0) {
                    bits = at > -32 ? bits >> -at : 0;
                    at = 0;
                }
                auto take = [&](i64 w, uint64_t placed) {
                    if (w >= column.words)
                        return;
                    const uint64_t m = placed & markRows[size_t(w)];
                    black[w] |= m & ~decided[size_t(w)];
                    decided[size_t(w)] |= m;
                };
                if (bits != 0) {
                    const int b = int(at & 63);
                    take(at >> 6, uint64_t(bits) << b);
                    if (b > 32)
                        take((at >> 6) + 1, uint64_t(bits) >> (64 - b));
                }
            }
            const int yFrom = i > 0 ? pointY[size_t(i - 1)] : yBefore;
            if (lineHere && (i > 0 || incoming) && yFrom != y) {
                const i64 lo = std::max<i64>((y > yFrom ? yFrom : y + 1) - column.first, 0);
                const i64 hi = std::min<i64>((y > yFrom ? y - 1 : yFrom) - column.first, i64(column.words) * 64 - 1);
                for (i64 w = lo >> 6; lo <= hi && w <= hi >> 6; ++w) {
                    const int from = w == lo >> 6 ? int(lo & 63) : 0, to = w == hi >> 6 ? int(hi & 63) : 63;
                    const uint64_t span = (to - from == 63 ? ~uint64_t(0) : ((uint64_t(1) << (to - from + 1)) - 1)) << from;
                    const uint64_t m = span & lineRows[size_t(w)];
                    colour[w] |= m & ~decided[size_t(w)];
                    decided[size_t(w)] |= m;
                }
            }
            y = yFrom;
            if (i % kStride == 0 && i > 0) {
                // Points 0 .. i - 1 and the segment into point 0 are left: every row they reach
                // lies within a marker's height of their rows.
                i64 top = prefixTop[size_t(i / kStride)], bottom = prefixBottom[size_t(i / kStride)];
                if (incoming) {
                    top = std::min<i64>(top, yBefore);
                    bottom = std::max<i64>(bottom, yBefore);
                }
                std::fill(scratch.begin(), scratch.end(), 0);
                column.SetRange(scratch.data(), std::min<i64>(top, top + shape.top),
                                std::max<i64>(bottom, bottom + shape.top + shape.size - 1));
                bool open = false;
                for (int w = 0; w < column.words && !open; ++w)
                    open = (scratch[size_t(w)] & (markRows[size_t(w)] | lineRows[size_t(w)]) & ~decided[size_t(w)]) != 0;
                if (!open)
                    break;
            }
        }
    };

    Bitmap& bmp = dc.GetBitmap();
    for (int g0 = 0; g0 < nSeries; g0 += int(groupSize)) {
        const int g1 = std::min(nSeries, g0 + int(groupSize));
        summaries.assign(size_t(g1 - g0) * chunks.size() * summaryWords, 0);
        ends.assign(size_t(g1 - g0) * chunks.size() * 2, 0);
        auto slot = [&](int s, size_t k) { return size_t(s - g0) * chunks.size() + k; };
        // In the table's own order: chunk by chunk when a series' points are far apart in it.
        auto doOne = [&](int s, size_t k) {
            const size_t i = slot(s, k);
            if (repeats.Marker(s, k)) {
                // The chunk draws its marker alone, which a later series draws again: its ends
                // are all that is needed of it.
                ends[i * 2] = ends[i * 2 + 1] = exactRow(value(s, chunks[k].first));
                return;
            }
            const int yPrevious = k > 0 ? ends[slot(s, k - 1) * 2 + 1] : 0;
            summarize(s, k, yPrevious, summaries.data() + i * summaryWords, ends.data() + i * 2);
        };
        if (series.pointStride == 1) {
            for (int s = g0; s < g1; ++s)
                for (size_t k = 0; k < chunks.size(); ++k)
                    doOne(s, k);
        } else {
            for (size_t k = 0; k < chunks.size(); ++k)
                for (int s = g0; s < g1; ++s)
                    doOne(s, k);
        }

        // Series by series, as they are drawn: a chunk's segment from the column before, then
        // what shows of the chunk.
        for (int s = g0; s < g1; ++s) {
            const MarkerPixels& shape = shapes[size_t(cellOf(s))];
            const int centre = -shape.left;
            const Color lineColor = SeriesLineColorOf(s + style.lineNumberOffset);
            for (size_t k = 0; k < chunks.size(); ++k) {
                const Chunk& ch = chunks[k];
                const uint64_t* summary = summaries.data() + slot(s, k) * summaryWords;
                const int* yEnds = ends.data() + slot(s, k) * 2;
                if (lines && ch.startsRun && ch.first > 0 && !repeats.Segment(s, ch.run)) {
                    const Chunk& before = chunks[k - 1];
                    const int yFrom = ends[slot(s, k - 1) * 2 + 1];
                    if (!OutsideRows(lineClip, yFrom, yEnds[0])) {
                        ScopedClip clip(dc, lineClip);
                        DrawSeriesLine(dc, before.x, yFrom, ch.x, yEnds[0], s + style.lineNumberOffset);
                    }
                }
                ForEachBit(summary + colourAt, column, [&](i64 row) { bmp.Set(ch.x, int(row), lineColor); });
                if (!markers || repeats.Marker(s, k))
                    continue;
                ForEachBit(summary + blackAt, column, [&](i64 row) { bmp.Set(ch.x, int(row), kBlack); });
                for (int c = 0; c < shape.size; ++c) {
                    const int x = ch.x + shape.left + c;
                    if (c == centre || x < markerClip.left || x >= markerClip.right)
                        continue;
                    std::fill(scratch.begin(), scratch.end(), 0);
                    for (uint32_t bits = shape.columns[size_t(c)]; bits != 0; bits &= bits - 1)
                        OrShifted(scratch.data(), column, summary + pointsAt, pointRows, shape.top + std::countr_zero(bits));
                    for (int w = 0; w < column.words; ++w)
                        scratch[size_t(w)] &= markRows[size_t(w)];
                    ForEachBit(scratch.data(), column, [&](i64 row) { bmp.Set(x, int(row), kBlack); });
                }
            }
        }
    }
}

#include "graphs/ColumnPolylines.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/DrawingToolkit.h"
#include "engine/Markers.h"
#include "engine/PixelMath.h"

int RowMap::operator()(double v) const { return bottom - TruncPixel(AxisFraction(axis, v) * height); }

namespace {

using i64 = long long;

// A column's points are reduced this many at a time: a block of ops whose result is drawn
// before the next block's.
constexpr int kChunk = 4096;
// Every this many points the backward walk checks whether the earlier points can still show.
constexpr int kStride = 64;
// Summaries of chunks are kept for this many words at most, by taking the series in groups.
constexpr size_t kMaxSummaryWords = size_t(1) << 21;

struct Chunk {
    int first;
    int end;
    int x;
    bool startsRun;
};

// Rows as bits: word w bit b is row first + 64 w + b. The operations take the words of sets of
// the same first row and size.
struct Rows {
    i64 first = 0;
    int words = 0;

    void SetRange(uint64_t* bits, i64 lo, i64 hi) const
    {
        lo = std::max(lo - first, i64(0));
        hi = std::min(hi - first, i64(words) * 64 - 1);
        for (i64 i = lo; i <= hi;) {
            const int bit = int(i & 63);
            const i64 n = std::min<i64>(64 - bit, hi - i + 1);
            bits[i >> 6] |= (n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1) << bit);
            i += n;
        }
    }
    void Set(uint64_t* bits, i64 row) const
    {
        const i64 i = row - first;
        if (i >= 0 && i < i64(words) * 64)
            bits[i >> 6] |= uint64_t(1) << (i & 63);
    }
    // Bits of small (a bit per row, bit 0 being row `at`) into bits.
    void SetSmall(uint64_t* bits, uint32_t small, i64 at) const
    {
        for (; small != 0; small &= small - 1)
            Set(bits, at + __builtin_ctz(small));
    }
};

// to |= from moved by delta rows (row y of from becomes row y + delta of to); from may have
// another first row and size.
void OrShifted(uint64_t* to, const Rows& toRows, const uint64_t* from, const Rows& fromRows, i64 delta)
{
    const i64 offset = fromRows.first + delta - toRows.first;   // where from's bit 0 lands in to
    for (int w = 0; w < toRows.words; ++w) {
        const i64 source = i64(w) * 64 - offset;   // the bit of from that lands on to's bit 64 w
        const i64 q = source >= 0 ? source / 64 : -((-source + 63) / 64);
        const int r = int(source - q * 64);
        auto word = [&](i64 k) -> uint64_t { return k >= 0 && k < fromRows.words ? from[k] : 0; };
        to[w] |= r == 0 ? word(q) : (word(q) >> r) | (word(q + 1) << (64 - r));
    }
}

template <class Each>
void ForEachBit(const uint64_t* bits, const Rows& rows, Each each)
{
    for (int w = 0; w < rows.words; ++w)
        for (uint64_t b = bits[w]; b != 0; b &= b - 1)
            each(rows.first + i64(w) * 64 + __builtin_ctzll(b));
}

// The order-preserving integer of a double, and back.
int64_t KeyOf(double v)
{
    int64_t k;
    std::memcpy(&k, &v, sizeof k);
    return k < 0 ? int64_t(INT64_MIN) - k : k;
}
double DoubleOf(int64_t k)
{
    if (k < 0)
        k = int64_t(INT64_MIN) - k;
    double v;
    std::memcpy(&v, &k, sizeof v);
    return v;
}

// The least distance between two values whose rows differ by two, over rows first .. last,
// for a map whose rows fall as values rise; 0 when the map is otherwise. Neighbouring points
// closer than this are on the same or neighbouring rows.
double LeastRowWidth(const RowMap& rows, i64 first, i64 last)
{
    if (rows.height <= 0 || !(rows(-1e300) >= rows(1e300)))
        return 0.0;
    // The least value on row r or above: where the rows step from r + 1 to r.
    auto boundary = [&](i64 r) {
        int64_t lo = KeyOf(-DBL_MAX), hi = KeyOf(DBL_MAX);
        if (rows(DoubleOf(hi)) > r)
            return DBL_MAX;
        while (lo < hi) {
            // hi - lo may exceed int64_t's range.
            const int64_t mid = int64_t(uint64_t(lo) + (uint64_t(hi) - uint64_t(lo)) / 2);
            if (rows(DoubleOf(mid)) <= r)
                hi = mid;
            else
                lo = mid + 1;
        }
        return DoubleOf(lo);
    };
    double least = DBL_MAX;
    double above = boundary(last + 1);
    for (i64 r = last; r >= first - 1; --r) {
        const double b = boundary(r);
        least = std::min(least, b - above);
        above = b;
    }
    return least > 0 && std::isfinite(least) ? least : 0.0;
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

    std::vector<Chunk> chunks;
    for (const PointRun& run : runs)
        for (int a = run.first; a < run.end; a += kChunk)
            chunks.push_back({a, std::min(run.end, a + kChunk), run.x, a == run.first});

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
    const double leastWidth = markers ? LeastRowWidth(rows, pointRows.first, pointRows.first + pointRows.words * 64) : 0;
    auto cellOf = [&](int s) { return ((s + style.markerNumberOffset) % 16 + 32 - 1) % 16; };
    auto value = [&](int s, int i) { return series.data[i64(s) * series.seriesStride + i64(i) * series.pointStride]; };

    // A chunk's summary: its first and last rows, then the rows of its points (markers only), and
    // on its own column the rows where a marker, or a segment, has the last word.
    const size_t pointsAt = 0, blackAt = markers ? size_t(pointRows.words) : 0, colourAt = blackAt + size_t(column.words);
    const size_t summaryWords = colourAt + size_t(column.words);
    const size_t groupSize =
        std::clamp<size_t>(kMaxSummaryWords / std::max<size_t>(1, chunks.size() * summaryWords), 1, size_t(nSeries));

    std::vector<uint64_t> decided(size_t(column.words)), scratch(size_t(column.words));
    std::vector<double> prefixLo, prefixHi;
    std::vector<uint64_t> summaries;
    std::vector<int> ends;   // first and last rows, two per summary

    auto summarize = [&](int s, size_t k, int yPrevious, uint64_t* summary, int* yEnds) {
        const Chunk& ch = chunks[k];
        const MarkerPixels& shape = shapes[size_t(cellOf(s))];
        const int yFirst = rows(value(s, ch.first)), yLast = rows(value(s, ch.end - 1));
        yEnds[0] = yFirst;
        yEnds[1] = yLast;
        const int n = ch.end - ch.first;
        // Extremes of the points before each stride, and whether neighbours stay within a row.
        prefixLo.resize(size_t(n / kStride + 2));
        prefixHi.resize(prefixLo.size());
        double lo = value(s, ch.first), hi = lo, last = lo;
        bool adjacent = leastWidth > 0;
        for (int i = 0; i < n; ++i) {
            const double v = value(s, ch.first + i);
            if (i % kStride == 0) {
                prefixLo[size_t(i / kStride)] = lo;
                prefixHi[size_t(i / kStride)] = hi;
            }
            lo = v < lo ? v : lo;
            hi = v > hi ? v : hi;
            adjacent = adjacent && std::fabs(v - last) < leastWidth;
            last = v;
        }
        prefixLo[size_t(n / kStride + 1)] = lo;
        prefixHi[size_t(n / kStride + 1)] = hi;
        if (markers) {
            uint64_t* points = summary + pointsAt;
            if (adjacent) {
                const int a = rows(hi), b = rows(lo);
                pointRows.SetRange(points, std::min(a, b), std::max(a, b));
            } else {
                for (int i = 0; i < n; ++i)
                    pointRows.Set(points, rows(value(s, ch.first + i)));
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
        int y = yLast;
        for (int i = n - 1; i >= 0; --i) {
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
            const int yFrom = i > 0 ? rows(value(s, ch.first + i - 1)) : yPrevious;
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
                const int a = rows(prefixHi[size_t(i / kStride)]), b = rows(prefixLo[size_t(i / kStride)]);
                i64 top = std::min(a, b), bottom = std::max(a, b);
                if (incoming) {
                    top = std::min<i64>(top, yPrevious);
                    bottom = std::max<i64>(bottom, yPrevious);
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
                if (lines && ch.startsRun && ch.first > 0) {
                    const Chunk& before = chunks[k - 1];
                    ScopedClip clip(dc, lineClip);
                    DrawSeriesLine(dc, before.x, ends[slot(s, k - 1) * 2 + 1], ch.x, yEnds[0], s + style.lineNumberOffset);
                }
                ForEachBit(summary + colourAt, column, [&](i64 row) { bmp.Set(ch.x, int(row), lineColor); });
                if (!markers)
                    continue;
                ForEachBit(summary + blackAt, column, [&](i64 row) { bmp.Set(ch.x, int(row), kBlack); });
                for (int c = 0; c < shape.size; ++c) {
                    const int x = ch.x + shape.left + c;
                    if (c == centre || x < markerClip.left || x >= markerClip.right)
                        continue;
                    std::fill(scratch.begin(), scratch.end(), 0);
                    for (uint32_t bits = shape.columns[size_t(c)]; bits != 0; bits &= bits - 1)
                        OrShifted(scratch.data(), column, summary + pointsAt, pointRows, shape.top + __builtin_ctz(bits));
                    for (int w = 0; w < column.words; ++w)
                        scratch[size_t(w)] &= markRows[size_t(w)];
                    ForEachBit(scratch.data(), column, [&](i64 row) { bmp.Set(x, int(row), kBlack); });
                }
            }
        }
    }
}

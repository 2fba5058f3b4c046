#include "graphs/ColumnPolylines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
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
    static_assert(kMarkerCells <= 16, "a marker cell is a bit of a 16-bit word");
    std::vector<uint16_t> cells(size_t(markerClip.Height() + 2 * kReach), 0);
    for (int s = 0; s < series.nSeries; ++s) {
        const double v = series.data[i64(s) * series.seriesStride];
        if (std::isnan(v))
            continue;
        const i64 y = i64(rows(v)) - top;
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
// segment above or below the rows of lineClip, and a segment or marker of a missing (NaN)
// value, draws nothing and counts as drawn again.
template <class Value, class RowOf, class CellOf>
Repeats FindRepeats(int nSeries, const std::vector<PointRun>& runs, const std::vector<Chunk>& chunks,
                    const RowMap& rows, const RowLookup& rowNear, const Rect& lineClip, bool lines, bool markers,
                    Value value, RowOf rowOf, CellOf cellOf)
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
                if (std::isnan(v1) || std::isnan(v2) || OutsideRows(lineClip, rowNear(v1), rowNear(v2)) ||
                    seen.Met(rowOf(v1), rowOf(v2)))
                    repeats.SetSegment(s, int(b));
            }
        }
    }
    if (markers) {
        repeats.markers.assign((size_t(nSeries) * chunks.size() + 63) / 64, 0);
        SeenPairs seen(lo, span, 0, kMarkerCells);
        for (size_t k = 0; k < chunks.size(); ++k) {
            if (!chunks[k].startsRun || chunks[k].end - chunks[k].first != 1)
                continue;
            seen.Clear();
            for (int s = nSeries - 1; s >= 0; --s) {
                const double v = value(s, chunks[k].first);
                if (std::isnan(v) || seen.Met(rowNear(v), cellOf(s)))
                    repeats.SetMarker(s, k);
            }
        }
    }
    return repeats;
}

// The rows of a pixel column that the drawing can reach, and the rows of values.
struct ColumnRows {
    // Segments draw within lineClip (when lines), markers of the shape within markerClip (when
    // markers); about `lookups` values will be looked up.
    ColumnRows(const RowMap& rowMap, bool lines, const Rect& lineClip, bool markers, const Rect& markerClip,
               const MarkerPixels& shape, i64 lookups)
        : column(RowsOf(Reach(lines, lineClip, markers, markerClip), 0, 0)),
          points(RowsOf(Reach(lines, lineClip, markers, markerClip), shape.top + shape.size - 1, shape.size)),
          top(std::min(column.first, points.first) - 64),
          bottom(std::max(column.first + i64(column.words) * 64, points.first + i64(points.words) * 64) + 64),
          map(rowMap), near(rowMap, top, bottom, lookups), lineRows(size_t(column.words)),
          markRows(size_t(column.words))
    {
        if (lines)
            column.SetRange(lineRows.data(), lineClip.top, lineClip.bottom - 1);
        if (markers)
            column.SetRange(markRows.data(), markerClip.top, markerClip.bottom - 1);
    }

    // A value's exact row: the near one unless it was clamped; kNoRow for a missing value.
    int Exact(double v) const
    {
        if (std::isnan(v))
            return kNoRow;
        const int y = near(v);
        return y > top && y < bottom ? y : map(v);
    }

    const Rows column;   // the rows anything draws on
    const Rows points;   // the rows of points whose markers can reach them
    // Rows well outside both: every value's row is looked up once, clamped to these, which
    // changes nothing drawn.
    const i64 top, bottom;
    const RowMap& map;
    const RowLookup near;
    std::vector<uint64_t> lineRows, markRows;   // the rows of column that segments, markers draw on

private:
    // The rows anything can reach: segments within lineClip, markers within markerClip.
    static Rect Reach(bool lines, const Rect& lineClip, bool markers, const Rect& markerClip)
    {
        if (!lines || !markers)
            return lines ? lineClip : markerClip;
        return {std::min(lineClip.left, markerClip.left), std::min(lineClip.top, markerClip.top),
                std::max(lineClip.right, markerClip.right), std::max(lineClip.bottom, markerClip.bottom)};
    }
    // reach's rows, from `above` rows above its top and `more` rows longer.
    static Rows RowsOf(const Rect& reach, int above, int more)
    {
        return {i64(reach.top) - above, (reach.Height() + more + 63) / 64};
    }
};

// A chunk's summary, in words: the rows of its points (markers only), then on its own column the
// rows where a marker, or a segment, has the last word.
struct SummaryLayout {
    size_t pointsAt = 0;
    size_t blackAt = 0;
    size_t colourAt = 0;
    size_t words = 0;
};

// Summarizes chunks of series into what shows of them, and draws a summary. A chunk's points on
// its own column are walked backward: each marker's and segment's rows that no later op has taken
// are theirs.
class CChunkSummaries {
public:
    CChunkSummaries(const PolylineSeries& series, const ColumnRows& rows, const PolylineStyle& style, bool lines,
                    const Rect& lineClip, bool markers, const Rect& markerClip)
        : m_series(series), m_rows(rows), m_style(style), m_bLines(lines), m_bMarkers(markers), m_rcLine(lineClip),
          m_rcMarker(markerClip), m_decided(size_t(rows.column.words)), m_scratch(size_t(rows.column.words))
    {
        for (int cell = 0; cell < kMarkerCells; ++cell)
            m_shapes[size_t(cell)] = MarkerPixelsOf(cell + 1, style.markerSize);
        m_layout.blackAt = markers ? size_t(rows.points.words) : 0;
        m_layout.colourAt = m_layout.blackAt + size_t(rows.column.words);
        m_layout.words = m_layout.colourAt + size_t(rows.column.words);
    }

    const SummaryLayout& Layout() const { return m_layout; }
    const MarkerPixels& ShapeOf(int s) const { return m_shapes[size_t(MarkerCell(s + m_style.markerNumberOffset))]; }

    // Series s's chunk into summary (zeroed, Layout().words) and its first and last rows into
    // yEnds; yPrevious is the last row of the chunk before.
    void Summarize(int s, const Chunk& ch, int yPrevious, uint64_t* summary, int* yEnds);
    // What shows of series s's chunk: its column's segment and marker rows, then its markers'
    // other columns.
    void Draw(Bitmap& bmp, int s, const Chunk& ch, const uint64_t* summary);

private:
    // The rows of the chunk's points into m_pointY, each left out where it repeats the row
    // before; returns how many.
    int DistinctRows(int s, const Chunk& ch);
    // Walks the chunk's nRows distinct rows backward over its own column.
    void WalkColumn(const Chunk& ch, const MarkerPixels& shape, int nRows, int yPrevious, uint64_t* black,
                    uint64_t* colour);
    // Whether the points before point i (and the segment into the first, from yBefore when
    // incoming) can still reach a row no later op has taken.
    bool EarlierCanShow(int i, bool incoming, int yBefore, const MarkerPixels& shape);

    const PolylineSeries& m_series;
    const ColumnRows& m_rows;
    const PolylineStyle& m_style;
    const bool m_bLines, m_bMarkers;
    const Rect m_rcLine, m_rcMarker;
    std::array<MarkerPixels, kMarkerCells> m_shapes;
    SummaryLayout m_layout;
    // Scratch: the distinct rows of a chunk's points, the extremes of those rows before each
    // stride; the column rows taken so far, and a set of column rows.
    std::vector<int> m_pointY, m_prefixTop, m_prefixBottom;
    int m_nFirstRow = -1;   // the first of m_pointY that is not kNoRow, or -1
    std::vector<uint64_t> m_decided, m_scratch;
};

void CChunkSummaries::Summarize(int s, const Chunk& ch, int yPrevious, uint64_t* summary, int* yEnds)
{
    const MarkerPixels& shape = ShapeOf(s);
    const double* values = m_series.data + i64(s) * m_series.seriesStride;
    yEnds[0] = m_rows.Exact(values[i64(ch.first) * m_series.pointStride]);
    yEnds[1] = m_rows.Exact(values[i64(ch.end - 1) * m_series.pointStride]);
    const int nRows = DistinctRows(s, ch);
    if (m_bMarkers && m_nFirstRow >= 0) {
        // Neighbours within a row of each other cover every row between the extremes.
        const int first = m_pointY[size_t(m_nFirstRow)];
        int top = first, bottom = first, last = first;
        bool adjacent = true;
        for (int i = 0; i < nRows; ++i) {
            const int y = m_pointY[size_t(i)];
            if (y == kNoRow) {
                adjacent = false;
                continue;
            }
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            adjacent = adjacent && y - last <= 1 && last - y <= 1;
            last = y;
        }
        uint64_t* points = summary + m_layout.pointsAt;
        if (adjacent) {
            m_rows.points.SetRange(points, top, bottom);
        } else {
            for (int i = 0; i < nRows; ++i)
                if (m_pointY[size_t(i)] != kNoRow)
                    m_rows.points.Set(points, m_pointY[size_t(i)]);
        }
    }
    if (m_nFirstRow >= 0)
        WalkColumn(ch, shape, nRows, yPrevious, summary + m_layout.blackAt, summary + m_layout.colourAt);
}

// A point on the row of the point before it adds nothing: its marker covers the rows the one
// before covered and its segment is empty. So only the rows where the points change row are
// kept, and the walk goes over those. A missing point (kNoRow) draws nothing, and no segment
// joins it.
int CChunkSummaries::DistinctRows(int s, const Chunk& ch)
{
    const int n = ch.end - ch.first;
    m_pointY.resize(size_t(n));
    const int nRows =
        m_rows.near.DistinctRows(m_series.data + i64(s) * m_series.seriesStride + i64(ch.first) * m_series.pointStride,
                                 m_series.pointStride, n, m_pointY.data());
    m_nFirstRow = -1;
    for (int i = 0; i < nRows && m_nFirstRow < 0; ++i)
        if (m_pointY[size_t(i)] != kNoRow)
            m_nFirstRow = i;
    if (m_nFirstRow < 0)
        return nRows;
    m_prefixTop.resize(size_t(nRows / kStride + 1));
    m_prefixBottom.resize(m_prefixTop.size());
    // Before the first present point the extremes are that point's row: rows the earlier points
    // cannot reach, which only keeps the walk going.
    int top = m_pointY[size_t(m_nFirstRow)], bottom = top;
    for (int i = 0; i < nRows; ++i) {
        if (i % kStride == 0) {
            m_prefixTop[size_t(i / kStride)] = top;
            m_prefixBottom[size_t(i / kStride)] = bottom;
        }
        if (m_pointY[size_t(i)] == kNoRow)
            continue;
        top = std::min(top, m_pointY[size_t(i)]);
        bottom = std::max(bottom, m_pointY[size_t(i)]);
    }
    return nRows;
}

void CChunkSummaries::WalkColumn(const Chunk& ch, const MarkerPixels& shape, int nRows, int yPrevious, uint64_t* black,
                                 uint64_t* colour)
{
    const Rows& column = m_rows.column;
    const int centre = -shape.left;
    const uint32_t centreBits = centre >= 0 && centre < shape.size ? shape.columns[size_t(centre)] : 0;
    const bool markHere = m_bMarkers && centreBits != 0 && ch.x >= m_rcMarker.left && ch.x < m_rcMarker.right;
    const bool lineHere = m_bLines && ch.x >= m_rcLine.left && ch.x < m_rcLine.right;
    if (!markHere && !lineHere)
        return;
    const bool incoming = !ch.startsRun && yPrevious != kNoRow;
    std::fill(m_decided.begin(), m_decided.end(), 0);
    const int yBefore = incoming ? std::clamp<int>(yPrevious, int(m_rows.top), int(m_rows.bottom)) : kNoRow;
    int y = m_pointY[size_t(nRows - 1)];
    for (int i = nRows - 1; i >= 0; --i) {
        // Only the words a marker's or a segment's rows fall in are touched: most points of a
        // crowded column are short steps.
        if (markHere && y != kNoRow) {
            i64 at = i64(y) + shape.top - column.first;   // the bit of the marker's top row
            uint32_t bits = centreBits;
            if (at < 0) {
                bits = at > -32 ? bits >> -at : 0;
                at = 0;
            }
            auto take = [&](i64 w, uint64_t placed) {
                if (w >= column.words)
                    return;
                const uint64_t drawn = placed & m_rows.markRows[size_t(w)];
                black[w] |= drawn & ~m_decided[size_t(w)];
                m_decided[size_t(w)] |= drawn;
            };
            if (bits != 0) {
                const int b = int(at & 63);
                take(at >> 6, uint64_t(bits) << b);
                if (b > 32)
                    take((at >> 6) + 1, uint64_t(bits) >> (64 - b));
            }
        }
        const int yFrom = i > 0 ? m_pointY[size_t(i - 1)] : yBefore;
        if (lineHere && (i > 0 || incoming) && yFrom != y && yFrom != kNoRow && y != kNoRow) {
            const i64 lo = std::max<i64>((y > yFrom ? yFrom : y + 1) - column.first, 0);
            const i64 hi = std::min<i64>((y > yFrom ? y - 1 : yFrom) - column.first, i64(column.words) * 64 - 1);
            for (i64 w = lo >> 6; lo <= hi && w <= hi >> 6; ++w) {
                const int from = w == lo >> 6 ? int(lo & 63) : 0, to = w == hi >> 6 ? int(hi & 63) : 63;
                const uint64_t span = (to - from == 63 ? ~uint64_t(0) : ((uint64_t(1) << (to - from + 1)) - 1)) << from;
                const uint64_t drawn = span & m_rows.lineRows[size_t(w)];
                colour[w] |= drawn & ~m_decided[size_t(w)];
                m_decided[size_t(w)] |= drawn;
            }
        }
        y = yFrom;
        if (i % kStride == 0 && i > 0 && !EarlierCanShow(i, incoming, yBefore, shape))
            break;
    }
}

// Every row that points 0 .. i - 1 and the segment into point 0 reach lies within a marker's
// height of their rows.
bool CChunkSummaries::EarlierCanShow(int i, bool incoming, int yBefore, const MarkerPixels& shape)
{
    i64 top = m_prefixTop[size_t(i / kStride)], bottom = m_prefixBottom[size_t(i / kStride)];
    if (incoming && yBefore != kNoRow) {
        top = std::min<i64>(top, yBefore);
        bottom = std::max<i64>(bottom, yBefore);
    }
    const Rows& column = m_rows.column;
    std::fill(m_scratch.begin(), m_scratch.end(), 0);
    column.SetRange(m_scratch.data(), std::min<i64>(top, top + shape.top),
                    std::max<i64>(bottom, bottom + shape.top + shape.size - 1));
    for (int w = 0; w < column.words; ++w)
        if ((m_scratch[size_t(w)] & (m_rows.markRows[size_t(w)] | m_rows.lineRows[size_t(w)]) &
             ~m_decided[size_t(w)]) != 0)
            return true;
    return false;
}

void CChunkSummaries::Draw(Bitmap& bmp, int s, const Chunk& ch, const uint64_t* summary)
{
    const Rows& column = m_rows.column;
    const Color lineColor = SeriesLineColorOf(s + m_style.lineNumberOffset);
    ForEachBit(summary + m_layout.colourAt, column, [&](i64 row) { bmp.Set(ch.x, int(row), lineColor); });
    if (!m_bMarkers)
        return;
    ForEachBit(summary + m_layout.blackAt, column, [&](i64 row) { bmp.Set(ch.x, int(row), kBlack); });
    const MarkerPixels& shape = ShapeOf(s);
    const int centre = -shape.left;
    for (int c = 0; c < shape.size; ++c) {
        const int x = ch.x + shape.left + c;
        if (c == centre || x < m_rcMarker.left || x >= m_rcMarker.right)
            continue;
        std::fill(m_scratch.begin(), m_scratch.end(), 0);
        for (uint32_t bits = shape.columns[size_t(c)]; bits != 0; bits &= bits - 1)
            OrShifted(m_scratch.data(), column, summary + m_layout.pointsAt, m_rows.points,
                      shape.top + std::countr_zero(bits));
        for (int w = 0; w < column.words; ++w)
            m_scratch[size_t(w)] &= m_rows.markRows[size_t(w)];
        ForEachBit(m_scratch.data(), column, [&](i64 row) { bmp.Set(x, int(row), kBlack); });
    }
}

}   // namespace

void DrawColumnPolylines(Canvas& dc, const PolylineSeries& series, const std::vector<PointRun>& runs,
                         const RowMap& rows, const PolylineStyle& style, const Rect& lineClip, const Rect& markerClip)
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

    const ColumnRows columnRows(rows, lines, lineClip, markers, markerClip, MarkerPixelsOf(1, style.markerSize),
                                i64(nSeries) * series.nPoints);
    CChunkSummaries summaries(series, columnRows, style, lines, lineClip, markers, markerClip);
    auto cellOf = [&](int s) { return MarkerCell(s + style.markerNumberOffset); };
    auto value = [&](int s, int i) { return series.data[i64(s) * series.seriesStride + i64(i) * series.pointStride]; };
    auto exactRow = [&](double v) { return columnRows.Exact(v); };
    const Repeats repeats = nSeries >= kManySeries ? FindRepeats(nSeries, runs, chunks, rows, columnRows.near, lineClip,
                                                                 lines, markers, value, exactRow, cellOf)
                                                   : Repeats{};

    const size_t summaryWords = summaries.Layout().words;
    const size_t groupSize =
        std::clamp<size_t>(kMaxSummaryWords / std::max<size_t>(1, chunks.size() * summaryWords), 1, size_t(nSeries));
    std::vector<uint64_t> words;
    std::vector<int> ends;   // first and last rows, two per summary

    Bitmap& bmp = dc.GetBitmap();
    for (int g0 = 0; g0 < nSeries; g0 += int(groupSize)) {
        const int g1 = std::min(nSeries, g0 + int(groupSize));
        words.assign(size_t(g1 - g0) * chunks.size() * summaryWords, 0);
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
            summaries.Summarize(s, chunks[k], yPrevious, words.data() + i * summaryWords, ends.data() + i * 2);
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
            for (size_t k = 0; k < chunks.size(); ++k) {
                const Chunk& ch = chunks[k];
                const int* yEnds = ends.data() + slot(s, k) * 2;
                if (lines && ch.startsRun && ch.first > 0 && !repeats.Segment(s, ch.run)) {
                    const int yFrom = ends[slot(s, k - 1) * 2 + 1];
                    if (yFrom != kNoRow && yEnds[0] != kNoRow && !OutsideRows(lineClip, yFrom, yEnds[0])) {
                        ScopedClip clip(dc, lineClip);
                        DrawSeriesLine(dc, chunks[k - 1].x, yFrom, ch.x, yEnds[0], s + style.lineNumberOffset);
                    }
                }
                if (!repeats.Marker(s, k))
                    summaries.Draw(bmp, s, ch, words.data() + slot(s, k) * summaryWords);
            }
        }
    }
}

#include "engine/LastWriter.h"

#include <algorithm>
#include <optional>

#include "engine/LineSteps.h"

namespace {
using i64 = long long;
}

CLastWriter::CLastWriter(Canvas& dc, const Rect& region) : m_bitmap(dc.GetBitmap()), m_region(region)
{
    if (region.IsEmpty() || i64(region.Width()) * region.Height() > kMostPixels)
        return;
    const int tile = 1 << kTileShift;
    m_tilesX = (region.Width() + tile - 1) >> kTileShift;
    m_tilesY = (region.Height() + tile - 1) >> kTileShift;
    m_given.assign(size_t(region.Width()) * size_t(region.Height()), 0);
    m_open.assign(size_t(m_tilesX) * size_t(m_tilesY), 0);
    for (int ty = 0; ty < m_tilesY; ++ty)
        for (int tx = 0; tx < m_tilesX; ++tx)
            m_open[size_t(ty) * size_t(m_tilesX) + size_t(tx)] =
                uint16_t(std::min(tile, region.Width() - (tx << kTileShift)) *
                         std::min(tile, region.Height() - (ty << kTileShift)));
    m_nOpen = i64(region.Width()) * region.Height();
    // Made again after this many tiles fill: at most a few hundred makings, however many tiles.
    m_nRecountAfter = 1 + m_tilesX * m_tilesY / 256;
    CountOpenTiles();
}

void CLastWriter::CountOpenTiles()
{
    const size_t w = size_t(m_tilesX) + 1;
    m_openTiles.assign(w * (size_t(m_tilesY) + 1), 0);
    for (int ty = 0; ty < m_tilesY; ++ty) {
        int32_t across = 0;
        for (int tx = 0; tx < m_tilesX; ++tx) {
            across += m_open[size_t(ty) * size_t(m_tilesX) + size_t(tx)] != 0;
            m_openTiles[(size_t(ty) + 1) * w + size_t(tx) + 1] = m_openTiles[size_t(ty) * w + size_t(tx) + 1] + across;
        }
    }
    m_nFilledSince = 0;
}

bool CLastWriter::AnyOpen(const Rect& box)
{
    // Between makings tiles only fill, so a stale table errs toward drawing.
    if (m_nFilledSince >= m_nRecountAfter)
        CountOpenTiles();
    const size_t l = size_t(box.left - m_region.left) >> kTileShift, t = size_t(box.top - m_region.top) >> kTileShift;
    const size_t r = (size_t(box.right - 1 - m_region.left) >> kTileShift) + 1;
    const size_t b = (size_t(box.bottom - 1 - m_region.top) >> kTileShift) + 1;
    const size_t w = size_t(m_tilesX) + 1;
    return m_openTiles[b * w + r] - m_openTiles[t * w + r] - m_openTiles[b * w + l] + m_openTiles[t * w + l] != 0;
}

void CLastWriter::Line(Point from, Point to, Color c, const Rect& bounds)
{
    if (Full())
        return;
    const Rect within = bounds.Intersected(m_region);
    const Rect box = Rect{from.x, from.y, to.x, to.y}.Normalized().Closed().Intersected(within);
    if (box.IsEmpty() || !AnyOpen(box))
        return;
    const std::optional<LineSteps> steps = ClipLineSteps(from, to, within, 1);
    if (!steps)
        return;
    // Every step lies within `within`. The steps go in stretches that stay in one tile along the
    // major axis and so in at most two along the minor one; a stretch over filled tiles is
    // stepped over whole.
    const LineSteps& st = *steps;
    const i64 majorStart = st.xMajor ? m_region.left : m_region.top;
    const i64 twoMajor = 2 * st.nMajor, twoMinor = 2 * st.nMinor;
    const int tile = 1 << kTileShift;
    // What a whole tile's stretch adds to the error, to its last step and to its end, in whole
    // steps of the minor axis and a remainder: no division for the usual stretch.
    const i64 toLast = twoMinor * (tile - 1) / twoMajor, toLastRest = twoMinor * (tile - 1) % twoMajor;
    const i64 toEnd = twoMinor * tile / twoMajor, toEndRest = twoMinor * tile % twoMajor;
    i64 offset = st.offset, error = st.error;
    for (i64 i = st.first; i <= st.last;) {
        const i64 inTile = (st.major0 + st.sMajor * i - majorStart) & (tile - 1);
        const i64 n = std::min(st.last - i + 1, st.sMajor > 0 ? tile - inTile : inTile + 1);
        const i64 lastOffset = n == tile ? offset + toLast + (error + toLastRest >= twoMajor)
                                         : offset + (error + twoMinor * (n - 1)) / twoMajor;
        const i64 x0 = st.X(i, offset), y0 = st.Y(i, offset);
        const i64 x1 = st.X(i + n - 1, lastOffset), y1 = st.Y(i + n - 1, lastOffset);
        if (m_open[TileOf(x0, y0)] == 0 && m_open[TileOf(x1, y1)] == 0) {
            if (n == tile) {
                error += toEndRest;
                offset += toEnd + (error >= twoMajor);
                if (error >= twoMajor)
                    error -= twoMajor;
            } else {
                const i64 total = error + twoMinor * n;
                offset += total / twoMajor;
                error = total % twoMajor;
            }
            i += n;
            continue;
        }
        for (const i64 end = i + n; i < end; ++i) {
            const i64 px = st.X(i, offset), py = st.Y(i, offset);
            if (within.Contains(int(px), int(py)))
                Give(px, py, c);
            error += twoMinor;
            if (error >= twoMajor) {
                error -= twoMajor;
                ++offset;
            }
        }
    }
}

void CLastWriter::Marker(int x, int y, const MarkerPixels& shape, const Rect& bounds)
{
    if (Full())
        return;
    const Rect within = bounds.Intersected(m_region);
    const Rect box = Rect::FromCorner(x + shape.left, y + shape.top, shape.size, shape.size).Intersected(within);
    if (box.IsEmpty() || !AnyOpen(box))
        return;
    shape.ForEachPixel(x, y, [&](int px, int py) {
        if (within.Contains(px, py))
            Give(px, py, kBlack);
    });
}

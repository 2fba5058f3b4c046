#pragma once
// Drawing handed over last op first. Each pixel keeps the first colour it is given, which is
// the colour the last op covering it leaves when the ops are drawn in their own order; pixels
// no op covers keep what the canvas had. An op over pixels all given already costs little: the
// region is kept in tiles of 8 x 8 pixels, and a fully given tile is passed over whole.
#include <cstdint>
#include <vector>

#include "base/BitSet.h"
#include "engine/Canvas.h"
#include "engine/Markers.h"

class CLastWriter {
public:
    // Regions with more pixels than this are refused.
    static constexpr long long kMostPixels = 1 << 24;

    // region must lie within dc's bitmap; ops are cut to it.
    CLastWriter(Canvas& dc, const Rect& region);
    // False when the region was refused (or is empty): the ops then do nothing.
    bool Usable() const { return !m_given.empty(); }
    // Every pixel of the region given: no earlier op can change anything.
    bool Full() const { return m_nOpen == 0; }

    // The pixels of LineTo's 1-pixel solid line from `from` toward `to`, within bounds.
    void Line(Point from, Point to, Color c, const Rect& bounds);
    // DrawMarker's black pixels of a marker of that shape at (x, y), within bounds.
    void Marker(int x, int y, const MarkerPixels& shape, const Rect& bounds);

private:
    static constexpr int kTileShift = 3;

    // Whether any tile meeting box (within the region) still has a pixel to give.
    bool AnyOpen(const Rect& box);
    void Give(long long x, long long y, Color c)
    {
        const size_t at = size_t(y - m_region.top) * size_t(m_region.Width()) + size_t(x - m_region.left);
        if (m_given[at])
            return;
        m_given[at] = 1;
        m_bitmap.Set(int(x), int(y), c);
        --m_nOpen;
        if (--m_open[TileOf(x, y)] == 0)
            ++m_nFilledSince;
    }
    size_t TileOf(long long x, long long y) const
    {
        return size_t((y - m_region.top) >> kTileShift) * size_t(m_tilesX) + size_t((x - m_region.left) >> kTileShift);
    }
    void CountOpenTiles();

    Bitmap& m_bitmap;
    Rect m_region;
    int m_tilesX = 0, m_tilesY = 0;
    std::vector<uint8_t> m_given;
    std::vector<uint16_t> m_open;       // pixels not given, per tile
    std::vector<int32_t> m_openTiles;   // summed-area table of the tiles with any
    int m_nFilledSince = 0;             // tiles filled since the table was made
    int m_nRecountAfter = 1;
    long long m_nOpen = 0;
};

// Ops handed to a CLastWriter again: a segment between the same two pixels, or a marker of the
// same cell at the same pixel, covers exactly the pixels of the one handed before it, so the
// earlier op in drawing order (handed later) changes nothing. Worth knowing where the points
// take few distinct pixels: joined points on a curve, in no order, never fill their box, yet
// their segments repeat. Ops with an end that is not an indexed point are never repeats.
class CRepeatedOps {
public:
    // Indexes the distinct pixels within region that the points take (positions(f) calls f with
    // each point's pixel until f returns false); false, and no op a repeat, when they are too
    // many to be worth it.
    template <class Positions>
    bool Index(const Rect& region, Positions positions)
    {
        if ((long long)region.Width() * region.Height() > kMostPixels)
            return false;
        m_region = region;
        m_index.assign(size_t(region.Width()) * size_t(region.Height()), -1);
        m_nPositions = 0;
        bool few = true;
        positions([&](Point p) {
            if (region.Contains(p.x, p.y)) {
                int32_t& index = m_index[At(p)];
                if (index < 0) {
                    index = m_nPositions++;
                    few = m_nPositions <= kMostPositions;
                }
            }
            return few;
        });
        if (!few)
            return false;
        m_segments.assign((size_t(m_nPositions) * size_t(m_nPositions) + 63) / 64, 0);
        m_markers.assign((size_t(m_nPositions) * kMarkerCells + 63) / 64, 0);
        return true;
    }
    // Whether the segment from `from` toward `to` (the same bounds for all) was handed before;
    // it has been from now on.
    bool Segment(Point from, Point to)
    {
        const int a = IndexOf(from), b = IndexOf(to);
        return a >= 0 && b >= 0 && TestAndSetBit(m_segments, size_t(a) * size_t(m_nPositions) + size_t(b));
    }
    // The same for a marker of cell 0 .. kMarkerCells - 1 at p.
    bool Marker(Point p, int cell)
    {
        const int a = IndexOf(p);
        return a >= 0 && TestAndSetBit(m_markers, size_t(a) * kMarkerCells + size_t(cell));
    }

private:
    static constexpr long long kMostPixels = 1 << 22;
    static constexpr int kMostPositions = 4096;   // a table of 2 MB of segments at the most

    size_t At(Point p) const
    {
        return size_t(p.y - m_region.top) * size_t(m_region.Width()) + size_t(p.x - m_region.left);
    }
    int IndexOf(Point p) const { return m_region.Contains(p.x, p.y) ? m_index[At(p)] : -1; }

    Rect m_region;
    std::vector<int32_t> m_index;   // per pixel of the region, -1 where no point lies
    int m_nPositions = 0;
    std::vector<uint64_t> m_segments, m_markers;
};

#pragma once
// Drawing handed over last op first. Each pixel keeps the first colour it is given, which is
// the colour the last op covering it leaves when the ops are drawn in their own order; pixels
// no op covers keep what the canvas had. An op over pixels all given already costs little: the
// region is kept in tiles of 8 x 8 pixels, and a fully given tile is passed over whole.
#include <cstdint>
#include <vector>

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
    std::vector<uint16_t> m_open;         // pixels not given, per tile
    std::vector<int32_t> m_openTiles;     // summed-area table of the tiles with any
    int m_nFilledSince = 0;               // tiles filled since the table was made
    int m_nRecountAfter = 1;
    long long m_nOpen = 0;
};

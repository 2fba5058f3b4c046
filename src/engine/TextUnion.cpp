/*
 * Glyph placements are collected per pen row and clip (a lane), and Flush draws each distinct
 * placement once, in black. Add and AddUnless decode the text into m_text with its total advance,
 * then take the pen origin from the same TextOrigin rules that DrawText follows. Insert then walks
 * the code points through Place, and AddGlyph places one glyph directly. Place drops glyphs whose
 * box misses the clip and turns each code point into a glyph index. The index then sets a bit in
 * the lane's column words, or goes into the lane's set. Flush empties the lanes but keeps the
 * glyph indices and box caches for later texts.
 */
#include "engine/TextUnion.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cstring>

#include "base/TextConvert.h"
#include "engine/HeldIndices.h"
#include "engine/TextOrigin.h"

namespace {

// Pens this far outside the bounds can still put a (wide) glyph inside them.
constexpr int kMargin = 256;
// Offsets a column into a key's upper half; no pen starts farther out.
constexpr long long kFar = kTextFar;
// Columns a lane holds at first either side of the first glyph placed in it.
constexpr long long kLaneMargin = 32;

uint64_t LaneKey(const Rect& clip, int y)
{
    // The four clip edges and y are mixed into one 64-bit key; LaneOf handles keys that collide.
    uint64_t h = 1469598103934665603ULL;
    for (int v : {clip.left, clip.top, clip.right, clip.bottom, y}) {
        h ^= uint32_t(v);
        h *= 1099511628211ULL;
    }
    return h;
}

}   // namespace

CTextUnion::CTextUnion(Canvas& canvas, const CFont& font)
    : m_canvas(canvas), m_font(font), m_rcBounds(canvas.VisibleBounds())
{
    m_nFirstColumn = m_rcBounds.left - kMargin;
    // Held columns cover the bounds plus kMargin on each side; i64 keeps the width plus 512 from
    // overflowing.
    m_nColumns = i64(m_rcBounds.Width()) + 2 * kMargin;
    m_ascii.fill(-1);
}

const CFont::GlyphBox& CTextUnion::Box(char32_t cp)
{
    // Non-ASCII boxes are not cached: the next non-ASCII call overwrites m_otherBox, so callers
    // use the reference before calling Box again.
    if (cp >= 128) {
        m_otherBox = m_font.Box(cp);
        return m_otherBox;
    }
    if (!m_asciiBoxKnown[cp]) {
        m_asciiBoxes[cp] = m_font.Box(cp);
        m_asciiBoxKnown[cp] = true;
    }
    return m_asciiBoxes[cp];
}

int CTextUnion::GlyphIndex(char32_t cp)
{
    if (cp < 128 && m_ascii[cp] >= 0)
        return m_ascii[cp];
    if (cp >= 128) {
        const auto it = m_others.find(cp);
        if (it != m_others.end())
            return it->second;
    }
    // Indices are assigned in order of first use and are never reused, even across Flush. Index 64
    // and above can only go into a lane's set.
    const int index = int(m_glyphs.size());
    m_glyphs.push_back(cp);
    if (cp < 128)
        m_ascii[cp] = index;
    else
        m_others.emplace(cp, index);
    return index;
}

CTextUnion::Lane& CTextUnion::LaneOf(const Rect& clip, int y)
{
    // Consecutive glyphs of one text usually share a lane. After Flush, SIZE_MAX fails the bound
    // check.
    if (m_nLastLane < m_lanes.size() && m_lanes[m_nLastLane].y == y && m_lanes[m_nLastLane].clip == clip)
        return m_lanes[m_nLastLane];
    const uint64_t key = LaneKey(clip, y);
    // A new key reserves the index the lane will get when it is pushed.
    auto [it, added] = m_laneIndex.try_emplace(key, m_lanes.size());
    if (!added && (m_lanes[it->second].y != y || !(m_lanes[it->second].clip == clip))) {
        // Two lanes with one key: look through them all (never happens in practice).
        it = m_laneIndex.end();
        for (size_t i = 0; i < m_lanes.size(); ++i)
            if (m_lanes[i].y == y && m_lanes[i].clip == clip) {
                m_nLastLane = i;
                return m_lanes[i];
            }
        // The colliding lane is pushed while the map keeps the first lane's key, so this lane is
        // found later only by the linear search.
        added = true;
    }
    if (added) {
        Lane lane;
        lane.clip = clip;
        lane.y = y;
        m_lanes.push_back(std::move(lane));
        m_nLastLane = m_lanes.size() - 1;
    } else {
        m_nLastLane = it->second;
    }
    return m_lanes[m_nLastLane];
}

Rect CTextUnion::ClipOf(const Rect& rc, unsigned format) const
{
    // With kDtNoClip, text is clipped only by the visible bounds, not by rc.
    return (format & kDtNoClip) ? m_rcBounds : m_rcBounds.Intersected(rc);
}

CTextUnion::i64 CTextUnion::PenX(i64 cx, const Rect& rc, unsigned format) const { return TextOriginX(cx, rc, format); }

CTextUnion::i64 CTextUnion::PenY(const Rect& rc, unsigned format)
{
    if (m_nFontHeight < 0)
        m_nFontHeight = m_font.Height();
    return TextOriginY(m_nFontHeight, rc, format);
}

inline void CTextUnion::Place(char32_t cp, i64 px, i64 y, const Rect& clip, Lane*& lane)
{
    const CFont::GlyphBox& box = Box(cp);
    // Right and bottom clip edges are exclusive: a box starting at clip.right 100 is skipped.
    // Empty boxes are skipped too.
    if (box.width <= 0 || box.height <= 0 || px + box.dx >= clip.right || px + box.dx + box.width <= clip.left ||
        y + box.dy >= clip.bottom || y + box.dy + box.height <= clip.top)
        return;
    // The lane is looked up only at the first visible glyph; y comes from TextOriginY, which keeps
    // it within 2^30, so it fits an int.
    if (lane == nullptr)
        lane = &LaneOf(clip, int(y));
    const int glyph = cp < 128 && m_ascii[cp] >= 0 ? m_ascii[cp] : GlyphIndex(cp);
    const i64 column = px - m_nFirstColumn;
    // The bit path needs a glyph index that fits a 64-bit word and a column within the lane's
    // span. HoldIndices first widens the held range (nBase and columns) so the column falls inside
    // it.
    if (glyph < 64 && column >= 0 && column < m_nColumns) {
        if (column < lane->nBase || column >= lane->nBase + i64(lane->columns.size()))
            HoldIndices(lane->columns, lane->nBase, 1, column, column, 0, m_nColumns - 1, kLaneMargin);
        lane->columns[size_t(column - lane->nBase)] |= uint64_t(1) << glyph;
    } else
        lane->others.insert(uint64_t(column + kFar) << 32 | uint64_t(glyph));
}

CTextUnion::i64 CTextUnion::Decode(std::string_view utf8)
{
    m_text.clear();
    i64 cx = 0;
    for (size_t i = 0; i < utf8.size();) {
        // ASCII, the common case among thousands of labels, is copied byte by byte.
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Only the ASCII branch advances i here; the non-ASCII branch leaves advancing to
        // NextUtf8CodePoint.
        const char32_t cp = c < 0x80 ? char32_t(c) : NextUtf8CodePoint(utf8, i);
        if (c < 0x80)
            ++i;
        m_text.push_back(cp);
        cx += Box(cp).advance;
    }
    // The width is capped so that pen offsets stay within the range that TextOrigin and Place rely
    // on.
    return std::min<i64>(cx, 1 << 30);
}

void CTextUnion::Insert(i64 x, i64 y, const Rect& clip)
{
    Lane* lane = nullptr;
    i64 pen = 0;
    // Each glyph's pen is the text's x plus the advances before it, the same x that AddGlyph
    // expects.
    for (const char32_t cp : m_text) {
        Place(cp, x + pen, y, clip, lane);
        pen += Box(cp).advance;
    }
}

void CTextUnion::Add(std::string_view utf8, const Rect& rc, unsigned format)
{
    assert(!m_font.IsVertical());
    const Rect clip = ClipOf(rc, format);
    if (clip.IsEmpty() || utf8.empty())
        return;
    const i64 cx = Decode(utf8);
    Insert(PenX(cx, rc, format), PenY(rc, format), clip);
}

void CTextUnion::AddGlyph(char32_t cp, i64 x, const Rect& rc, unsigned format)
{
    assert(!m_font.IsVertical());
    const Rect clip = ClipOf(rc, format);
    if (clip.IsEmpty())
        return;
    Lane* lane = nullptr;
    Place(cp, x, PenY(rc, format), clip, lane);
}

bool CTextUnion::AddUnless(std::string_view utf8, const Rect& rc, unsigned format,
                           const std::function<bool(const Rect& ink)>& reject)
{
    assert(!m_font.IsVertical());
    const Rect clip = ClipOf(rc, format);
    // Nothing would be drawn, so reject is not asked and the text counts as added.
    if (clip.IsEmpty() || utf8.empty())
        return true;   // draws nothing anywhere
    const i64 x = PenX(Decode(utf8), rc, format), y = PenY(rc, format);
    // The ink box is the union of the visible glyph boxes before clipping; it is then clamped into
    // the clip, so a box from 10 to 20 under clip.left 15 starts at 15.
    i64 left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
    i64 pen = 0;
    for (const char32_t cp : m_text) {
        const CFont::GlyphBox& box = Box(cp);
        const i64 px = x + pen;
        pen += box.advance;
        if (box.width <= 0 || box.height <= 0)
            continue;
        left = std::min(left, px + box.dx);
        right = std::max(right, px + box.dx + box.width);
        top = std::min(top, y + box.dy);
        bottom = std::max(bottom, y + box.dy + box.height);
    }
    Rect ink;
    if (left < right) {
        ink = {int(std::clamp<i64>(left, clip.left, clip.right)), int(std::clamp<i64>(top, clip.top, clip.bottom)),
               int(std::clamp<i64>(right, clip.left, clip.right)), int(std::clamp<i64>(bottom, clip.top, clip.bottom))};
        // A box wholly outside the clip clamps to zero width and is replaced by an empty Rect, so
        // reject sees one form of empty.
        if (ink.IsEmpty())
            ink = {};
    }
    if (reject(ink))
        return false;
    // The m_text and pen origin that were measured are the ones inserted, so the drawn text
    // matches the ink box that reject saw.
    Insert(x, y, clip);
    return true;
}

void CTextUnion::Flush()
{
    Bitmap& bitmap = m_canvas.GetBitmap();
    // Draw order (bit columns left to right, lowest glyph index first, then the set in hash order)
    // does not change the result, since every pixel is black.
    for (Lane& lane : m_lanes) {
        for (size_t column = 0; column < lane.columns.size(); ++column) {
            for (uint64_t bits = lane.columns[column]; bits != 0; bits &= bits - 1) {
                const int glyph = std::countr_zero(bits);
                // The stored column is turned back into a pen x: m_nFirstColumn plus nBase plus
                // the offset.
                m_font.DrawGlyph(bitmap, lane.clip, m_nFirstColumn + int(lane.nBase + i64(column)), lane.y,
                                 m_glyphs[size_t(glyph)], kBlack);
            }
        }
        for (uint64_t other : lane.others) {
            const i64 column = i64(other >> 32) - kFar;
            m_font.DrawGlyph(bitmap, lane.clip, int(m_nFirstColumn + column), lane.y,
                             m_glyphs[size_t(other & 0xFFFFFFFF)], kBlack);
        }
    }
    m_lanes.clear();
    m_laneIndex.clear();
    // Resetting the last lane keeps LaneOf's fast path from returning a lane index that no longer
    // exists.
    m_nLastLane = SIZE_MAX;
}

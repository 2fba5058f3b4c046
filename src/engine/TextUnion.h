#pragma once
// Many texts in one horizontal font drawn as the union of their glyphs: a glyph placed at the
// same spot under the same clip is drawn once, however many texts put it there. Text draws
// black pixels and nothing else, so when nothing else is drawn between the texts, their union
// is exactly what drawing them one by one leaves; thousands of overlapping category numbers
// then cost what the distinct glyphs cost.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Canvas.h"

class CTextUnion {
public:
    // The canvas's clip at this moment applies to every text added.
    CTextUnion(Canvas& canvas, const CFont& font);
    ~CTextUnion() { Flush(); }
    CTextUnion(const CTextUnion&) = delete;
    CTextUnion& operator=(const CTextUnion&) = delete;

    // What canvas.DrawText(utf8, rc, format) draws in the font.
    void Add(std::string_view utf8, const Rect& rc, unsigned format);
    // Add, unless reject refuses the pixels the text can cover (the union of its glyphs' boxes
    // within the clip); whether it was added.
    bool AddUnless(std::string_view utf8, const Rect& rc, unsigned format,
                   const std::function<bool(const Rect& ink)>& reject);
    // Draws the glyphs added since the last Flush.
    void Flush();

private:
    // The placements of one pen row under one clip: per pen column, a bit per glyph index
    // below 64; the rest are kept in a set.
    struct Lane {
        Rect clip;
        int y = 0;
        std::vector<uint64_t> columns;
        std::unordered_set<uint64_t> others;   // (column offset << 32) | glyph index
    };

    // Where a text goes: its code points into m_text, the pen of its first glyph and its clip.
    struct Placement {
        long long x = 0, y = 0;
        Rect clip;
    };
    bool Place(std::string_view utf8, const Rect& rc, unsigned format, Placement& at);
    Rect InkBounds(const Placement& at);
    // The glyphs of the text Place put into m_text.
    void Insert(const Placement& at);
    const CFont::GlyphBox& Box(char32_t cp);
    int GlyphIndex(char32_t cp);
    Lane& LaneOf(const Rect& clip, int y);

    Canvas& m_canvas;
    const CFont& m_font;
    Rect m_rcBounds;                 // the canvas's bitmap within its clip
    int m_nFirstColumn = 0;          // the pen column of a lane's first entry
    std::vector<Lane> m_lanes;
    std::unordered_map<uint64_t, size_t> m_laneIndex;   // (clip, y) hashed to a lane
    size_t m_nLastLane = SIZE_MAX;
    std::vector<char32_t> m_glyphs;  // distinct code points, by index
    std::array<int, 128> m_ascii;    // index of an ASCII code point, or -1
    std::unordered_map<char32_t, int> m_others;
    std::vector<char32_t> m_text;    // scratch: the code points of one text
    std::array<CFont::GlyphBox, 128> m_asciiBoxes;   // boxes of ASCII glyphs asked for so far
    std::array<bool, 128> m_asciiBoxKnown{};
    CFont::GlyphBox m_otherBox;
};

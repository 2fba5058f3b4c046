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

    using i64 = long long;

    // What canvas.DrawText(utf8, rc, format) draws in the font.
    void Add(std::string_view utf8, const Rect& rc, unsigned format);
    // Add, unless reject refuses the pixels the text can cover (the union of its glyphs' boxes
    // within the clip); whether it was added.
    bool AddUnless(std::string_view utf8, const Rect& rc, unsigned format,
                   const std::function<bool(const Rect& ink)>& reject);
    // What Add(text, rc, format) draws of the glyph cp that the text's placing puts at pen column
    // x (the text's x plus the advances before cp), for callers that find the distinct placings
    // of many texts themselves. Add keeps every text's x within 2^30 of 0; so must the caller.
    void AddGlyph(char32_t cp, i64 x, const Rect& rc, unsigned format);
    // Draws the glyphs added since the last Flush.
    void Flush();

private:
    // The placements of one pen row under one clip: per pen column, a bit per glyph index
    // below 64; the rest are kept in a set. The columns held start at nBase and grow to take
    // what is placed: a few labels touch a few words, not the canvas's width.
    struct Lane {
        Rect clip;
        int y = 0;
        i64 nBase = 0;
        std::vector<uint64_t> columns;
        std::unordered_set<uint64_t> others;   // (column offset << 32) | glyph index
    };

    const CFont::GlyphBox& Box(char32_t cp);
    int GlyphIndex(char32_t cp);
    Lane& LaneOf(const Rect& clip, int y);
    Rect ClipOf(const Rect& rc, unsigned format) const;
    // The text's code points into m_text; returns its width.
    i64 Decode(std::string_view utf8);
    // The glyphs of m_text, the first with its pen at (x, y).
    void Insert(i64 x, i64 y, const Rect& clip);
    i64 PenX(i64 cx, const Rect& rc, unsigned format) const;
    i64 PenY(const Rect& rc, unsigned format);
    // Records glyph cp at pen (px, y) under clip, where any of it shows; lane is found once.
    void Place(char32_t cp, i64 px, i64 y, const Rect& clip, Lane*& lane);

    Canvas& m_canvas;
    const CFont& m_font;
    Rect m_rcBounds;          // the canvas's bitmap within its clip
    int m_nFirstColumn = 0;   // the pen column of a lane's first entry
    i64 m_nColumns = 0;       // pen columns a lane can hold, from m_nFirstColumn
    std::vector<Lane> m_lanes;
    std::unordered_map<uint64_t, size_t> m_laneIndex;   // (clip, y) hashed to a lane
    size_t m_nLastLane = SIZE_MAX;
    std::vector<char32_t> m_glyphs;   // distinct code points, by index
    std::array<int, 128> m_ascii;     // index of an ASCII code point, or -1
    std::unordered_map<char32_t, int> m_others;
    std::vector<char32_t> m_text;                    // scratch: the code points of one text
    std::array<CFont::GlyphBox, 128> m_asciiBoxes;   // boxes of ASCII glyphs asked for so far
    std::array<bool, 128> m_asciiBoxKnown{};
    CFont::GlyphBox m_otherBox;
    int m_nFontHeight = -1;   // asked for at the first text
};

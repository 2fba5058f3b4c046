#pragma once
// The distinct placings of many texts' glyphs in one box: where thousands of labels share a box,
// what they leave is the union of their glyphs, and a glyph's place in the box follows from its
// text's advances alone. So each text marks (offset, character) pairs in a table, and each pair
// is drawn once, through CTextUnion::AddGlyph.
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/BitSet.h"
#include "engine/Canvas.h"
#include "engine/Font.h"

class CTextUnion;

class CGlyphPlacings {
public:
    // Offsets first .. last, for texts in font, which must outlive this. A table grown as
    // reached holds storage only for the offsets passed to Reach, which must then come before
    // the marks; otherwise it holds all of them from the start.
    CGlyphPlacings(const CFont& font, int first, int last, bool grownAsReached = false);

    // The advance of ASCII character c. Asked for as texts need it: rendering all 128 glyphs
    // to place a few labels' digits is most of a small graph's work.
    int Advance(unsigned c)
    {
        if (m_advance[c] == kUnknown)
            m_advance[c] = m_font.Box(char32_t(c)).advance;
        return m_advance[c];
    }
    // The advances of all ASCII characters.
    const std::array<int, 128>& Advances()
    {
        if (!m_bAllAdvances)
            AskAllAdvances();
        return m_advance;
    }
    bool Holds(long long offset) const { return offset >= m_nFirst && offset <= m_nLast; }

    // Character c (below 128) at an offset the table holds; every text's marks must lie within
    // the offsets it passes to Reach.
    void Mark(int offset, unsigned c)
    {
        // Neighbouring texts mostly mark the same few words, so no test spares the store.
        SetBit(m_bits, size_t(128 * (offset - m_nHeldFirst)) + c);
    }
    // Offsets low .. high (held by the table) may have been marked.
    void Reach(int low, int high)
    {
        m_nLow = low - m_nFirst < m_nLow ? low - m_nFirst : m_nLow;
        m_nHigh = high - m_nFirst > m_nHigh ? high - m_nFirst : m_nHigh;
        if (low < m_nHeldFirst || high >= m_nHeldFirst + int(m_bits.size() / 2))
            Hold(low, high);
    }
    // Calls each(offset, character) for every pair marked, and forgets them.
    template <class Each>
    void Take(Each each)
    {
        for (int i = m_nLow; i <= m_nHigh; ++i)
            for (int half = 0; half < 2; ++half) {
                uint64_t& word = m_bits[size_t(2 * (i + m_nFirst - m_nHeldFirst) + half)];
                for (uint64_t bits = word; bits != 0; bits &= bits - 1)
                    each(m_nFirst + i, unsigned(64 * half + std::countr_zero(bits)));
                word = 0;
            }
        m_nLow = m_nLast - m_nFirst + 1;
        m_nHigh = -1;
    }

private:
    static constexpr int kUnknown = -0x7FFFFFFF - 1;
    void AskAllAdvances();
    // Widens the storage to offsets low .. high at least.
    void Hold(int low, int high);
    const CFont& m_font;
    int m_nFirst, m_nLast;
    int m_nLow, m_nHigh;   // the marked offsets lie within these, less first
    std::array<int, 128> m_advance{};
    bool m_bAllAdvances = false;
    long long m_nHeldFirst;         // the first offset the storage holds
    std::vector<uint64_t> m_bits;   // bit 128 (offset - held first) + c
};

// Texts added to a text union centred in boxes (format has kDtCenter): the texts of one box in a
// row (the many labels of one pixel column) come down to the distinct placings of their glyphs,
// each drawn once. Texts not ASCII or placed beyond the table are added as they are. Flush before
// the union draws.
class CCentredTexts {
public:
    CCentredTexts(CTextUnion& texts, const CFont& font, unsigned format);

    // What texts.Add(utf8, rc, format) draws.
    void Add(std::string_view utf8, const Rect& rc);
    void Flush();

private:
    CTextUnion& m_texts;
    unsigned m_nFormat;
    CGlyphPlacings m_placings;
    Rect m_rc;
};

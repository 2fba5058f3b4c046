#pragma once
// The distinct placings of many texts' glyphs in one box: where thousands of labels share a box,
// what they leave is the union of their glyphs, and a glyph's place in the box follows from its
// text's advances alone. So each text marks (offset, character) pairs in a table, and each pair
// is drawn once, through CTextUnion::AddGlyph.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Font.h"

class CGlyphPlacings {
public:
    // Offsets 0 .. widest; the advances of ASCII characters from the font.
    CGlyphPlacings(const CFont& font, int widest) : m_nWidest(widest), m_bits(size_t(2 * (widest + 1)))
    {
        for (size_t c = 0; c < m_advance.size(); ++c)
            m_advance[c] = font.Box(char32_t(c)).advance;
    }

    const std::array<int, 128>& Advances() const { return m_advance; }
    int Widest() const { return m_nWidest; }

    // Character c (below 128) at offset (0 .. widest).
    void Mark(int offset, unsigned c)
    {
        // Neighbouring texts mostly mark the same few words, so no test spares the store.
        m_bits[size_t(2 * offset) + c / 64] |= uint64_t(1) << (c % 64);
        m_nFarthest = offset > m_nFarthest ? offset : m_nFarthest;
    }
    // Calls each(offset, character) for every pair marked, and forgets them.
    template <class Each>
    void Take(Each each)
    {
        for (int d = 0; d <= m_nFarthest; ++d)
            for (int half = 0; half < 2; ++half) {
                uint64_t& word = m_bits[size_t(2 * d + half)];
                for (uint64_t bits = word; bits != 0; bits &= bits - 1)
                    each(d, unsigned(64 * half + __builtin_ctzll(bits)));
                word = 0;
            }
        m_nFarthest = 0;
    }

private:
    int m_nWidest;
    int m_nFarthest = 0;
    std::array<int, 128> m_advance{};
    std::vector<uint64_t> m_bits;   // bit c % 64 of word 2 offset + c / 64
};

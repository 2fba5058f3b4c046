#pragma once
// The sets the column polylines are reduced with: rows as bits over a band of rows, and pairs of
// numbers met so far.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/BitSet.h"

// Rows as bits: word w bit b is row first + 64 w + b. The operations take the words of sets of
// the same first row and size.
struct Rows {
    int64_t first = 0;
    int words = 0;

    void SetRange(uint64_t* bits, int64_t lo, int64_t hi) const
    {
        lo = std::max(lo - first, int64_t(0));
        hi = std::min(hi - first, int64_t(words) * 64 - 1);
        for (int64_t i = lo; i <= hi;) {
            const int bit = int(i & 63);
            const int64_t n = std::min<int64_t>(64 - bit, hi - i + 1);
            bits[i >> 6] |= (n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1) << bit);
            i += n;
        }
    }
    void Set(uint64_t* bits, int64_t row) const
    {
        const int64_t i = row - first;
        if (i >= 0 && i < int64_t(words) * 64)
            bits[i >> 6] |= uint64_t(1) << (i & 63);
    }
    // Bits of small (a bit per row, bit 0 being row `at`) into bits.
    void SetSmall(uint64_t* bits, uint32_t small, int64_t at) const
    {
        for (; small != 0; small &= small - 1)
            Set(bits, at + std::countr_zero(small));
    }
};

// to |= from moved by delta rows (row y of from becomes row y + delta of to); from may have
// another first row and size.
inline void OrShifted(uint64_t* to, const Rows& toRows, const uint64_t* from, const Rows& fromRows, int64_t delta)
{
    const int64_t offset = fromRows.first + delta - toRows.first;   // where from's bit 0 lands in to
    for (int w = 0; w < toRows.words; ++w) {
        const int64_t source = int64_t(w) * 64 - offset;   // the bit of from that lands on to's bit 64 w
        const int64_t q = source >= 0 ? source / 64 : -((-source + 63) / 64);
        const int r = int(source - q * 64);
        auto word = [&](int64_t k) -> uint64_t { return k >= 0 && k < fromRows.words ? from[k] : 0; };
        to[w] |= r == 0 ? word(q) : (word(q) >> r) | (word(q + 1) << (64 - r));
    }
}

template <class Each>
void ForEachBit(const uint64_t* bits, const Rows& rows, Each each)
{
    for (int w = 0; w < rows.words; ++w)
        for (uint64_t b = bits[w]; b != 0; b &= b - 1)
            each(rows.first + int64_t(w) * 64 + std::countr_zero(b));
}

// A set of 64-bit keys by open addressing, emptied at once by a new generation: the segments of
// a boundary can be millions, most of them met once.
class KeySet {
public:
    // Whether key was in the set; it is from now on.
    bool Insert(uint64_t key)
    {
        if (2 * (m_nCount + 1) > m_keys.size())
            Grow();
        const size_t mask = m_keys.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (m_generations[i] != m_nGeneration) {
                m_generations[i] = m_nGeneration;
                m_keys[i] = key;
                ++m_nCount;
                return false;
            }
            if (m_keys[i] == key)
                return true;
        }
    }
    void Clear()
    {
        m_nCount = 0;
        if (++m_nGeneration == 0) {   // after four billion clears the old tags could come back
            std::fill(m_generations.begin(), m_generations.end(), 0);
            m_nGeneration = 1;
        }
    }

private:
    static size_t Hash(uint64_t key)
    {
        key ^= key >> 29;
        key *= 0xBF58476D1CE4E5B9ull;
        return size_t(key ^ (key >> 32));
    }
    void Grow()
    {
        std::vector<uint64_t> keys;
        std::vector<uint32_t> generations;
        keys.swap(m_keys);
        generations.swap(m_generations);
        const uint32_t old = m_nGeneration;
        m_keys.assign(std::max<size_t>(64, 2 * keys.size()), 0);
        m_generations.assign(m_keys.size(), 0);
        m_nGeneration = 1;
        m_nCount = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (generations[i] == old)
                Insert(keys[i]);
    }

    std::vector<uint64_t> m_keys;
    std::vector<uint32_t> m_generations;
    uint32_t m_nGeneration = 1;
    size_t m_nCount = 0;
};

// Pairs of numbers met so far: pairs within a small box as bits, any others in a set.
class SeenPairs {
public:
    SeenPairs(int lo1, int span1, int lo2, int span2)
        : m_lo1(lo1), m_span1(span1), m_lo2(lo2), m_span2(span2), m_bits((size_t(span1) * size_t(span2) + 63) / 64)
    {}
    void Clear()
    {
        std::fill(m_bits.begin(), m_bits.end(), 0);
        m_far.Clear();
    }
    // Whether (a, b) was met before; it has been met from now on.
    bool Met(int a, int b)
    {
        const int64_t i = int64_t(a) - m_lo1, j = int64_t(b) - m_lo2;
        if (i >= 0 && i < m_span1 && j >= 0 && j < m_span2) {
            const size_t bit = size_t(i) * size_t(m_span2) + size_t(j);
            return TestAndSetBit(m_bits, bit);
        }
        return m_far.Insert(uint64_t(uint32_t(a)) << 32 | uint32_t(b));
    }

private:
    int m_lo1, m_span1, m_lo2, m_span2;
    std::vector<uint64_t> m_bits;
    KeySet m_far;
};

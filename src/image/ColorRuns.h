#pragma once
// Graphs are flat colours: long runs along a row, and rows that repeat the row above or the
// row a dash or pattern period (6) above. The image writers find those with these instead of
// looking at every pixel's colour.
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Bitmap.h"

// The end of the run of pixels equal to row[x] (same ref) that starts at x; x < width.
inline int ColorRunEnd(const Color* row, int x, int width)
{
    const uint32_t value = row[x].ref;
    int end = x + 1;
#if defined(__SSE2__)
    // Eight pixels a step; the first that differs is found from the comparison's mask.
    const __m128i wanted = _mm_set1_epi32(int(value));
    for (; end + 8 <= width; end += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end + 4));
        const unsigned same = unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, wanted)))) |
                              unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(b, wanted)))) << 4;
        if (same != 0xFF)
            return end + __builtin_ctz(~same);
    }
#else
    const uint64_t pair = uint64_t(value) | uint64_t(value) << 32;
    // Four pixels a step while they match, as two 64-bit words.
    for (; end + 4 <= width; end += 4) {
        uint64_t a, b;
        std::memcpy(&a, row + end, 8);
        std::memcpy(&b, row + end + 2, 8);
        if (((a ^ pair) | (b ^ pair)) != 0)
            break;
    }
#endif
    while (end < width && row[end].ref == value)
        ++end;
    return end;
}

// Writes a row of Bits-bit indices (1, 2, 4 or 8) run by run, leftmost pixel in the most
// significant bits, whole bytes of a run at once; Finish pads a partial last byte with zero
// bits. Both image writers pack through it.
template <int Bits>
class CIndexRowWriter {
public:
    explicit CIndexRowWriter(uint8_t* out) : m_out(out) {}

    void Put(unsigned index, int count)
    {
        for (; count > 0 && m_filled > 0; --count)
            Push(index);
        const int whole = count / kPerByte;
        if (whole > 0) {
            std::memset(m_out, int(index * kSpread), size_t(whole));
            m_out += whole;
        }
        for (count -= whole * kPerByte; count > 0; --count)
            Push(index);
    }

    void Finish()
    {
        if (m_filled > 0)
            *m_out = uint8_t(m_byte << (Bits * (kPerByte - m_filled)));
    }

private:
    static constexpr int kPerByte = 8 / Bits;
    // An index repeated across a byte.
    static constexpr unsigned kSpread = Bits == 1 ? 0xFF : Bits == 2 ? 0x55 : Bits == 4 ? 0x11 : 0x01;

    void Push(unsigned index)
    {
        m_byte = (m_byte << Bits) | index;
        if (++m_filled == kPerByte) {
            *m_out++ = uint8_t(m_byte);
            m_byte = 0;
            m_filled = 0;
        }
    }

    uint8_t* m_out;
    unsigned m_byte = 0;
    int m_filled = 0;   // pixels in m_byte so far
};

// Packs a row of width pixels at Bits bits, each run's index given by indexOf(Color).
template <int Bits, class IndexOf>
void PackColorRow(const Color* row, int width, uint8_t* out, IndexOf&& indexOf)
{
    CIndexRowWriter<Bits> writer(out);
    for (int x = 0; x < width;) {
        const int end = ColorRunEnd(row, x, width);
        writer.Put(unsigned(indexOf(row[x])), end - x);
        x = end;
    }
    writer.Finish();
}

// The earlier row that row y of image repeats exactly, looked for 1 and 6 rows back in the
// direction of step (-1: rows above, as written top-down; +1: rows below, bottom-up); -1 for none.
inline int RepeatedRow(const Bitmap& image, int y, int step)
{
    if (image.width <= 0)
        return -1;   // no pixels, and no row to compare (memcmp takes no null row)
    const size_t bytes = size_t(image.width) * sizeof(Color);
    for (int distance : {1, 6}) {
        const int other = y + step * distance;
        if (other < 0 || other >= image.height)
            continue;
        if (std::memcmp(image.Row(y), image.Row(other), bytes) == 0)
            return other;
    }
    return -1;
}

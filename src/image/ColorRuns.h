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
#include "image/ByteOrder.h"

// The end of the run of pixels equal to row[x] (same ref) that starts at x; x < width.
inline int ColorRunEnd(const Color* row, int x, int width)
{
    const uint32_t value = row[x].ref;
    int end = x + 1;
    // Text and dashes make many runs of one pixel.
    if (end == width || row[end].ref != value)
        return end;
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
// significant bits: runs gather in a bit buffer that is stored 32 bits at a time, and the
// whole words of a long run are set at once. Finish writes the last partial word, a partial
// last byte padded with zero bits; nothing is written past the row's last byte. Both image
// writers pack through it.
template <int Bits>
class CIndexRowWriter {
public:
    explicit CIndexRowWriter(uint8_t* out) : m_out(out) {}

    void Put(unsigned index, int count)
    {
        const uint32_t spread = uint32_t(index) * kSpread;
        for (;;) {
            const int room = (32 - m_bits) / Bits;   // pixels until the buffer holds a word
            if (count < room) {
                if (count > 0)
                    Add(spread, count);
                return;
            }
            Add(spread, room);
            Store(uint32_t(m_buffer));
            m_bits = 0;
            count -= room;
            const int words = count / kPerWord;
            if (words > 4) {
                std::memset(m_out, int(spread & 0xFF), size_t(words) * 4);
                m_out += size_t(words) * 4;
            } else {
                for (int i = 0; i < words; ++i)
                    Store(spread);
            }
            count -= words * kPerWord;
        }
    }

    void Finish()
    {
        const uint32_t word = m_bits > 0 ? uint32_t(m_buffer << (32 - m_bits)) : 0;
        for (int bit = 0; bit < m_bits; bit += 8)
            *m_out++ = uint8_t(word >> (24 - bit));
    }

private:
    static constexpr int kPerWord = 32 / Bits;
    // An index repeated across a word.
    static constexpr uint32_t kSpread = Bits == 1   ? 0xFFFFFFFFu
                                        : Bits == 2 ? 0x55555555u
                                        : Bits == 4 ? 0x11111111u
                                                    : 0x01010101u;

    // count pixels, 1 to the room left.
    void Add(uint32_t spread, int count)
    {
        const int bits = count * Bits;
        m_buffer = (m_buffer << bits) | (spread >> (32 - bits));
        m_bits += bits;
    }

    void Store(uint32_t word)
    {
        PutBig32(m_out, word);
        m_out += 4;
    }

    uint8_t* m_out;
    uint64_t m_buffer = 0;   // the last m_bits bits are the row's next pixels
    int m_bits = 0;          // below 32, a multiple of Bits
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

// Whether N pixels from a and b are the same, compared eight bytes at a time.
template <int N>
bool SamePixels(const Color* a, const Color* b)
{
    static_assert(N % 2 == 0);
    uint64_t diff = 0;
    for (int i = 0; i < N; i += 2) {
        uint64_t u, v;
        std::memcpy(&u, a + i, 8);
        std::memcpy(&v, b + i, 8);
        diff |= u ^ v;
    }
    return diff == 0;
}

// Packs a row at Bits bits whose row before (previous) is packed already (previousOut): a
// graph's next row mostly repeats it, so the blocks of pixels that fill a packed 32-bit word
// and equal the row before copy its word, and only the others are packed from their pixels,
// each colour's index given by indexOf(Color).
template <int Bits, class IndexOf>
void PackRowAgainst(const Color* source, const Color* previous, const uint8_t* previousOut, int width, uint8_t* out,
                    IndexOf&& indexOf)
{
    constexpr int kBlock = 32 / Bits;   // pixels of a packed word
    if (width <= 0)
        return;
    const int blocks = width / kBlock;
    uint32_t lastRef = source[0].ref;
    uint32_t lastIndex = uint32_t(indexOf(source[0]));
    for (int b = 0; b < blocks;) {
        const int start = b;
        while (b < blocks && SamePixels<kBlock>(source + b * kBlock, previous + b * kBlock))
            ++b;
        if (b > start)
            std::memcpy(out + size_t(start) * 4, previousOut + size_t(start) * 4, size_t(b - start) * 4);
        // A changed block is mostly a few pixels of text or an edge: packed pixel by pixel,
        // the colour matched only when it changes.
        for (; b < blocks && !SamePixels<kBlock>(source + b * kBlock, previous + b * kBlock); ++b) {
            const Color* pixel = source + b * kBlock;
            uint32_t word = 0;
            for (int i = 0; i < kBlock; ++i) {
                if (pixel[i].ref != lastRef) {
                    lastRef = pixel[i].ref;
                    lastIndex = uint32_t(indexOf(pixel[i]));
                }
                word = word << Bits | lastIndex;
            }
            PutBig32(out + size_t(b) * 4, word);
        }
    }
    if (const int done = blocks * kBlock; done < width)
        PackColorRow<Bits>(source + done, width - done, out + size_t(blocks) * 4, indexOf);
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

// Packs every row of image at Bits bits, each colour's index given by indexOf(Color), row y's
// bytes at rowOut(y) (rowBytes of them), top down or bottom up. A row that repeats the row one
// or six before it in that order copies that row's bytes; the first is packed by runs and the
// others against the row before. After each row written, stop() may end it early: false.
template <int Bits, class RowOut, class IndexOf, class Stop>
bool PackIndexRows(const Bitmap& image, bool bottomUp, size_t rowBytes, RowOut&& rowOut, IndexOf&& indexOf, Stop&& stop)
{
    const int before = bottomUp ? +1 : -1;   // toward the rows written already
    for (int i = 0; i < image.height; ++i) {
        const int y = bottomUp ? image.height - 1 - i : i;
        uint8_t* out = rowOut(y);
        if (const int other = RepeatedRow(image, y, before); other >= 0)
            std::memcpy(out, rowOut(other), rowBytes);
        else if (i == 0)
            PackColorRow<Bits>(image.Row(y), image.width, out, indexOf);
        else
            PackRowAgainst<Bits>(image.Row(y), image.Row(y + before), rowOut(y + before), image.width, out, indexOf);
        if (stop())
            return false;
    }
    return true;
}

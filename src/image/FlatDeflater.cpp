#include "image/FlatDeflater.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <libdeflate.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "image/ByteOrder.h"

namespace {

constexpr size_t kMaxMatch = 258;
constexpr size_t kWindow = 32768;
constexpr size_t kMaxTokens = size_t(1) << 15;   // a block's tokens; a graph needs a few thousand
constexpr int kHashBits = 10;
constexpr size_t kHashTried = 16;   // a match this long found on the rows is kept unhashed
constexpr size_t kMaxStored = 65535;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code-length code's lengths are stored.
constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr std::array<uint8_t, kMaxMatch + 1> kLengthCode = [] {
    std::array<uint8_t, kMaxMatch + 1> table{};
    for (int c = 0; c < 28; ++c)
        for (int n = 0; n < (1 << kLengthExtra[c]); ++n)
            table[size_t(kLengthBase[c] + n)] = uint8_t(c);
    table[kMaxMatch] = 28;
    return table;
}();

// Distances up to 256 by themselves, longer ones by 128s.
constexpr std::array<uint8_t, 512> kDistCode = [] {
    std::array<uint8_t, 512> table{};
    for (int c = 0; c < 30; ++c)
        for (int n = 0; n < (1 << kDistExtra[c]); ++n) {
            const int d = kDistBase[c] + n - 1;
            table[size_t(d < 256 ? d : 256 + (d >> 7))] = uint8_t(c);
        }
    return table;
}();

int DistCode(size_t dist) { return kDistCode[dist <= 256 ? dist - 1 : 256 + ((dist - 1) >> 7)]; }

size_t MatchLength(const uint8_t* earlier, const uint8_t* here, size_t most)
{
    size_t n = 0;
#ifdef __SSE2__
    for (; n + 16 <= most; n += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(earlier + n));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here + n));
        const unsigned differ = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) ^ 0xFFFFu;
        if (differ != 0)
            return n + size_t(std::countr_zero(differ));
    }
#endif
    for (; n + 8 <= most; n += 8) {
        uint64_t a;
        uint64_t b;
        std::memcpy(&a, earlier + n, 8);
        std::memcpy(&b, here + n, 8);
        if (a != b)
            return n + size_t(std::countr_zero(a ^ b) / 8);
    }
    while (n < most && earlier[n] == here[n])
        ++n;
    return n;
}

static_assert(std::endian::native == std::endian::little, "bytes are read and written as little-endian words");

class CBitWriter {
public:
    explicit CBitWriter(uint8_t* at) : m_p(at) {}

    // At most 32 bits at a time, the first in the low bits.
    void Put(uint32_t bits, int count)
    {
        m_bits |= uint64_t(bits) << m_nBits;
        m_nBits += count;
        if (m_nBits >= 32) {
            const uint32_t word = uint32_t(m_bits);
            std::memcpy(m_p, &word, 4);
            m_p += 4;
            m_bits >>= 32;
            m_nBits -= 32;
        }
    }
    // Pads to a whole byte and stores what is pending.
    void Align()
    {
        for (; m_nBits > 0; m_nBits -= 8, m_bits >>= 8)
            *m_p++ = uint8_t(m_bits);
        m_nBits = 0;
        m_bits = 0;
    }
    void PutBytes(const uint8_t* data, size_t size)
    {
        std::memcpy(m_p, data, size);
        m_p += size;
    }
    uint8_t* At() const { return m_p; }

private:
    uint8_t* m_p;
    uint64_t m_bits = 0;
    int m_nBits = 0;
};

// Minimum-redundancy lengths in place (Moffat and Katajainen): counts ascending in, each
// symbol's length out.
void MinimumRedundancy(uint32_t* a, int n)
{
    a[0] += a[1];
    int root = 0;
    int leaf = 2;
    for (int next = 1; next < n - 1; ++next) {
        if (leaf >= n || a[root] < a[leaf]) {
            a[next] = a[root];
            a[root++] = uint32_t(next);
        } else {
            a[next] = a[leaf++];
        }
        if (leaf >= n || (root < next && a[root] < a[leaf])) {
            a[next] += a[root];
            a[root++] = uint32_t(next);
        } else {
            a[next] += a[leaf++];
        }
    }
    a[n - 2] = 0;
    for (int next = n - 3; next >= 0; --next)
        a[next] = a[a[next]] + 1;
    int available = 1;
    int used = 0;
    uint32_t depth = 0;
    root = n - 2;
    int next = n - 1;
    while (available > 0) {
        while (root >= 0 && a[root] == depth) {
            ++used;
            --root;
        }
        while (available > used) {
            a[next--] = depth;
            --available;
        }
        available = 2 * used;
        ++depth;
        used = 0;
    }
}

// Code lengths of at most maxBits for n symbols' counts; unused symbols get none. At least two
// symbols get a code, so that every decoder takes the code as complete.
void BuildLengths(const uint32_t* counts, int n, int maxBits, uint8_t* lengths)
{
    std::array<uint64_t, 288> sorted;   // count above, symbol below
    int used = 0;
    for (int i = 0; i < n; ++i) {
        lengths[i] = 0;
        if (counts[i] > 0)
            sorted[size_t(used++)] = uint64_t(counts[i]) << 16 | uint64_t(i);
    }
    for (int i = 0; used < 2; ++i)
        if (counts[i] == 0)
            sorted[size_t(used++)] = uint64_t(1) << 16 | uint64_t(i);
    std::sort(sorted.begin(), sorted.begin() + used);
    std::array<uint32_t, 288> depth;
    for (int i = 0; i < used; ++i)
        depth[size_t(i)] = uint32_t(sorted[size_t(i)] >> 16);
    MinimumRedundancy(depth.data(), used);
    // Too deep codes are cut to maxBits, then codes move one level down until the lengths fit.
    std::array<int, 16> perLength{};
    for (int i = 0; i < used; ++i)
        ++perLength[size_t(std::min(depth[size_t(i)], uint32_t(maxBits)))];
    uint32_t total = 0;
    for (int bits = 1; bits <= maxBits; ++bits)
        total += uint32_t(perLength[size_t(bits)]) << (maxBits - bits);
    for (; total > (1u << maxBits); --total) {
        --perLength[size_t(maxBits)];
        for (int bits = maxBits - 1; bits > 0; --bits)
            if (perLength[size_t(bits)] > 0) {
                --perLength[size_t(bits)];
                perLength[size_t(bits) + 1] += 2;
                break;
            }
    }
    int i = 0;
    for (int bits = maxBits; bits > 0; --bits)
        for (int k = 0; k < perLength[size_t(bits)]; ++k)
            lengths[sorted[size_t(i++)] & 0xFFFF] = uint8_t(bits);
}

constexpr std::array<uint8_t, 256> kReversed = [] {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        for (int b = 0; b < 8; ++b)
            table[size_t(i)] = uint8_t(table[size_t(i)] | ((i >> b) & 1) << (7 - b));
    return table;
}();

// Canonical codes, bit-reversed since deflate sends a code's first bit first.
constexpr void AssignCodes(const uint8_t* lengths, int n, uint16_t* codes)
{
    std::array<uint16_t, 16> count{};
    for (int i = 0; i < n; ++i)
        ++count[lengths[i]];
    count[0] = 0;
    std::array<uint16_t, 16> next{};
    uint16_t code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = uint16_t((code + count[size_t(bits) - 1]) << 1);
        next[size_t(bits)] = code;
    }
    for (int i = 0; i < n; ++i) {
        const int bits = lengths[i];
        if (bits == 0)
            continue;
        const uint32_t value = uint32_t(next[size_t(bits)]++) << (16 - bits);
        codes[i] = uint16_t(kReversed[value >> 8] | kReversed[value & 0xFF] << 8);
    }
}

struct Codes {
    uint8_t litLengths[288];
    uint16_t litCodes[288];
    uint8_t distLengths[30];
    uint16_t distCodes[30];
};

constexpr Codes kFixed = [] {
    Codes fixed{};
    for (int i = 0; i < 288; ++i)
        fixed.litLengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    for (int i = 0; i < 30; ++i)
        fixed.distLengths[i] = 5;
    AssignCodes(fixed.litLengths, 288, fixed.litCodes);
    AssignCodes(fixed.distLengths, 30, fixed.distCodes);
    return fixed;
}();

// The code-length code's symbols for the dynamic header: a length, or a repeat with its extra
// bits above.
uint16_t LengthOp(int symbol, int extra) { return uint16_t(symbol | extra << 8); }

int ExtraBitsOf(int symbol) { return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0; }

void RunLengths(const uint8_t* lengths, int n, std::vector<uint16_t>& ops)
{
    for (int i = 0; i < n;) {
        const uint8_t length = lengths[i];
        int run = 1;
        while (i + run < n && lengths[i + run] == length)
            ++run;
        i += run;
        if (length == 0) {
            for (; run >= 11; run -= std::min(run, 138))
                ops.push_back(LengthOp(18, std::min(run, 138) - 11));
            if (run >= 3) {
                ops.push_back(LengthOp(17, run - 3));
                run = 0;
            }
        } else {
            ops.push_back(LengthOp(length, 0));
            --run;
            for (; run >= 3; run -= std::min(run, 6))
                ops.push_back(LengthOp(16, std::min(run, 6) - 3));
        }
        for (; run > 0; --run)
            ops.push_back(LengthOp(length, 0));
    }
}

// How often each symbol occurs in the block being made.
struct BlockCounts {
    std::array<uint32_t, 288> lit;
    std::array<uint32_t, 30> dist;
};

uint32_t Literal(uint8_t byte, BlockCounts& counts)
{
    ++counts.lit[byte];
    return byte;
}

// A token holds its symbols as they are written: the literal or length symbol in bits 0-8,
// the length's extra bits in 9-13, the distance symbol in 14-18 and its extra bits above.
uint32_t Match(size_t length, size_t dist, BlockCounts& counts)
{
    const int lengthCode = kLengthCode[length];
    const int distCode = DistCode(dist);
    ++counts.lit[size_t(257 + lengthCode)];
    ++counts.dist[size_t(distCode)];
    return uint32_t(257 + lengthCode) | uint32_t(length - kLengthBase[lengthCode]) << 9 | uint32_t(distCode) << 14 |
           uint32_t(dist - kDistBase[distCode]) << 19;
}

// One block of tokens covering data[begin, end): whichever of dynamic codes, the fixed codes
// and stored bytes is the smallest.
void WriteBlock(const std::vector<uint32_t>& tokens, BlockCounts& counts, const uint8_t* data, size_t begin, size_t end,
                bool bFinal, std::vector<uint16_t>& ops, CBitWriter& out)
{
    std::array<uint32_t, 288>& litCounts = counts.lit;
    std::array<uint32_t, 30>& distCounts = counts.dist;
    litCounts[256] = 1;
    uint64_t extraBits = 0;
    for (int c = 0; c < 29; ++c)
        extraBits += uint64_t(litCounts[size_t(257 + c)]) * kLengthExtra[c];
    for (int c = 0; c < 30; ++c)
        extraBits += uint64_t(distCounts[size_t(c)]) * kDistExtra[c];

    Codes dynamic;
    BuildLengths(litCounts.data(), 286, 15, dynamic.litLengths);
    BuildLengths(distCounts.data(), 30, 15, dynamic.distLengths);
    int litUsed = 286;
    while (dynamic.litLengths[litUsed - 1] == 0)
        --litUsed;
    int distUsed = 30;
    while (distUsed > 1 && dynamic.distLengths[distUsed - 1] == 0)
        --distUsed;
    uint8_t all[286 + 30];
    std::memcpy(all, dynamic.litLengths, size_t(litUsed));
    std::memcpy(all + litUsed, dynamic.distLengths, size_t(distUsed));
    ops.clear();
    RunLengths(all, litUsed + distUsed, ops);
    std::array<uint32_t, 19> opCounts{};
    for (const uint16_t op : ops)
        ++opCounts[op & 0xFF];
    uint8_t opLengths[19];
    uint16_t opCodes[19];
    BuildLengths(opCounts.data(), 19, 7, opLengths);
    AssignCodes(opLengths, 19, opCodes);
    int orderUsed = 19;
    while (orderUsed > 4 && opLengths[kCodeLengthOrder[orderUsed - 1]] == 0)
        --orderUsed;

    uint64_t dynamicBits = 3 + 14 + 3 * uint64_t(orderUsed) + extraBits;
    uint64_t fixedBits = 3 + extraBits;
    for (int s = 0; s < 19; ++s)
        dynamicBits += uint64_t(opCounts[size_t(s)]) * (opLengths[s] + uint64_t(ExtraBitsOf(s)));
    for (int s = 0; s < 286; ++s) {
        dynamicBits += uint64_t(litCounts[size_t(s)]) * dynamic.litLengths[s];
        fixedBits += uint64_t(litCounts[size_t(s)]) * kFixed.litLengths[s];
    }
    for (int s = 0; s < 30; ++s) {
        dynamicBits += uint64_t(distCounts[size_t(s)]) * dynamic.distLengths[s];
        fixedBits += uint64_t(distCounts[size_t(s)]) * 5;
    }
    const size_t pieces = std::max<size_t>(1, (end - begin + kMaxStored - 1) / kMaxStored);
    const uint64_t storedBits = 8 * uint64_t(end - begin) + uint64_t(pieces) * (3 + 7 + 32);

    if (storedBits < std::min(dynamicBits, fixedBits)) {
        for (size_t at = begin, piece = 0; piece < pieces; ++piece) {
            const size_t length = std::min(kMaxStored, end - at);
            out.Put(bFinal && piece + 1 == pieces ? 1 : 0, 3);
            out.Align();
            out.Put(uint32_t(length) | uint32_t(~length & 0xFFFF) << 16, 32);
            out.PutBytes(data + at, length);
            at += length;
        }
        return;
    }

    const Codes* codes = &kFixed;
    if (dynamicBits < fixedBits) {
        AssignCodes(dynamic.litLengths, 286, dynamic.litCodes);
        AssignCodes(dynamic.distLengths, 30, dynamic.distCodes);
        out.Put((bFinal ? 1 : 0) | 2 << 1, 3);
        out.Put(uint32_t(litUsed - 257) | uint32_t(distUsed - 1) << 5 | uint32_t(orderUsed - 4) << 10, 14);
        for (int i = 0; i < orderUsed; ++i)
            out.Put(opLengths[kCodeLengthOrder[i]], 3);
        for (const uint16_t op : ops) {
            const int symbol = op & 0xFF;
            out.Put(opCodes[symbol] | uint32_t(op >> 8) << opLengths[symbol], opLengths[symbol] + ExtraBitsOf(symbol));
        }
        codes = &dynamic;
    } else {
        out.Put((bFinal ? 1 : 0) | 1 << 1, 3);
    }
    for (const uint32_t token : tokens) {
        const uint32_t symbol = token & 0x1FF;
        if (symbol < 256) {
            out.Put(codes->litCodes[symbol], codes->litLengths[symbol]);
            continue;
        }
        const int lengthBits = codes->litLengths[symbol];
        out.Put(codes->litCodes[symbol] | (token >> 9 & 0x1F) << lengthBits, lengthBits + kLengthExtra[symbol - 257]);
        const uint32_t distCode = token >> 14 & 0x1F;
        const int distBits = codes->distLengths[distCode];
        out.Put(codes->distCodes[distCode] | (token >> 19) << distBits, distBits + kDistExtra[distCode]);
    }
    out.Put(codes->litCodes[256], codes->litLengths[256]);
}

}   // namespace

void CFlatDeflater::Compress(const uint8_t* data, size_t size, size_t stride, std::vector<uint8_t>& out)
{
    // Room for the worst case: no block is written larger than its bytes stored, which take
    // 6 bytes more a block and a piece of 65,535. The room is kept for the next image, as
    // filling it afresh would cost as much as the compression.
    const size_t most = 2 + size + 5 * (size / kMaxStored + 1) + 320 * (size / kMaxTokens + 1) + 16 + 4;
    if (m_nBufferSize < most) {
        m_buffer.reset(new uint8_t[most]);
        m_nBufferSize = most;
    }
    m_buffer[0] = 0x78;   // a 32K window; the level field says fastest
    m_buffer[1] = 0x01;
    CBitWriter writer(m_buffer.get() + 2);

    // Hashed positions are counted on from the last image's, so older ones need no clearing.
    constexpr size_t kHeads = size_t(1) << kHashBits;
    if (m_heads.size() != kHeads || size >= (uint32_t(1) << 31) - m_nBase) {
        m_heads.assign(kHeads, 0);
        m_nBase = 0;
    }
    const uint32_t base = m_nBase + 1;   // a head of base + i stands for position i
    m_nBase += uint32_t(std::min<size_t>(size, uint32_t(1) << 31));

    m_tokens.clear();
    BlockCounts counts{};
    const size_t rows[3] = {1, stride, 6 * stride};
    size_t blockStart = 0;
    bool bFinished = false;
    for (size_t i = 0; i < size;) {
        const size_t longest = std::min(kMaxMatch, size - i);
        const uint8_t* here = data + i;
        size_t best = 0;
        size_t bestDist = 0;
        if (longest >= 3) {
            for (const size_t dist : rows) {
                // Only a candidate that also matches at the current best's end can beat it.
                if (dist == 0 || dist > i || dist > kWindow || here[best] != (here - dist)[best])
                    continue;
                const size_t length = MatchLength(here - dist, here, longest);
                if (length > best) {
                    best = length;
                    bestDist = dist;
                    if (best == longest)
                        break;
                }
            }
            // Text and other shapes that repeat elsewhere: the last place of the next four bytes.
            if (best < kHashTried && longest >= 4) {
                uint32_t word;
                std::memcpy(&word, here, 4);
                uint32_t& head = m_heads[(word * 2654435761u) >> (32 - kHashBits)];
                const size_t dist = base + i - head;
                head = uint32_t(base + i);
                // A match as long as the data left cannot be beaten (and here[best] is past it).
                if (best < longest && dist <= i && dist <= kWindow && here[best] == (here - dist)[best]) {
                    const size_t length = MatchLength(here - dist, here, longest);
                    if (length > best) {
                        best = length;
                        bestDist = dist;
                    }
                }
            }
        }
        if (best >= 3) {
            m_tokens.push_back(Match(best, bestDist, counts));
            i += best;
        } else {
            m_tokens.push_back(Literal(data[i], counts));
            ++i;
        }
        if (m_tokens.size() == kMaxTokens) {
            bFinished = i == size;
            WriteBlock(m_tokens, counts, data, blockStart, i, bFinished, m_ops, writer);
            m_tokens.clear();
            counts = BlockCounts{};
            blockStart = i;
        }
    }
    if (!bFinished)
        WriteBlock(m_tokens, counts, data, blockStart, size, true, m_ops, writer);
    writer.Align();
    uint8_t* end = writer.At();
    PutBig32(end, uint32_t(libdeflate_adler32(1, data, size)));
    out.insert(out.end(), m_buffer.get(), end + 4);
}

#include "image/FlatDeflater.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// zlib's own inflate, which checks the codes, the distances and the Adler-32.
bool Inflate(const std::vector<uint8_t>& stream, size_t size, std::vector<uint8_t>& out)
{
    out.assign(size + 1, 0xAB);
    uLongf length = uLongf(out.size());
    if (uncompress(out.data(), &length, stream.data(), uLong(stream.size())) != Z_OK)
        return false;
    out.resize(length);
    return true;
}

std::vector<uint8_t> Random(size_t size, int values, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = uint8_t(random() % unsigned(values));
    return bytes;
}

// Rows of flat runs, most repeating the row above or six above, some changed in short
// stretches, as a graph's packed rows are.
std::vector<uint8_t> GraphRows(size_t stride, size_t rows)
{
    std::vector<uint8_t> bytes(stride * rows);
    std::mt19937 random(7);
    for (size_t y = 0; y < rows; ++y) {
        uint8_t* row = bytes.data() + y * stride;
        if (y >= 6 && y % 6 == 0)
            std::copy(row - 6 * stride, row - 5 * stride, row);
        else if (y > 0 && y % 5 != 0)
            std::copy(row - stride, row, row);
        else
            for (size_t x = 0; x < stride; ++x)
                row[x] = uint8_t((x / 37 + y / 20) % 3 * 0x11);
        if (y % 9 == 4)
            for (int k = 0; k < 4; ++k)
                row[random() % stride] = uint8_t(random());
        row[0] = 0;
    }
    return bytes;
}

}   // namespace

TEST(FlatDeflater, InflatesToItsInput)
{
    // One Fibonacci count per byte value: a Huffman code over these would need more than 15 bits.
    std::vector<uint8_t> skewed;
    for (size_t a = 1, b = 1, value = 0; value < 26; ++value, b = a + b, a = b - a)
        skewed.insert(skewed.end(), a, uint8_t(value * 9));
    std::shuffle(skewed.begin(), skewed.end(), std::mt19937(3));
    std::vector<uint8_t> allValues(256);
    for (size_t i = 0; i < allValues.size(); ++i)
        allValues[i] = uint8_t(i * 97);
    // A row of noise over 258 bytes wide, repeated: matches one row back only.
    std::vector<uint8_t> repeatedRow = Random(700, 256, 1);
    for (int y = 1; y < 20; ++y)
        repeatedRow.insert(repeatedRow.end(), repeatedRow.begin(), repeatedRow.begin() + 700);
    // A glyph placed at irregular places in noise: only the hashed places find it again.
    std::vector<uint8_t> glyphs = Random(20000, 256, 2);
    for (size_t at = 0; at + 40 < glyphs.size(); at += 97 + at % 13)
        for (size_t k = 0; k < 40; ++k)
            glyphs[at + k] = uint8_t(k * 31 + 5);
    std::vector<uint8_t> runs(100000, 4);   // longer than the window
    std::fill(runs.begin() + 40000, runs.begin() + 40300, 9);

    const struct {
        const char* what;
        std::vector<uint8_t> data;
        size_t stride;
        size_t mostBytes;   // the stream's size at most, 0 for no bound
    } cases[] = {
        {"empty", {}, 1, 0},
        {"one byte", {42}, 1, 0},
        {"two bytes, no match possible", {1, 2}, 2, 0},
        {"a short run to the very end (nothing read past it)", std::vector<uint8_t>(10, 7), 3, 0},
        {"a run over the longest match and the window", runs, 100, 400},
        {"all byte values, literals only", allValues, 16, 0},
        {"noise: stored blocks, barely larger than itself", Random(200000, 256, 4), 100, 200000 + 7 * 5 + 6},
        {"a row over 258 bytes repeated", repeatedRow, 700, 1000},
        {"rows wider than the window", Random(3 * 40000, 2, 5), 40000, 0},
        {"a stride of 0", Random(5000, 3, 6), 0, 0},
        {"a glyph the hash finds", glyphs, 1000, 14000},
        {"skewed counts, the code lengths limited", skewed, 64, 0},
        {"many tokens: several blocks", Random(300000, 4, 8), 512, 0},
        {"graph rows", GraphRows(241, 180), 241, 1500},
        {"many graph rows: several blocks", GraphRows(1001, 3000), 1001, 0},
    };
    CFlatDeflater deflater;   // one for all, as a batch uses it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> stream = {0xEE};   // appended after what is there
        deflater.Compress(c.data.data(), c.data.size(), c.stride, stream);
        ASSERT_EQ(stream[0], 0xEE);
        stream.erase(stream.begin());
        std::vector<uint8_t> inflated;
        ASSERT_TRUE(Inflate(stream, c.data.size(), inflated));
        EXPECT_TRUE(inflated == c.data);
        if (c.mostBytes > 0) {
            EXPECT_LE(stream.size(), c.mostBytes);
        }
    }
}

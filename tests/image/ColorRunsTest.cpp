#include "image/ColorRuns.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Plain packing: one pixel at a time, leftmost in the most significant bits; a pixel's
// index is its colour's low bits.
std::vector<uint8_t> PackPlain(const std::vector<Color>& row, int bits)
{
    std::vector<uint8_t> out((row.size() * size_t(bits) + 7) / 8, 0);
    for (size_t x = 0; x < row.size(); ++x) {
        const size_t bit = x * size_t(bits);
        const unsigned index = row[x].ref & ((1u << bits) - 1);
        out[bit / 8] |= uint8_t(index << (8 - bits - int(bit % 8)));
    }
    return out;
}

template <int Bits>
std::vector<uint8_t> PackByRuns(const std::vector<Color>& row)
{
    std::vector<uint8_t> out((row.size() * Bits + 7) / 8, 0xAA);
    PackColorRow<Bits>(row.data(), int(row.size()), out.data(),
                       [](Color c) { return int(c.ref & ((1u << Bits) - 1)); });
    return out;
}

}   // namespace

// Runs that end at every place in the comparison's 8-pixel steps and in a byte, after runs
// that leave a byte partly filled, at every depth.
TEST(ColorRuns, RunEndsAndPackingMatchAPixelByPixelReading)
{
    for (int width = 1; width <= 40; ++width) {
        for (int split = 0; split <= width; ++split) {
            for (int lead = 0; lead <= 3 && lead < split; ++lead) {
                // lead single pixels of alternating index, one run to split, another to the end.
                std::vector<Color> row(static_cast<size_t>(width));
                for (int x = 0; x < width; ++x)
                    row[size_t(x)].ref = x < lead ? 0xA5u >> (x % 2) : x < split ? 0xFFu : 0x5Au;
                SCOPED_TRACE(testing::Message() << width << " " << split << " " << lead);
                for (int x = 0; x < width; ++x) {
                    int end = x + 1;
                    while (end < width && row[size_t(end)] == row[size_t(x)])
                        ++end;
                    ASSERT_EQ(ColorRunEnd(row.data(), x, width), end) << x;
                }
                EXPECT_EQ(PackByRuns<1>(row), PackPlain(row, 1));
                EXPECT_EQ(PackByRuns<2>(row), PackPlain(row, 2));
                EXPECT_EQ(PackByRuns<4>(row), PackPlain(row, 4));
                EXPECT_EQ(PackByRuns<8>(row), PackPlain(row, 8));
            }
        }
    }
}

// The highest index of each depth fills every bit of the bytes a long run covers.
TEST(ColorRuns, HighestIndexFillsWholeBytes)
{
    const std::vector<Color> row(21, Color{0});
    auto packed = [&](auto bits, unsigned index) {
        std::vector<uint8_t> out((row.size() * bits + 7) / 8, 0);
        PackColorRow<decltype(bits)::value>(row.data(), int(row.size()), out.data(),
                                            [index](Color) { return int(index); });
        return out;
    };
    EXPECT_EQ(packed(std::integral_constant<int, 1>(), 1), (std::vector<uint8_t>{0xFF, 0xFF, 0xF8}));
    EXPECT_EQ(packed(std::integral_constant<int, 2>(), 3), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0}));
    EXPECT_EQ(packed(std::integral_constant<int, 4>(), 15).back(), 0xF0);
    EXPECT_EQ(packed(std::integral_constant<int, 8>(), 255), std::vector<uint8_t>(21, 0xFF));
}

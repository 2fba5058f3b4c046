/*
 * Builds the colour table of a bitmap depth as a vector. The 1, 2 and 4-bit tables are copied from
 * fixed arrays, and the 256 entries of the 8-bit table are put together here.
 */
#include "image/ColorTable.h"

namespace {

constexpr Color kGreyTable[4] = {Color::FromRgb(0, 0, 0), Color::FromRgb(128, 128, 128), Color::FromRgb(192, 192, 192),
                                 Color::FromRgb(255, 255, 255)};

constexpr Color kSixteenColors[16] = {
    Color::FromRgb(0, 0, 0),      Color::FromRgb(128, 0, 0),     Color::FromRgb(255, 0, 0),
    Color::FromRgb(0, 128, 0),    Color::FromRgb(128, 128, 0),   Color::FromRgb(0, 255, 0),
    Color::FromRgb(255, 255, 0),  Color::FromRgb(0, 0, 128),     Color::FromRgb(128, 0, 128),
    Color::FromRgb(0, 128, 128),  Color::FromRgb(128, 128, 128), Color::FromRgb(192, 192, 192),
    Color::FromRgb(0, 0, 255),    Color::FromRgb(255, 0, 255),   Color::FromRgb(0, 255, 255),
    Color::FromRgb(255, 255, 255)};

}   // namespace

std::vector<Color> BitmapColorTable(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1: return {kBlack, kWhite};
    case 2: return {std::begin(kGreyTable), std::end(kGreyTable)};
    case 4: return {std::begin(kSixteenColors), std::end(kSixteenColors)};
    case 8: {
        std::vector<Color> table(std::begin(kSixteenColors), std::end(kSixteenColors));
        // r * 51 runs 0, 51, 102, 153, 204, 255, so each channel spans 0 to 255 in six steps. The
        // 216 cube colours bring the table from 16 to 232 entries.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.push_back(Color::FromRgb(uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)));
        // Greys are added until the table holds 256 entries: 24 greys, i from 0 to 23, going from
        // 8 up to 238 in steps of 10.
        for (int i = 0; table.size() < 256; ++i)
            table.push_back(Color::FromRgb(uint8_t(8 + 10 * i), uint8_t(8 + 10 * i), uint8_t(8 + 10 * i)));
        return table;
    }
    // 24 bits and any other depth give an empty table.
    default: return {};
    }
}

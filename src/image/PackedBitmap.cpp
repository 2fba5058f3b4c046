/*
 * Turns a Bitmap into a device-independent bitmap body. It checks the depth and sizes, takes the
 * table for the depth, writes the header and colour table, then fills rows from the bottom up. At
 * 24 bits a row is written as blue, green, red bytes, or copied whole when it repeats another.
 * Below 24 bits, PackIndexRows maps the colours to table indices through a CColorMatcher.
 * PackBitmap is PackBitmapAfter with no prefix.
 */
#include "image/PackedBitmap.h"

#include <cstring>

#include "image/ByteOrder.h"
#include "image/ColorMatcher.h"
#include "image/ColorRuns.h"
#include "image/ColorTable.h"

namespace {

bool IsBitmapDepth(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 24; }

}   // namespace

uint32_t BitmapRowBytes(int width, int bitsPerPixel)
{
    // Rounds the row's bits up to whole 32-bit words, then counts bytes. For example, width 10 at
    // 4 bits is 40 bits; (40 + 31) / 32 gives 2 words, which is 8 bytes.
    return uint32_t((uint64_t(bitsPerPixel) * uint64_t(width) + 31) / 32 * 4);
}

int BitmapBitsForDisplay(int displayBitsPerPixel)
{
    if (displayBitsPerPixel == 1 || displayBitsPerPixel == 2 || displayBitsPerPixel == 4 || displayBitsPerPixel == 8)
        return displayBitsPerPixel;
    // 16 bits and above take 4 bits, the 16 standard colours.
    if (displayBitsPerPixel >= 16)
        return 4;
    return 0;
}

std::vector<uint8_t> PackBitmap(const Bitmap& image, int bitsPerPixel)
{
    return PackBitmapAfter(image, bitsPerPixel, 0);
}

std::vector<uint8_t> PackBitmapAfter(const Bitmap& image, int bitsPerPixel, size_t prefixBytes)
{
    const int width = image.width;
    const int height = image.height;
    // Negative sizes, or a pixel count that differs from width times height, give an empty result.
    if (!IsBitmapDepth(bitsPerPixel) || width < 0 || height < 0 ||
        image.pixels.size() != size_t(width) * size_t(height))
        return {};

    const std::vector<Color> table = BitmapColorTable(bitsPerPixel);
    // Kept in 64 bits, so the sum below is checked against UINT32_MAX before anything is
    // allocated.
    const uint64_t rowBytes = (uint64_t(bitsPerPixel) * uint64_t(width) + 31) / 32 * 4;
    const uint64_t imageSize = rowBytes * uint64_t(height);
    const uint64_t headerBytes = kBitmapHeaderSize + 4 * table.size();
    // The file adds 14 bytes and keeps its size in 32 bits.
    if (headerBytes + imageSize + 14 > UINT32_MAX)
        return {};

    // The zero fill makes the prefix and the header fields not set below. It also gives each table
    // entry's fourth byte and each row's padding.
    std::vector<uint8_t> packed(prefixBytes + size_t(headerBytes + imageSize), 0);
    uint8_t* header = packed.data() + prefixBytes;
    PutLittle32(header + 0, kBitmapHeaderSize);
    PutLittle32(header + 4, uint32_t(width));
    PutLittle32(header + 8, uint32_t(height));
    PutLittle16(header + 12, 1);
    PutLittle16(header + 14, uint32_t(bitsPerPixel));
    PutLittle32(header + 20, uint32_t(imageSize));

    uint8_t* entry = header + kBitmapHeaderSize;
    for (Color c : table) {
        entry[0] = c.B();
        entry[1] = c.G();
        entry[2] = c.R();
        entry += 4;
    }

    uint8_t* rows = header + headerBytes;
    // Rows are written bottom up: a row that repeats one written already copies its bytes.
    auto rowOut = [&](int y) { return rows + size_t(height - 1 - y) * rowBytes; };
    if (bitsPerPixel == 24) {
        for (int y = height - 1; y >= 0; --y) {
            uint8_t* out = rowOut(y);
            if (const int other = RepeatedRow(image, y, +1); other >= 0) {
                std::memcpy(out, rowOut(other), rowBytes);
                continue;
            }
            const Color* source = image.Row(y);
            for (int x = 0; x < width; ++x) {
                *out++ = source[x].B();
                *out++ = source[x].G();
                *out++ = source[x].R();
            }
        }
        return packed;
    }

    CColorMatcher matcher(table);
    // A run of one colour is matched once.
    auto index = [&](Color c) { return matcher.Index(c); };
    // The table is fixed and cannot overflow, so packing never stops early.
    auto never = [] { return false; };
    switch (bitsPerPixel) {
    case 1: PackIndexRows<1>(image, true, rowBytes, rowOut, index, never); break;
    case 2: PackIndexRows<2>(image, true, rowBytes, rowOut, index, never); break;
    case 4: PackIndexRows<4>(image, true, rowBytes, rowOut, index, never); break;
    // After the depth check, 8 is the only depth left for default.
    default: PackIndexRows<8>(image, true, rowBytes, rowOut, index, never); break;
    }
    return packed;
}

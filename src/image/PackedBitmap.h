#pragma once
// The packed device-independent bitmap: the 40-byte header, the colour table (four bytes
// blue, green, red, 0 per entry; none at 24 bits) and the pixel rows, bottom row first,
// each padded to a whole number of 32-bit words. Below 8 bits the leftmost pixel sits in
// the most significant bits of a byte. Pixels take the nearest colour of the table.
// It is both the clipboard's bitmap and the body of a bitmap file. Integers little-endian.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Bitmap.h"

inline constexpr int kBitmapHeaderSize = 40;

// 1, 2, 4, 8 or 24; any other depth, or an image too large for the header's fields,
// gives an empty result.
std::vector<uint8_t> PackBitmap(const Bitmap& image, int bitsPerPixel);
// The same after prefixBytes zero bytes: room for a file's header without a second copy.
std::vector<uint8_t> PackBitmapAfter(const Bitmap& image, int bitsPerPixel, size_t prefixBytes);

// Bytes of one pixel row, padding included.
uint32_t BitmapRowBytes(int width, int bitsPerPixel);

// The depth of the bitmap for a display of the given depth: the same at 1, 2, 4 and 8
// bits, 4 from 16 bits up, and 0 (no bitmap) for 9 to 15 bits or below 1.
int BitmapBitsForDisplay(int displayBitsPerPixel);

#pragma once
// Windows bitmap files: the 14-byte file header ("BM", file size, the offset of the pixel
// rows) followed by the packed bitmap unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Bitmap.h"

inline constexpr int kBitmapFileHeaderSize = 14;

// Empty when packed is not a packed bitmap.
std::vector<uint8_t> BitmapFileBytes(const std::vector<uint8_t>& packed);
// The file of PackBitmap(image, bitsPerPixel), packed in place; empty where that is.
std::vector<uint8_t> BitmapFileBytes(const Bitmap& image, int bitsPerPixel);

// Writes through a temporary file beside path and a rename, so nothing half-written is ever
// left at path. Returns 1 written, 0 not written; on 0, *reason gets the system's reason.
int WriteBitmapFile(const std::string& path, const std::vector<uint8_t>& packed, std::string* reason = nullptr);
int WriteBitmapFile(const std::string& path, const Bitmap& image, int bitsPerPixel, std::string* reason = nullptr);

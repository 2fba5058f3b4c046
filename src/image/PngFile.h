#pragma once
// PNG output for the command-line renderer: palette indices of 1 to 8 bits for an image of
// at most 256 colours, else 8-bit RGB.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Bitmap.h"

// Empty for an empty image or when zlib fails on an RGB image. The bytes depend on the image
// alone, not on the images encoded before it.
std::vector<uint8_t> EncodePng(const Bitmap& image);

// Same temporary-file-and-rename rule as WriteBitmapFile.
bool WritePngFile(const std::string& path, const Bitmap& image, std::string* reason = nullptr);

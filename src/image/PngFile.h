#pragma once
// PNG output (8-bit RGB) for the command-line renderer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Bitmap.h"

// Empty for an empty image or when libpng fails.
std::vector<uint8_t> EncodePng(const Bitmap& image);

// Same temporary-file-and-rename rule as WriteBitmapFile.
bool WritePngFile(const std::string& path, const Bitmap& image, std::string* reason = nullptr);

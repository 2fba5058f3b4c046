#pragma once
// A small reader of the bitmap files the program writes, for round-trip tests.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Bitmap.h"

struct BmpFile {
    uint32_t fileSize = 0;
    uint32_t pixelOffset = 0;
    uint32_t headerSize = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    uint32_t imageSize = 0;
    std::vector<Color> table;
    std::vector<std::vector<int>> indices;   // top row first; empty at 24 bits
    Bitmap image;                            // the colours the file shows
};

// Nothing when the bytes are not a well-formed uncompressed bitmap file.
std::optional<BmpFile> ReadBmp(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFileBytes(const char* path);

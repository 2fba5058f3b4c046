/*
 * Parses an uncompressed bitmap file held in memory into its header fields, palette, per-pixel
 * palette indices and a decoded Bitmap. It rejects bytes whose header sizes and offsets do not add
 * up exactly to the byte count. ReadFileBytes supplies the bytes from a file.
 */
#include "support/BmpReader.h"

#include <fstream>
#include <iterator>

namespace {

// Little-endian reads; Get32 joins two Get16 halves, low half first.
uint32_t Get16(const std::vector<uint8_t>& b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

}   // namespace

std::optional<BmpFile> ReadBmp(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    BmpFile f;
    f.fileSize = Get32(bytes, 2);
    f.pixelOffset = Get32(bytes, 10);
    f.headerSize = Get32(bytes, 14);
    f.width = int(Get32(bytes, 18));
    f.height = int(Get32(bytes, 22));
    f.bitsPerPixel = int(Get16(bytes, 28));
    f.imageSize = Get32(bytes, 34);
    // Beyond the sizes, the file must have one plane (offset 26) and compression 0 (offset 30).
    if (f.fileSize != bytes.size() || f.headerSize != 40 || Get16(bytes, 26) != 1 || Get32(bytes, 30) != 0)
        return std::nullopt;

    const int bpp = f.bitsPerPixel;
    const size_t tableEntries = bpp <= 8 ? size_t(1) << bpp : 0;
    for (size_t i = 0; i < tableEntries; ++i) {
        size_t at = 54 + 4 * i;
        f.table.push_back(Color::FromRgb(bytes[at + 2], bytes[at + 1], bytes[at]));
    }
    // Rows are padded to whole 4-byte words: 10 pixels at 4 bits are 40 bits, giving (40 + 31) /
    // 32 * 4 = 8 bytes.
    const size_t rowBytes = (size_t(bpp) * size_t(f.width) + 31) / 32 * 4;
    if (f.pixelOffset != 54 + 4 * tableEntries || f.pixelOffset + rowBytes * size_t(f.height) != bytes.size())
        return std::nullopt;

    f.image = Bitmap(f.width, f.height);
    for (int y = 0; y < f.height; ++y) {
        // Files store the bottom row first, so bitmap row 0 is read from the last stored row.
        const uint8_t* row = bytes.data() + f.pixelOffset + rowBytes * size_t(f.height - 1 - y);
        std::vector<int> rowIndices;
        for (int x = 0; x < f.width; ++x) {
            if (bpp == 24) {
                f.image.Set(x, y, Color::FromRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
                continue;
            }
            int bit = x * bpp;
            // Pixels pack from the high bits down: at 4 bits, x = 3 starts at bit 12, so byte 1,
            // shift 8 - 4 - 4 = 0, mask 0xF, and its index is the low nibble.
            int index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
            rowIndices.push_back(index);
            f.image.Set(x, y, f.table[size_t(index)]);
        }
        if (bpp != 24)
            f.indices.push_back(std::move(rowIndices));
    }
    return f;
}

std::vector<uint8_t> ReadFileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

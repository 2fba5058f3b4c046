/*
 * Builds a bitmap file in memory by putting a 14-byte file header in front of packed bitmap bytes,
 * which are either copied in or packed by PackBitmapAfter straight after reserved header room.
 * PutFileHeader fills that header from the packed header's own fields. The writers treat an empty
 * result as invalid input and otherwise pass the bytes to WriteFileReplacing.
 */
#include "image/BitmapFile.h"

#include <cerrno>
#include <cstring>

#include "base/FileReplace.h"
#include "image/ByteOrder.h"
#include "image/PackedBitmap.h"

namespace {

// The 14-byte header in front of the packed bitmap that follows it in file.
void PutFileHeader(std::vector<uint8_t>& file)
{
    const uint8_t* packed = file.data() + kBitmapFileHeaderSize;
    const uint32_t headerSize = GetLittle32(packed);
    const uint32_t bitsPerPixel = uint32_t(packed[14]) | uint32_t(packed[15]) << 8;
    // Palette entries take 4 bytes each, 2^bits of them up to 8 bits per pixel, none above. For
    // example, 4 bits gives 64 bytes, so with a 40-byte header the pixel rows start at 14 + 40 +
    // 64 = 118.
    const uint64_t tableBytes = bitsPerPixel <= 8 ? 4ull << bitsPerPixel : 0;
    file[0] = 'B';
    file[1] = 'M';
    PutLittle32(&file[2], uint32_t(file.size()));
    PutLittle32(&file[10], uint32_t(kBitmapFileHeaderSize + headerSize + tableBytes));
}

}   // namespace

std::vector<uint8_t> BitmapFileBytes(const std::vector<uint8_t>& packed)
{
    // The upper bound keeps the whole file size within the header's 32-bit size field.
    if (packed.size() < size_t(kBitmapHeaderSize) || packed.size() > UINT32_MAX - kBitmapFileHeaderSize)
        return {};
    std::vector<uint8_t> file(kBitmapFileHeaderSize + packed.size(), 0);
    std::memcpy(file.data() + kBitmapFileHeaderSize, packed.data(), packed.size());
    PutFileHeader(file);
    return file;
}

std::vector<uint8_t> BitmapFileBytes(const Bitmap& image, int bitsPerPixel)
{
    // Packing after reserved room puts the header in the same buffer with no extra copy.
    std::vector<uint8_t> file = PackBitmapAfter(image, bitsPerPixel, kBitmapFileHeaderSize);
    if (file.empty())
        return {};
    PutFileHeader(file);
    return file;
}

int WriteBitmapFile(const std::string& path, const std::vector<uint8_t>& packed, std::string* reason)
{
    std::vector<uint8_t> file = BitmapFileBytes(packed);
    if (file.empty()) {
        // A buffer that is not a packed bitmap reports EINVAL.
        if (reason)
            *reason = std::strerror(EINVAL);
        return 0;
    }
    return WriteFileReplacing(path, file, reason) ? 1 : 0;
}

int WriteBitmapFile(const std::string& path, const Bitmap& image, int bitsPerPixel, std::string* reason)
{
    std::vector<uint8_t> file = BitmapFileBytes(image, bitsPerPixel);
    if (file.empty()) {
        if (reason)
            *reason = std::strerror(EINVAL);
        return 0;
    }
    return WriteFileReplacing(path, file, reason) ? 1 : 0;
}

#include "image/BitmapFile.h"

#include <cerrno>
#include <cstring>

#include "base/FileReplace.h"
#include "image/PackedBitmap.h"

namespace {

uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// The 14-byte header in front of the packed bitmap that follows it in file.
void PutFileHeader(std::vector<uint8_t>& file)
{
    const uint8_t* packed = file.data() + kBitmapFileHeaderSize;
    const uint32_t headerSize = Get32(packed);
    const uint32_t bitsPerPixel = uint32_t(packed[14]) | uint32_t(packed[15]) << 8;
    const uint64_t tableBytes = bitsPerPixel <= 8 ? 4ull << bitsPerPixel : 0;
    file[0] = 'B';
    file[1] = 'M';
    Put32(&file[2], uint32_t(file.size()));
    Put32(&file[10], uint32_t(kBitmapFileHeaderSize + headerSize + tableBytes));
}

}   // namespace

std::vector<uint8_t> BitmapFileBytes(const std::vector<uint8_t>& packed)
{
    if (packed.size() < size_t(kBitmapHeaderSize) || packed.size() > UINT32_MAX - kBitmapFileHeaderSize)
        return {};
    std::vector<uint8_t> file(kBitmapFileHeaderSize + packed.size(), 0);
    std::memcpy(file.data() + kBitmapFileHeaderSize, packed.data(), packed.size());
    PutFileHeader(file);
    return file;
}

std::vector<uint8_t> BitmapFileBytes(const Bitmap& image, int bitsPerPixel)
{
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

#include "image/PngFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include <libdeflate.h>
#include <zlib.h>

#include "base/FileReplace.h"
#include "image/ByteOrder.h"
#include "image/ColorRuns.h"
#include "image/FlatDeflater.h"

namespace {

// The palette of an image of at most 256 colours (graphs have a few dozen), which encodes
// several times faster than RGB rows: each colour's index in the order it is first met.
class CPalette {
public:
    void Reset()
    {
        m_keys.fill(kEmpty);
        m_colors.clear();
        m_lastKey = kEmpty;
        m_overflowed = false;
    }

    // c's index, its colour added when new. A 257th colour overflows: 0, and Overflowed().
    unsigned IndexOf(Color c)
    {
        const uint32_t key = c.ref & 0xFFFFFFu;
        if (key == m_lastKey)
            return m_lastIndex;
        for (size_t slot = (key * 2654435761u) >> 22;; slot = (slot + 1) % kSlots) {
            if (m_keys[slot] == key) {
                m_lastIndex = m_values[slot];
                break;
            }
            if (m_keys[slot] == kEmpty) {
                if (m_colors.size() == 256) {
                    m_overflowed = true;
                    return 0;
                }
                m_keys[slot] = key;
                m_values[slot] = uint8_t(m_colors.size());
                m_colors.push_back(Color{key});
                m_lastIndex = m_values[slot];
                break;
            }
        }
        m_lastKey = key;
        return m_lastIndex;
    }

    bool Overflowed() const { return m_overflowed; }
    const std::vector<Color>& Colors() const { return m_colors; }

private:
    static constexpr uint32_t kEmpty = 0xFF000000u;
    static constexpr size_t kSlots = 1024;   // at most a quarter full

    std::array<uint32_t, kSlots> m_keys;
    std::array<uint8_t, kSlots> m_values{};
    std::vector<Color> m_colors;
    uint32_t m_lastKey = kEmpty;
    unsigned m_lastIndex = 0;
    bool m_overflowed = false;
};

// Packs every row at Bits bits an index behind its filter byte (0, none) into filtered,
// lineBytes a row, adding the colours met to palette; false when it overflows. An index too
// large for Bits spoils only bytes of its own row.
template <int Bits>
bool PackRows(const Bitmap& image, CPalette& palette, uint8_t* filtered, size_t lineBytes)
{
    for (int y = 0; y < image.height; ++y)
        filtered[size_t(y) * lineBytes] = 0;
    return PackIndexRows<Bits>(
        image, false, lineBytes - 1, [&](int y) { return filtered + size_t(y) * lineBytes + 1; },
        [&palette](Color c) { return palette.IndexOf(c); }, [&palette] { return palette.Overflowed(); });
}

// The CRC of the chunk that ends 4 bytes before out's end, over its type and length data bytes.
void FinishChunk(std::vector<uint8_t>& out, size_t length)
{
    uint8_t* end = out.data() + out.size() - 4;
    PutBig32(end, uint32_t(libdeflate_crc32(0, end - length - 4, length + 4)));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t length)
{
    const size_t start = out.size();
    out.resize(start + 8 + length + 4);
    PutBig32(out.data() + start, uint32_t(length));
    std::memcpy(out.data() + start + 4, type, 4);
    if (length > 0)
        std::memcpy(out.data() + start + 8, data, length);
    FinishChunk(out, length);
}

// zlib at level 3, filtered strategy, as a raw deflate stream for RGB rows, whose repeats lie
// anywhere. zlib's Adler-32 is scalar, so the zlib wrapper is written here with libdeflate's
// vectorised one. One stream for the process, reset for each image: a batch writes many, and
// a fresh stream clears its whole window each time.
class CDeflater {
public:
    CDeflater() { m_bReady = deflateInit2(&m_stream, 3, Z_DEFLATED, -15, 8, Z_FILTERED) == Z_OK; }
    ~CDeflater()
    {
        if (m_bReady)
            deflateEnd(&m_stream);
    }
    CDeflater(const CDeflater&) = delete;
    CDeflater& operator=(const CDeflater&) = delete;

    // Appends the zlib stream of data to out; false when zlib fails.
    bool Compress(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
    {
        // A fresh stream is clear already; clearing it again costs as much as making it.
        if (!m_bReady || (m_bUsed && deflateReset(&m_stream) != Z_OK))
            return false;
        m_bUsed = true;
        const size_t start = out.size();
        out.resize(start + 2 + deflateBound(&m_stream, uLong(size)) + 4);
        // A 32K window at level 3, as zlib heads it.
        out[start] = 0x78;
        out[start + 1] = 0x5E;
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.next_out = out.data() + start + 2;
        size_t inLeft = size;
        size_t outLeft = out.size() - start - 6;
        // zlib counts in 32 bits: huge images go through in pieces.
        constexpr size_t kStep = size_t(1) << 30;
        int result = Z_OK;
        while (result == Z_OK) {
            const size_t in = std::min(inLeft, kStep);
            const size_t room = std::min(outLeft, kStep);
            m_stream.avail_in = uInt(in);
            m_stream.avail_out = uInt(room);
            result = deflate(&m_stream, in == inLeft ? Z_FINISH : Z_NO_FLUSH);
            inLeft -= in - m_stream.avail_in;
            outLeft -= room - m_stream.avail_out;
        }
        if (result != Z_STREAM_END)
            return false;
        uint8_t* end = m_stream.next_out;
        PutBig32(end, libdeflate_adler32(1, data, size));
        out.resize(size_t(end + 4 - out.data()));
        return true;
    }

private:
    z_stream m_stream{};
    bool m_bReady = false;
    bool m_bUsed = false;   // a stream to reset before the next image
};

CDeflater& RgbDeflater()
{
    static thread_local CDeflater deflater;
    return deflater;
}

// IDAT chunks hold at most 2^31 - 1 bytes; longer streams are split.
constexpr size_t kMaxChunk = size_t(1) << 30;

// The whole file around filtered, the scanlines each led by their filter byte: palette rows
// through the compressor made for flat colours, RGB rows through zlib.
std::vector<uint8_t> Assemble(const Bitmap& image, int depth, int colorType, const std::vector<Color>* palette,
                              const uint8_t* filtered, size_t size)
{
    // Made on first use: a zlib stream costs as much to set up as a graph's whole deflate.
    static thread_local CFlatDeflater flatDeflater;
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13] = {};
    PutBig32(header, uint32_t(image.width));
    PutBig32(header + 4, uint32_t(image.height));
    header[8] = uint8_t(depth);
    header[9] = uint8_t(colorType);   // compression, filter method and interlace all 0
    PutChunk(out, "IHDR", header, sizeof header);
    if (palette) {
        uint8_t entries[3 * 256];
        for (size_t i = 0; i < palette->size(); ++i) {
            entries[3 * i + 0] = (*palette)[i].R();
            entries[3 * i + 1] = (*palette)[i].G();
            entries[3 * i + 2] = (*palette)[i].B();
        }
        PutChunk(out, "PLTE", entries, 3 * palette->size());
    }
    // The stream goes straight into the IDAT chunk.
    const size_t chunk = out.size();
    out.resize(chunk + 8);
    if (palette)
        flatDeflater.Compress(filtered, size, size / size_t(image.height), out);
    else if (!RgbDeflater().Compress(filtered, size, out))
        return {};
    const size_t streamBytes = out.size() - chunk - 8;
    if (streamBytes <= kMaxChunk) {
        PutBig32(out.data() + chunk, uint32_t(streamBytes));
        std::memcpy(out.data() + chunk + 4, "IDAT", 4);
        out.resize(out.size() + 4);
        FinishChunk(out, streamBytes);
    } else {
        const std::vector<uint8_t> stream(out.begin() + std::ptrdiff_t(chunk + 8), out.end());
        out.resize(chunk);
        for (size_t at = 0; at < streamBytes; at += kMaxChunk)
            PutChunk(out, "IDAT", stream.data() + at, std::min(kMaxChunk, streamBytes - at));
    }
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

// The image as palette indices, or empty when it has more than 256 colours.
std::vector<uint8_t> EncodePalette(const Bitmap& image)
{
    // Packed in one pass at the depth the last image took (a batch's graphs are alike), and
    // packed again in the rare case its palette needs another.
    static thread_local int s_depth = 4;
    static thread_local CPalette palette;
    palette.Reset();
    std::unique_ptr<uint8_t[]> filtered;
    size_t lineBytes = 0;
    auto pack = [&](int depth) {
        // A graph's few colours take fewer bits an index: half the bytes or less for the
        // compressor, and smaller files. No filter: flat-coloured graphs compress well without
        // the costly adaptive search.
        lineBytes = 1 + (size_t(image.width) * size_t(depth) + 7) / 8;
        filtered.reset(new uint8_t[lineBytes * size_t(image.height)]);   // every byte is written
        switch (depth) {
        case 1: return PackRows<1>(image, palette, filtered.get(), lineBytes);
        case 2: return PackRows<2>(image, palette, filtered.get(), lineBytes);
        case 4: return PackRows<4>(image, palette, filtered.get(), lineBytes);
        default: return PackRows<8>(image, palette, filtered.get(), lineBytes);
        }
    };
    if (!pack(s_depth))
        return {};
    const size_t colors = palette.Colors().size();
    const int depth = colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
    if (depth != s_depth) {
        s_depth = depth;
        pack(depth);   // the palette is whole: nothing is added
    }
    return Assemble(image, depth, 3, &palette.Colors(), filtered.get(), lineBytes * size_t(image.height));
}

// RGB rows with the Sub filter, which suits smooth colours where runs are few, and zlib's
// strategy for filtered data.
std::vector<uint8_t> EncodeRgb(const Bitmap& image)
{
    const size_t lineBytes = 1 + 3 * size_t(image.width);
    std::vector<uint8_t> filtered(lineBytes * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        uint8_t* line = filtered.data() + size_t(y) * lineBytes;
        line[0] = 1;
        const Color* source = image.Row(y);
        uint8_t before[3] = {0, 0, 0};
        for (int x = 0; x < image.width; ++x) {
            const uint8_t rgb[3] = {source[x].R(), source[x].G(), source[x].B()};
            for (int k = 0; k < 3; ++k) {
                line[1 + 3 * size_t(x) + size_t(k)] = uint8_t(rgb[k] - before[k]);
                before[k] = rgb[k];
            }
        }
    }
    return Assemble(image, 8, 2, nullptr, filtered.data(), filtered.size());
}

}   // namespace

std::vector<uint8_t> EncodePng(const Bitmap& image)
{
    if (image.IsEmpty() || image.pixels.size() != size_t(image.width) * size_t(image.height))
        return {};
    if (std::vector<uint8_t> png = EncodePalette(image); !png.empty())
        return png;
    return EncodeRgb(image);
}

bool WritePngFile(const std::string& path, const Bitmap& image, std::string* reason)
{
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        if (reason)
            *reason = std::strerror(EINVAL);
        return false;
    }
    return WriteFileReplacing(path, bytes, reason);
}

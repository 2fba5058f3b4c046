#include "image/PngFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include <libdeflate.h>
#include <zlib.h>

#include "base/FileReplace.h"
#include "image/ColorRuns.h"
#include "image/FlatDeflater.h"

namespace {

// The image's palette when it has at most 256 colours (graphs have a few dozen), which
// encodes several times faster than RGB rows. The pixels are read once, as runs of one
// index, and packed when the palette's size has set the depth.
class CPaletteBuilder {
public:
    // False when the image has more than 256 colours.
    bool Build(const Bitmap& image)
    {
        m_keys.fill(kEmpty);
        m_palette.clear();
        m_runs.clear();
        // A graph's rows hold a few dozen runs: room for most, so the runs are rarely moved.
        m_runs.reserve(size_t(image.height) * 32);
        m_repeats.assign(size_t(image.height), -1);
        m_rowRuns.assign(size_t(image.height) + 1, 0);
        uint32_t lastKey = kEmpty;
        uint8_t lastIndex = 0;
        for (int y = 0; y < image.height; ++y) {
            m_rowRuns[size_t(y)] = m_runs.size();
            // A row that repeats one above holds no new colour and packs as that row.
            if (const int other = RepeatedRow(image, y, -1); other >= 0) {
                m_repeats[size_t(y)] = other;
                continue;
            }
            const Color* row = image.Row(y);
            // Runs from x to end; false when a 257th colour turns up.
            auto addRuns = [&](int x, int end) {
                while (x < end) {
                    const int runEnd = ColorRunEnd(row, x, end);
                    const uint32_t key = row[x].ref & 0xFFFFFFu;
                    if (key != lastKey) {
                        const int index = Find(key);
                        if (index < 0)
                            return false;
                        lastKey = key;
                        lastIndex = uint8_t(index);
                    }
                    m_runs.push_back(Run{runEnd, lastIndex});
                    x = runEnd;
                }
                return true;
            };
            if (y == 0) {
                if (!addRuns(0, image.width))
                    return false;
                continue;
            }
            // Blocks of 8 pixels, whole bytes at every depth, that equal the row above are
            // copied from its packed bytes: one copy for each stretch of them.
            const Color* above = image.Row(y - 1);
            const int blocks = image.width / 8;
            for (int b = 0; b < blocks;) {
                const int start = b;
                while (b < blocks && SamePixels<8>(row + b * 8, above + b * 8))
                    ++b;
                if (b > start)
                    m_runs.push_back(Run{b * 8, kCopy});
                const int changed = b;
                while (b < blocks && !SamePixels<8>(row + b * 8, above + b * 8))
                    ++b;
                if (!addRuns(changed * 8, b * 8))
                    return false;
            }
            if (!addRuns(blocks * 8, image.width))
                return false;
        }
        m_rowRuns[size_t(image.height)] = m_runs.size();
        return true;
    }

    const std::vector<Color>& Palette() const { return m_palette; }
    // The earlier row that row y repeats exactly, or -1.
    int Repeats(int y) const { return m_repeats[size_t(y)]; }

    // Row y's indices at Bits bits; a row that repeats none. The row above is packed
    // already, at above.
    template <int Bits>
    void PackRow(int y, uint8_t* out, const uint8_t* above) const
    {
        CIndexRowWriter<Bits> writer(out);
        int x = 0;
        for (size_t i = m_rowRuns[size_t(y)]; i < m_rowRuns[size_t(y) + 1]; ++i) {
            const Run run = m_runs[i];
            if (run.index == kCopy) {
                // x and run.end are whole blocks of 8 pixels: whole bytes.
                writer.Finish();
                const size_t from = size_t(x) * Bits / 8, to = size_t(run.end) * Bits / 8;
                std::memcpy(out + from, above + from, to - from);
                writer = CIndexRowWriter<Bits>(out + to);
            } else {
                writer.Put(unsigned(run.index), run.end - x);
            }
            x = run.end;
        }
        writer.Finish();
    }

private:
    struct Run {
        int end;         // the first pixel after the run
        int16_t index;   // kCopy: the pixels up to end equal the row above
    };
    static constexpr int16_t kCopy = -1;
    static constexpr uint32_t kEmpty = 0xFF000000u;
    static constexpr size_t kSlots = 1024;   // at most a quarter full

    int Find(uint32_t key)
    {
        for (size_t slot = (key * 2654435761u) >> 22;; slot = (slot + 1) % kSlots) {
            if (m_keys[slot] == key)
                return m_values[slot];
            if (m_keys[slot] == kEmpty) {
                if (m_palette.size() == 256)
                    return -1;
                m_keys[slot] = key;
                m_values[slot] = uint8_t(m_palette.size());
                m_palette.push_back(Color{key});
                return m_values[slot];
            }
        }
    }

    std::array<uint32_t, kSlots> m_keys;
    std::array<uint8_t, kSlots> m_values{};
    std::vector<Color> m_palette;
    std::vector<int> m_repeats;
    std::vector<size_t> m_rowRuns;   // row y's runs start at m_rowRuns[y]
    std::vector<Run> m_runs;
};

void Put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// The CRC of the chunk that ends 4 bytes before out's end, over its type and length data bytes.
void FinishChunk(std::vector<uint8_t>& out, size_t length)
{
    uint8_t* end = out.data() + out.size() - 4;
    Put32(end, uint32_t(libdeflate_crc32(0, end - length - 4, length + 4)));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t length)
{
    const size_t start = out.size();
    out.resize(start + 8 + length + 4);
    Put32(out.data() + start, uint32_t(length));
    std::memcpy(out.data() + start + 4, type, 4);
    if (length > 0)
        std::memcpy(out.data() + start + 8, data, length);
    FinishChunk(out, length);
}

// zlib at level 3 as a raw deflate stream, for RGB rows, whose repeats lie anywhere. zlib's
// Adler-32 is scalar, so the zlib wrapper is written here with libdeflate's vectorised one.
// One stream for the process, reset for each image: a batch writes many, and a fresh stream
// clears its whole window each time.
class CDeflater {
public:
    CDeflater() { m_bReady = deflateInit2(&m_stream, 3, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~CDeflater()
    {
        if (m_bReady)
            deflateEnd(&m_stream);
    }
    CDeflater(const CDeflater&) = delete;
    CDeflater& operator=(const CDeflater&) = delete;

    // Appends the zlib stream of data to out; false when zlib fails.
    bool Compress(const uint8_t* data, size_t size, int strategy, std::vector<uint8_t>& out)
    {
        // A fresh stream is clear already; clearing it again costs as much as making it.
        if (!m_bReady || (m_bUsed && deflateReset(&m_stream) != Z_OK) || deflateParams(&m_stream, 3, strategy) != Z_OK)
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
        Put32(end, libdeflate_adler32(1, data, size));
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
    Put32(header, uint32_t(image.width));
    Put32(header + 4, uint32_t(image.height));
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
    else if (!RgbDeflater().Compress(filtered, size, Z_FILTERED, out))
        return {};
    const size_t streamBytes = out.size() - chunk - 8;
    if (streamBytes <= kMaxChunk) {
        Put32(out.data() + chunk, uint32_t(streamBytes));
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

std::vector<uint8_t> EncodePalette(const Bitmap& image, const CPaletteBuilder& builder)
{
    // A graph's few colours take fewer bits an index: half the bytes or less for the
    // compressor, which costs more than anything else here, and smaller files.
    const size_t colors = builder.Palette().size();
    const int depth = colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
    const size_t rowBytes = (size_t(image.width) * size_t(depth) + 7) / 8;
    const size_t lineBytes = 1 + rowBytes;
    // No filter: flat-coloured graphs compress well without the costly adaptive search.
    // Every byte is written below: not cleared first.
    const size_t size = lineBytes * size_t(image.height);
    const std::unique_ptr<uint8_t[]> filtered(new uint8_t[size]);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* line = filtered.get() + size_t(y) * lineBytes;
        line[0] = 0;
        if (const int other = builder.Repeats(y); other >= 0) {
            std::memcpy(line + 1, filtered.get() + size_t(other) * lineBytes + 1, rowBytes);
            continue;
        }
        const uint8_t* above = y > 0 ? line + 1 - lineBytes : nullptr;
        switch (depth) {
        case 1: builder.PackRow<1>(y, line + 1, above); break;
        case 2: builder.PackRow<2>(y, line + 1, above); break;
        case 4: builder.PackRow<4>(y, line + 1, above); break;
        default: builder.PackRow<8>(y, line + 1, above); break;
        }
    }
    return Assemble(image, depth, 3, &builder.Palette(), filtered.get(), size);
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
    // Kept for the next image of a batch, with the room its runs took.
    static thread_local CPaletteBuilder builder;
    if (builder.Build(image))
        return EncodePalette(image, builder);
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

#include "image/PngFile.h"

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "base/FileReplace.h"
#include "image/ColorRuns.h"

namespace {

// The image as palette indices when it has at most 256 colours (graphs have a few dozen),
// which encodes several times faster than RGB rows.
class CPaletteBuilder {
public:
    // False when the image has more than 256 colours.
    bool Build(const Bitmap& image, std::vector<uint8_t>& indices)
    {
        m_keys.fill(kEmpty);
        const size_t width = size_t(image.width);
        indices.resize(image.pixels.size());
        uint32_t lastKey = kEmpty;
        uint8_t lastIndex = 0;
        for (int y = 0; y < image.height; ++y) {
            uint8_t* out = indices.data() + size_t(y) * width;
            // A row that repeats one above holds no new colour: its indices are those above.
            if (const int other = RepeatedRow(image, y, -1); other >= 0) {
                std::memcpy(out, indices.data() + size_t(other) * width, width);
                continue;
            }
            const Color* row = image.Row(y);
            for (int x = 0; x < image.width;) {
                const int end = ColorRunEnd(row, x, image.width);
                const uint32_t key = row[x].ref & 0xFFFFFFu;
                if (key != lastKey) {
                    const int index = Find(key);
                    if (index < 0)
                        return false;
                    lastKey = key;
                    lastIndex = uint8_t(index);
                }
                std::memset(out + x, lastIndex, size_t(end - x));
                x = end;
            }
        }
        return true;
    }
    const std::vector<Color>& Palette() const { return m_palette; }

private:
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
};

// Indices below 1 << Bits, leftmost in the most significant bits; a partial last byte is
// padded with zero bits.
template <int Bits>
void PackIndices(const uint8_t* indices, int width, uint8_t* out)
{
    constexpr int kPerByte = 8 / Bits;
    const int whole = width / kPerByte;
    for (int i = 0; i < whole; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < kPerByte; ++k)
            byte = (byte << Bits) | indices[i * kPerByte + k];
        out[i] = uint8_t(byte);
    }
    if (const int rest = width - whole * kPerByte; rest > 0) {
        unsigned byte = 0;
        for (int k = 0; k < rest; ++k)
            byte = (byte << Bits) | indices[whole * kPerByte + k];
        out[whole] = uint8_t(byte << (Bits * (kPerByte - rest)));
    }
}

void AppendToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Encodes into out; false on a libpng error. With a palette, rows holds the indices;
// without, it is one row of RGB scratch space. No object with a destructor lives across
// setjmp here.
bool Encode(const Bitmap& image, const std::vector<Color>* palette, std::vector<uint8_t>& rows,
            std::vector<uint8_t>& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, AppendToVector, FlushNothing);
    // A graph's few colours take fewer bits an index: half the bytes or less for the
    // compressor, which costs more than anything else here, and smaller files.
    const size_t colors = palette ? palette->size() : 256;
    const int depth = colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
    std::vector<uint8_t> packedRow(depth < 8 ? (size_t(image.width) * size_t(depth) + 7) / 8 : 0);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), palette ? depth : 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color entries[256];
    if (palette) {
        for (size_t i = 0; i < palette->size(); ++i)
            entries[i] = png_color{(*palette)[i].R(), (*palette)[i].G(), (*palette)[i].B()};
        png_set_PLTE(png, info, entries, int(palette->size()));
        // Every index comes from the palette just built; checking them again costs as much
        // as compressing.
        png_set_check_for_invalid_index(png, 0);
    }
    // Flat-coloured graphs compress well without the costly adaptive filter search.
    png_set_filter(png, 0, palette ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        if (palette) {
            const uint8_t* indices = rows.data() + size_t(y) * size_t(image.width);
            switch (depth) {
            case 1: PackIndices<1>(indices, image.width, packedRow.data()); break;
            case 2: PackIndices<2>(indices, image.width, packedRow.data()); break;
            case 4: PackIndices<4>(indices, image.width, packedRow.data()); break;
            default: png_write_row(png, indices); continue;
            }
            png_write_row(png, packedRow.data());
            continue;
        }
        const Color* source = image.Row(y);
        for (int x = 0; x < image.width; ++x) {
            rows[size_t(x) * 3 + 0] = source[x].R();
            rows[size_t(x) * 3 + 1] = source[x].G();
            rows[size_t(x) * 3 + 2] = source[x].B();
        }
        png_write_row(png, rows.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}   // namespace

std::vector<uint8_t> EncodePng(const Bitmap& image)
{
    if (image.IsEmpty() || image.pixels.size() != size_t(image.width) * size_t(image.height))
        return {};
    std::vector<uint8_t> out;
    std::vector<uint8_t> rows;
    CPaletteBuilder builder;
    bool ok;
    if (builder.Build(image, rows)) {
        ok = Encode(image, &builder.Palette(), rows, out);
    } else {
        rows.assign(size_t(image.width) * 3, 0);
        ok = Encode(image, nullptr, rows, out);
    }
    return ok ? out : std::vector<uint8_t>();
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

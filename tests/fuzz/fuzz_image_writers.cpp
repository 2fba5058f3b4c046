// The bitmap and PNG writers on any image: at every depth the packed bitmap and its file
// read back as a well-formed bitmap of the image's size, each pixel the nearest colour of the
// table (the very colour at 24 bits); the PNG decodes to the very image; and both files
// written through the temporary-file path read back as encoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <png.h>
#include <unistd.h>

#include "FuzzCheck.h"
#include "image/BitmapFile.h"
#include "image/PackedBitmap.h"
#include "image/PngFile.h"
#include "support/BmpReader.h"

namespace {

int Distance(Color a, Color b)
{
    const int dr = a.R() - b.R(), dg = a.G() - b.G(), db = a.B() - b.B();
    return dr * dr + dg * dg + db * db;
}

std::optional<Bitmap> DecodePng(const std::vector<uint8_t>& bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr))
        return std::nullopt;
    Bitmap image(int(png.width), int(png.height));
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Color::FromRgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return image;
}

std::string ScratchPath(const char* name)
{
    static const std::string dir = [] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) + "/tallyplot-fuzz-XXXXXX";
        return std::string(mkdtemp(pattern.data()));
    }();
    return dir + "/" + name;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const int depths[] = {1, 2, 4, 8, 24, 0, 3, 16, 32};
    const int depth = fdp.PickValueInArray(depths);
    const int width = fdp.ConsumeIntegralInRange(0, 90);
    const int height = fdp.ConsumeIntegralInRange(0, 90);
    const bool fewColours = fdp.ConsumeBool();
    Bitmap image(width, height);
    for (Color& c : image.pixels) {
        // Few colours make runs and the table's own colours; many make every nearest-colour case.
        c = fewColours ? Color{uint32_t(fdp.ConsumeIntegralInRange(0, 3)) * 0x555555u}
                       : Color::FromRgb(fdp.ConsumeIntegral<uint8_t>(), fdp.ConsumeIntegral<uint8_t>(),
                                        fdp.ConsumeIntegral<uint8_t>());
    }

    // Rows as a graph's are: copies of the row above, some changed in one stretch, which the
    // writers copy block by block from the row already packed.
    if (fdp.ConsumeBool() && width > 0) {
        for (int y = 1; y < height; ++y) {
            const int kind = fdp.ConsumeIntegralInRange(0, 2);
            if (kind == 0)
                continue;
            const int from = fdp.ConsumeIntegralInRange(0, width - 1);
            const int to = kind == 1 ? from : fdp.ConsumeIntegralInRange(from, width);
            for (int x = 0; x < width; ++x)
                if (x < from || x >= to)
                    image.Set(x, y, image.At(x, y - 1));
        }
    }

    const std::vector<uint8_t> packed = PackBitmap(image, depth);
    const bool supported = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 24;
    FuzzCheck(packed.empty() == (!supported), "a packed bitmap exactly for the supported depths");
    if (supported) {
        const std::vector<uint8_t> file = BitmapFileBytes(packed);
        const std::optional<BmpFile> bmp = ReadBmp(file);
        FuzzCheck(bmp.has_value(), "the bitmap file is well formed");
        FuzzCheck(bmp->width == width && bmp->height == height && bmp->bitsPerPixel == depth, "its size and depth");
        FuzzCheck(bmp->fileSize == file.size(), "the file size field");
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color shown = bmp->image.At(x, y), wanted = image.At(x, y);
                if (depth == 24) {
                    FuzzCheck(shown == wanted, "24 bits keep every colour");
                    continue;
                }
                int best = Distance(bmp->table[0], wanted);
                for (Color entry : bmp->table)
                    best = std::min(best, Distance(entry, wanted));
                FuzzCheck(Distance(shown, wanted) == best, "each pixel takes the nearest colour of the table");
            }
        }
        const std::string path = ScratchPath("image.bmp");
        FuzzCheck(WriteBitmapFile(path, packed) == 1, "the bitmap file is written");
        FuzzCheck(ReadFileBytes(path.c_str()) == file, "the written bitmap file is the encoded one");
    }

    const std::vector<uint8_t> png = EncodePng(image);
    FuzzCheck(png.empty() == image.IsEmpty(), "a PNG exactly for a non-empty image");
    if (!png.empty()) {
        const std::optional<Bitmap> decoded = DecodePng(png);
        FuzzCheck(decoded && *decoded == image, "the PNG decodes to the very image");
        const std::string path = ScratchPath("image.png");
        FuzzCheck(WritePngFile(path, image), "the PNG file is written");
        FuzzCheck(ReadFileBytes(path.c_str()) == png, "the written PNG file is the encoded one");
    }
    return 0;
}

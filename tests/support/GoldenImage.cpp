/*
 * Writes and reads 8-bit RGB PNG files through libpng and uses them to compare a rendered Bitmap
 * with a stored golden image. MatchesGolden rewrites the golden when the update variable is
 * exactly "1". Otherwise it reads the golden back and checks size, then pixels. On any failure it
 * writes the actual image, plus a diff image for pixel differences, into the test output directory
 * before reporting. File handles are held in FilePtr, so the file closes when each function
 * returns.
 */
#include "support/GoldenImage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <png.h>

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

bool UpdateRequested()
{
    // Only the exact value "1" turns on update mode; any other value, or none, compares.
    const char* value = std::getenv("TALLYPLOT_UPDATE_GOLDEN");
    return value && std::string_view(value) == "1";
}

}   // namespace

bool WriteTestPng(const std::string& path, const Bitmap& bmp)
{
    if (bmp.IsEmpty())
        return false;
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(size_t(bmp.width) * 3);
    // libpng reports write errors by long-jumping back to this setjmp with a nonzero result; the
    // branch releases both libpng structures and returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(bmp.width), png_uint_32(bmp.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bmp.height; ++y) {
        const Color* in = bmp.Row(y);
        for (int x = 0; x < bmp.width; ++x) {
            row[size_t(x) * 3] = in[x].R();
            row[size_t(x) * 3 + 1] = in[x].G();
            row[size_t(x) * 3 + 2] = in[x].B();
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Success also requires the buffered bytes to be flushed; closing happens afterwards in
    // FilePtr's deleter.
    return std::fflush(file.get()) == 0;
}

std::optional<Bitmap> ReadTestPng(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    Bitmap bmp;
    std::vector<png_byte> row;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // These transformations make each row 3 bytes per pixel: palettes and low-bit grey expand to 8
    // bits, 16-bit samples drop to 8, grey becomes RGB and alpha is dropped. png_read_update_info
    // makes the reported row size reflect them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
    bmp = Bitmap(width, height);
    row.resize(png_get_rowbytes(png, info));
    for (int y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        Color* out = bmp.Row(y);
        for (int x = 0; x < width; ++x)
            out[x] = Color::FromRgb(row[size_t(x) * 3], row[size_t(x) * 3 + 1], row[size_t(x) * 3 + 2]);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return bmp;
}

std::string TestOutputPath(std::string_view fileName)
{
    std::filesystem::path dir(TALLYPLOT_TEST_OUTPUT_DIR);
    std::error_code ec;
    // Errors from creating the directory are ignored; a missing directory shows up later as a
    // failed write.
    std::filesystem::create_directories(dir, ec);
    return (dir / fileName).string();
}

::testing::AssertionResult MatchesGolden(const Bitmap& actual, std::string_view name)
{
    const std::string goldenPath = std::string(TALLYPLOT_GOLDEN_DIR) + "/" + std::string(name) + ".png";
    const std::string actualPath = TestOutputPath(std::string(name) + "-actual.png");
    // In update mode the golden is rewritten from actual and the test passes without any
    // comparison.
    if (UpdateRequested()) {
        std::error_code ec;
        std::filesystem::create_directories(TALLYPLOT_GOLDEN_DIR, ec);
        if (!WriteTestPng(goldenPath, actual))
            return ::testing::AssertionFailure() << "cannot write " << goldenPath;
        return ::testing::AssertionSuccess();
    }
    std::optional<Bitmap> golden = ReadTestPng(goldenPath);
    if (!golden) {
        // The write result is ignored here; the failure message already names the missing golden.
        WriteTestPng(actualPath, actual);
        return ::testing::AssertionFailure() << "no golden " << goldenPath << " (actual image in " << actualPath
                                             << "; set TALLYPLOT_UPDATE_GOLDEN=1 to write it)";
    }
    if (golden->width != actual.width || golden->height != actual.height) {
        WriteTestPng(actualPath, actual);
        return ::testing::AssertionFailure()
               << "size " << actual.width << " x " << actual.height << " differs from golden " << golden->width << " x "
               << golden->height << " (actual in " << actualPath << ")";
    }
    // Equal bitmaps pass before any file is written.
    if (*golden == actual)
        return ::testing::AssertionSuccess();

    Bitmap diff(actual.width, actual.height);
    int firstX = -1, firstY = -1, count = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            Color a = actual.At(x, y);
            if (a != golden->At(x, y)) {
                // Differing pixels are pure red; matching ones fade toward white by 191 + c / 4,
                // so black becomes 191 and white 254.
                diff.Set(x, y, Color::FromRgb(255, 0, 0));
                // The scan goes row by row, so the first difference reported is the topmost, then
                // the leftmost.
                if (count++ == 0)
                    firstX = x, firstY = y;
            } else {
                diff.Set(x, y,
                         Color::FromRgb(uint8_t(191 + a.R() / 4), uint8_t(191 + a.G() / 4), uint8_t(191 + a.B() / 4)));
            }
        }
    }
    const std::string diffPath = TestOutputPath(std::string(name) + "-diff.png");
    WriteTestPng(actualPath, actual);
    WriteTestPng(diffPath, diff);
    char colours[64];
    // Both colours are printed as six hex digits of their ref value.
    std::snprintf(colours, sizeof colours, "0x%06X, golden 0x%06X", unsigned(actual.At(firstX, firstY).ref),
                  unsigned(golden->At(firstX, firstY).ref));
    return ::testing::AssertionFailure() << count << " pixels differ from " << goldenPath << "; first at (" << firstX
                                         << ", " << firstY << "): actual " << colours << " (see " << actualPath
                                         << " and " << diffPath << ")";
}

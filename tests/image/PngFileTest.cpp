#include "image/PngFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

namespace fs = std::filesystem;

namespace {

Bitmap ReadPng(const std::string& path)
{
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&read, path.c_str()))
        return {};
    read.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(read));
    if (!png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr))
        return {};
    Bitmap image(int(read.width), int(read.height));
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Color::FromRgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return image;
}

}   // namespace

TEST(PngFile, RoundTripsThroughLibpng)
{
    std::string pattern = (fs::temp_directory_path() / "tallyplot-png-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    std::string path = (dir / "graph.png").string();

    Bitmap many(37, 11);   // 407 colours: written as RGB rows
    for (int y = 0; y < many.height; ++y)
        for (int x = 0; x < many.width; ++x)
            many.Set(x, y, Color::FromRgb(uint8_t(x * 7), uint8_t(y * 23), uint8_t(x ^ y)));
    Bitmap few(300, 7);   // 256 colours exactly, the most a palette holds
    for (int y = 0; y < few.height; ++y)
        for (int x = 0; x < few.width; ++x)
            few.Set(x, y, Color::FromRgb(uint8_t((x + y) % 256), 0, 200));
    Bitmap one(1, 1, kBlack);
    // Flat runs and rows repeating the row above or six above, as a graph's dashed lines make.
    Bitmap flat(50, 30);
    for (int y = 0; y < flat.height; ++y)
        for (int x = 0; x < flat.width; ++x)
            flat.Set(x, y,
                     y % 6 < 4 && x % 10 == 3 ? kBlack
                     : (x + y / 7) % 13 < 5   ? kGrey
                                              : Color::FromRgb(0, 0, 255));

    // The dashes over two colours and over twenty: rows partly equal to the row above at 1
    // and 8 bits an index.
    Bitmap flatTwo(50, 30), flatMany(50, 30);
    for (int y = 0; y < flatTwo.height; ++y)
        for (int x = 0; x < flatTwo.width; ++x) {
            const bool dash = y % 6 < 4 && x % 10 == 3;
            flatTwo.Set(x, y, dash ? kBlack : kWhite);
            flatMany.Set(x, y, dash ? kBlack : Color::FromRgb(uint8_t(10 * ((x / 3 + y / 7) % 20)), 0, 0));
        }

    Bitmap sixteen(13, 5);   // 16 colours, rows ending inside a byte
    for (int y = 0; y < sixteen.height; ++y)
        for (int x = 0; x < sixteen.width; ++x)
            sixteen.Set(x, y, Color::FromRgb(uint8_t(16 * ((x + 3 * y) % 16)), 40, 0));

    // Noise in 16 colours: too many tokens for one block, and blocks worth storing as they are.
    Bitmap noise(600, 250);
    uint32_t state = 1;
    for (Color& pixel : noise.pixels) {
        state = state * 1103515245u + 12345u;
        pixel = Color::FromRgb(uint8_t(16 * (state >> 28)), 7, 9);
    }

    // Palettes of few colours are written with fewer bits per index.
    const struct {
        const Bitmap* image;
        int bitDepth;   // of the file's header
    } cases[] = {{&many, 8},    {&few, 8},      {&one, 1},     {&flat, 2},
                 {&flatTwo, 1}, {&flatMany, 8}, {&sixteen, 4}, {&noise, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image->width);
        std::string reason;
        ASSERT_TRUE(WritePngFile(path, *c.image, &reason)) << reason;
        EXPECT_TRUE(ReadPng(path) == *c.image);
        std::ifstream file(path, std::ios::binary);
        std::vector<char> head(25);
        file.read(head.data(), 25);
        EXPECT_EQ(int(head[24]), c.bitDepth);   // after the signature, the chunk head, width and height
    }

    // Packed first at the depth the image before took: the bytes are the same after any image.
    const std::vector<uint8_t> flatBytes = EncodePng(flat);
    for (const Bitmap* before : {&many, &few, &one, &flatTwo, &sixteen}) {
        EncodePng(*before);
        EXPECT_EQ(EncodePng(flat), flatBytes);
    }

    std::string reason;
    EXPECT_FALSE(WritePngFile((dir / "missing" / "graph.png").string(), few, &reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(WritePngFile((dir / "empty.png").string(), Bitmap(), &reason));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

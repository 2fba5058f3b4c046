#include "image/BitmapFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "image/ColorTable.h"
#include "image/PackedBitmap.h"
#include "support/BmpReader.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory for one test, removed afterwards.
struct ScratchDir {
    fs::path path;
    ScratchDir()
    {
        std::string pattern = (fs::temp_directory_path() / "tallyplot-bmp-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchDir() { fs::remove_all(path); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Every pixel a colour of the table (or any colour at 24 bits), in a pattern that shows
// a swapped row, a shifted pixel or a wrong bit order.
Bitmap PatternImage(int width, int height, int bitsPerPixel)
{
    std::vector<Color> table = BitmapColorTable(bitsPerPixel);
    Bitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned n = unsigned(x * 7 + y * 13 + x * y);
            image.Set(x, y, table.empty() ? Color{(n * 2654435761u) & 0xFFFFFF} : table[n % table.size()]);
        }
    return image;
}

// Flat colours as a graph has them: runs of 1 to 40 pixels that start and end anywhere in a
// byte, colours off the table, and rows that repeat the row below, or the row a dash period
// (6) below, or that differ from the row below only in their last pixel or in a short
// stretch inside (a label's pixels).
Bitmap FlatImage(int width, int height)
{
    const Color colors[] = {
        kWhite, kBlack, Color::FromRgb(0, 0, 255), Color::FromRgb(250, 250, 0), Color::FromRgb(30, 160, 90), kGrey};
    Bitmap image(width, height);
    unsigned n = 1;
    auto next = [&n] { return n = n * 1103515245u + 12345u, (n >> 16) & 0x7FFF; };
    for (int y = height - 1; y >= 0; --y) {
        const unsigned kind = next() % 5;
        if (kind < 2 && y + 1 + 5 * int(kind) < height) {
            std::copy(image.Row(y + 1 + 5 * int(kind)), image.Row(y + 1 + 5 * int(kind)) + width, image.Row(y));
            continue;
        }
        for (int x = 0; x < width;) {
            const Color c = colors[next() % 6];
            for (int end = std::min(width, x + 1 + int(next() % 40)); x < end; ++x)
                image.Set(x, y, c);
        }
        if (kind == 2 && y + 1 < height) {
            std::copy(image.Row(y + 1), image.Row(y + 1) + width - 1, image.Row(y));
        }
        if (kind == 4 && y + 1 < height) {
            const int from = int(next() % unsigned(width)), to = std::min(width, from + 1 + int(next() % 12));
            std::copy(image.Row(y + 1), image.Row(y + 1) + from, image.Row(y));
            std::copy(image.Row(y + 1) + to, image.Row(y + 1) + width, image.Row(y) + to);
        }
    }
    return image;
}

// The table colour nearest to c, found the plain way.
Color Nearest(Color c, const std::vector<Color>& table)
{
    Color best = table[0];
    int bestDistance = INT32_MAX;
    for (Color t : table) {
        const int dr = c.R() - t.R(), dg = c.G() - t.G(), db = c.B() - t.B();
        if (dr * dr + dg * dg + db * db < bestDistance) {
            bestDistance = dr * dr + dg * dg + db * db;
            best = t;
        }
    }
    return best;
}

}   // namespace

TEST(BitmapFile, FlatRunsAndRepeatedRowsPackAsTheirPixels)
{
    for (int bpp : {1, 2, 4, 8, 24}) {
        for (int width : {1, 7, 9, 479}) {
            SCOPED_TRACE(testing::Message() << bpp << " bits, " << width << " wide");
            const Bitmap image = FlatImage(width, 40);
            const std::vector<uint8_t> fileBytes = BitmapFileBytes(image, bpp);
            EXPECT_EQ(fileBytes, BitmapFileBytes(PackBitmap(image, bpp)));
            std::optional<BmpFile> file = ReadBmp(fileBytes);
            ASSERT_TRUE(file);
            Bitmap expected = image;
            const std::vector<Color> table = BitmapColorTable(bpp);
            if (!table.empty())
                for (Color& c : expected.pixels)
                    c = Nearest(c, table);
            EXPECT_TRUE(file->image == expected);
        }
    }
}

TEST(BitmapFile, LayoutAndRoundTripForEachDepth)
{
    struct Case {
        int bpp;
        uint32_t rowBytes;
        uint32_t pixelOffset;
    } cases[] = {
        {1, 60, 62},      // 479 bits padded to 15 words
        {2, 120, 70},     // the 4-grey .2bp file
        {4, 240, 118},    // the 16-colour file of a deep display
        {8, 480, 1078},   // 479 bytes padded to 480, 256-entry table
        {24, 1440, 54},   // no table; 1437 bytes padded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp);
        Bitmap image = PatternImage(479, 178, c.bpp);
        std::vector<uint8_t> packed = PackBitmap(image, c.bpp);
        ASSERT_EQ(packed.size(), c.pixelOffset - 14 + c.rowBytes * 178);
        std::optional<BmpFile> file = ReadBmp(BitmapFileBytes(packed));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->fileSize, c.pixelOffset + c.rowBytes * 178);
        EXPECT_EQ(file->pixelOffset, c.pixelOffset);
        EXPECT_EQ(file->imageSize, c.rowBytes * 178);
        EXPECT_EQ(file->bitsPerPixel, c.bpp);
        EXPECT_EQ(file->table, BitmapColorTable(c.bpp));
        EXPECT_TRUE(file->image == image);
    }
}

TEST(BitmapFile, TwoBitGreysAndBitOrder)
{
    Bitmap image(5, 2, kWhite);
    image.Set(0, 0, kBlack);
    image.Set(1, 0, kGrey);
    image.Set(2, 0, kLightGrey);
    image.Set(3, 0, kWhite);
    image.Set(4, 0, kBlack);
    image.Set(0, 1, kGrey);
    std::vector<uint8_t> packed = PackBitmap(image, 2);
    const size_t rows = 40 + 16;
    // Bottom row first: grey then white; then the top row, leftmost pixel in bits 7 and 6.
    EXPECT_EQ(packed[rows + 0], 0b01111111);
    EXPECT_EQ(packed[rows + 1], 0b11000000);
    EXPECT_EQ(packed[rows + 4], 0b00011011);
    EXPECT_EQ(packed[rows + 5], 0b00000000);
}

TEST(BitmapFile, ColorTables)
{
    std::vector<Color> greys = {Color::FromRgb(0, 0, 0), Color::FromRgb(128, 128, 128), Color::FromRgb(192, 192, 192),
                                Color::FromRgb(255, 255, 255)};
    std::vector<Color> sixteen = {
        Color::FromRgb(0, 0, 0),      Color::FromRgb(128, 0, 0),     Color::FromRgb(255, 0, 0),
        Color::FromRgb(0, 128, 0),    Color::FromRgb(128, 128, 0),   Color::FromRgb(0, 255, 0),
        Color::FromRgb(255, 255, 0),  Color::FromRgb(0, 0, 128),     Color::FromRgb(128, 0, 128),
        Color::FromRgb(0, 128, 128),  Color::FromRgb(128, 128, 128), Color::FromRgb(192, 192, 192),
        Color::FromRgb(0, 0, 255),    Color::FromRgb(255, 0, 255),   Color::FromRgb(0, 255, 255),
        Color::FromRgb(255, 255, 255)};
    EXPECT_EQ(BitmapColorTable(1), (std::vector<Color>{kBlack, kWhite}));
    EXPECT_EQ(BitmapColorTable(2), greys);
    EXPECT_EQ(BitmapColorTable(4), sixteen);
    std::vector<Color> eight = BitmapColorTable(8);
    ASSERT_EQ(eight.size(), 256u);
    EXPECT_TRUE(std::equal(sixteen.begin(), sixteen.end(), eight.begin()));
    EXPECT_EQ(eight[16 + 1 * 36 + 2 * 6 + 3], Color::FromRgb(51, 102, 153));
    EXPECT_EQ(eight[255], Color::FromRgb(238, 238, 238));
    EXPECT_TRUE(BitmapColorTable(24).empty());

    // The table bytes are blue, green, red, 0.
    std::vector<uint8_t> packed = PackBitmap(Bitmap(1, 1), 4);
    EXPECT_EQ(std::vector<uint8_t>(packed.begin() + 44, packed.begin() + 48), (std::vector<uint8_t>{0, 0, 128, 0}));
}

TEST(BitmapFile, NearestColor)
{
    struct Case {
        Color color;
        int bpp;
        int index;
    } cases[] = {
        {Color::FromRgb(100, 100, 100), 1, 0},
        {Color::FromRgb(200, 200, 200), 1, 1},
        {Color::FromRgb(100, 100, 100), 2, 1},
        {Color::FromRgb(255, 0, 0), 2, 1},   // a colour on a grey display
        {Color::FromRgb(250, 250, 250), 2, 3},
        {Color::FromRgb(250, 5, 5), 4, 2},
        {Color::FromRgb(0, 0, 140), 4, 7},
        {Color::FromRgb(255, 0, 0), 8, 2},       // the 16 colours win over equal cube entries
        {Color::FromRgb(50, 100, 155), 8, 67},   // cube entry 51, 102, 153
        {Color::FromRgb(9, 9, 9), 8, 232},       // first grey of the ramp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color.ref << " at " << c.bpp);
        // Two pixels, so the second takes the matcher's remembered answer.
        Bitmap image(2, 1, c.color);
        std::optional<BmpFile> file = ReadBmp(BitmapFileBytes(PackBitmap(image, c.bpp)));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->indices[0], (std::vector<int>{c.index, c.index}));
    }
}

TEST(BitmapFile, RejectsWhatItCannotPack)
{
    EXPECT_TRUE(PackBitmap(Bitmap(4, 4), 3).empty());
    EXPECT_TRUE(PackBitmap(Bitmap(4, 4), 16).empty());
    EXPECT_TRUE(BitmapFileBytes({1, 2, 3}).empty());
    std::string reason;
    EXPECT_EQ(WriteBitmapFile("/tmp/never-written.bmp", {}, &reason), 0);
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(fs::exists("/tmp/never-written.bmp"));

    // An empty image still makes a valid file with no rows.
    std::optional<BmpFile> file = ReadBmp(BitmapFileBytes(PackBitmap(Bitmap(), 4)));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pixelOffset, 118u);
    // Rows of no pixels (their rows are null) are no rows repeated: the sanitizers watch this.
    for (int bpp : {1, 2, 4, 8, 24}) {
        const Bitmap noColumns(0, 5);
        EXPECT_EQ(BitmapFileBytes(noColumns, bpp), BitmapFileBytes(PackBitmap(noColumns, bpp))) << bpp;
    }
}

TEST(BitmapFile, WritesThroughATemporaryFile)
{
    ScratchDir dir;
    std::string path = (dir.path / "graph.bmp").string();
    std::vector<uint8_t> packed = PackBitmap(PatternImage(33, 7, 4), 4);
    {
        std::ofstream old(path);
        old << "an older, longer file that must be replaced whole, not overwritten in place";
    }
    std::string reason;
    ASSERT_EQ(WriteBitmapFile(path, packed, &reason), 1) << reason;
    EXPECT_EQ(ReadFileBytes(path.c_str()), BitmapFileBytes(packed));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"graph.bmp"}));
}

TEST(BitmapFile, FailedWritesLeaveNothingBehind)
{
    ScratchDir dir;
    {
        std::ofstream(dir.path / "file.txt") << "x";
    }
    fs::create_directory(dir.path / "folder.bmp");
    std::vector<uint8_t> packed = PackBitmap(Bitmap(8, 8), 2);
    struct Case {
        std::string name;
        std::string reason;
    } cases[] = {
        {"missing/graph.bmp", "No such file or directory"},
        {"file.txt/graph.bmp", "Not a directory"},
        {"folder.bmp", "Is a directory"},   // fails at the rename, after the temporary file was written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_EQ(WriteBitmapFile((dir.path / c.name).string(), packed, &reason), 0);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"file.txt", "folder.bmp"}));
        EXPECT_TRUE(fs::is_empty(dir.path / "folder.bmp"));
    }
}

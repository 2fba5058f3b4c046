/*
 * Tests CFont and the Canvas text calls against the installed Tahoma files and, for characters
 * Tahoma lacks, DejaVu Sans and Droid Sans Fallback. The tests check the pixel metrics of each
 * size and weight, extents built from advances, bold stems, DrawText alignment and clipping, the
 * counter-clockwise turn of vertical text and the decoding of bad UTF-8. They also check the order
 * in which FindFontFile and GlyphFallbackFiles search directories and files, and per-glyph
 * fallback that keeps Tahoma's metrics. Most checks compare ink bounding boxes or whole bitmaps,
 * and the specimen ends on a stored golden image. The FontTest fixture skips its tests when the
 * default search finds only a fallback face.
 */
#include "engine/Font.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/TextConvert.h"
#include "engine/Canvas.h"
#include "engine/GlyphFaces.h"
#include "support/AsciiPicture.h"
#include "support/GoldenImage.h"

namespace {

// Directory that holds tahoma.ttf and tahomabd.ttf; the lookup tests copy the regular file from
// here and expect the bold one to be found here.
const std::string kWineDir = "/usr/share/wine/fonts";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kDroid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
// Drawn through DrawsAsFrom to get the font's missing-glyph picture, which a character taken from
// a fallback file must never match.
constexpr char32_t kNoFontHasIt = 0x10FFFD;   // private use, plane 16

// Background for the clipping test, so pixels that DrawText leaves alone can be told from the
// black glyph ink.
constexpr Color kBlue = Color::FromRgb(0, 0, 255);

// Every test font is Tahoma; pointTenths takes values such as 70 to 110 as in the tables below,
// and weight is 400 for regular and 700 for bold.
FontSpec Spec(int pointTenths, int weight = 400, bool vertical = false)
{
    return FontSpec{"Tahoma", pointTenths, weight, vertical};
}

// The ink's bounding box, empty when there is none.
Rect InkBounds(const Bitmap& bmp)
{
    // Starts inverted so the first black pixel sets all four sides; right and bottom are
    // exclusive, so a single pixel at (3, 5) gives {3, 5, 4, 6}.
    Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x)
            if (bmp.At(x, y) == kBlack)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    // With no black pixel the inverted box is left, and a default Rect is returned instead so
    // callers can compare it or test IsEmpty.
    return box.IsEmpty() ? Rect{} : box;
}

// A directory that is removed with the test.
struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        // mkdtemp rewrites the trailing XXXXXX in place and creates the directory, so the name
        // must be a writable array rather than a literal.
        char name[] = "/tmp/tallyplot-fonts-XXXXXX";
        path = mkdtemp(name);
    }
    // remove_all also deletes the font files copied into the directory.
    ~TempDir() { std::filesystem::remove_all(path); }
};

// One glyph drawn with its pen at (20, 20) (moved by shift across the text's rows or columns).
Bitmap DrawnGlyph(const CFont& font, char32_t cp, int shift = 0)
{
    // A 60 by 60 bitmap with the pen at 20 leaves room above for the ascent and below for the
    // descent at these sizes.
    Bitmap bmp(60, 60);
    const bool vertical = font.IsVertical();
    // shift moves the pen across the text direction, onto another baseline: down the y axis for
    // horizontal fonts, along the x axis for vertical ones, whose glyph tops face x.
    font.DrawGlyph(bmp, {0, 0, 60, 60}, 20 + (vertical ? shift : 0), 20 + (vertical ? 0 : shift), cp, kBlack);
    return bmp;
}

// Each character of text as font draws it is the glyph reference draws, moved onto font's
// baseline, with the same advance, and is not font's missing-glyph box.
testing::AssertionResult DrawsAsFrom(const CFont& font, const CFont& reference, const std::string& text)
{
    // Formats a code point as U+ followed by at least four hex digits for the failure messages.
    auto name = [](char32_t cp) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
        return std::string(buf);
    };
    // Lines up the reference's baseline with the font's: with the font's ascent at 11 and the
    // reference's at 9, shift is 2, so the reference glyph is drawn 2 pixels further from the pen
    // and both baselines fall 11 pixels past it.
    const int shift = font.Ascent() - reference.Ascent();
    // Drawn once and reused; any character that draws exactly this picture came from no file.
    const Bitmap missing = DrawnGlyph(font, kNoFontHasIt);
    for (size_t i = 0; i < text.size();) {
        // NextUtf8CodePoint moves i past the bytes it decodes, so the loop ends when every byte is
        // used.
        const char32_t cp = NextUtf8CodePoint(text, i);
        const Bitmap drawn = DrawnGlyph(font, cp);
        // The advance is checked before the pixels, so a width mismatch is reported as such and
        // not as a different glyph.
        if (font.Box(cp).advance != reference.Box(cp).advance)
            return testing::AssertionFailure()
                   << name(cp) << ": advance " << font.Box(cp).advance << ", not " << reference.Box(cp).advance;
        // A blank bitmap is rejected too; otherwise a character that font and reference both fail
        // to draw would pass as equal.
        if (drawn == missing || drawn == Bitmap(60, 60))
            return testing::AssertionFailure() << name(cp) << " draws a box or nothing";
        if (drawn != DrawnGlyph(reference, cp, shift))
            return testing::AssertionFailure() << name(cp) << " is not the reference glyph";
    }
    return testing::AssertionSuccess();
}

// Used to skip the fallback tests when the optional DejaVu or Droid files are not installed.
bool IsFile(const std::string& path) { return std::filesystem::is_regular_file(path); }

class FontTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The expected metrics below belong to Tahoma, so a default search that lands on a
        // fallback face makes every FontTest case meaningless.
        if (FindFontFile(false, DefaultFontSearchPaths()).isFallback)
            GTEST_SKIP() << "Tahoma (fonts-wine) is not installed";
    }
};

}   // namespace

TEST_F(FontTest, PixelEmAndWindowsHeightAtEachSize)
{
    // em is the pixel em size, ascent and height are in pixels, for each point size in tenths.
    struct Case {
        int pointTenths, em, ascent, height;
    };
    const Case cases[] = {
        {70, 9, 9, 11},      // DataLabelFont, VerticalSmallFont
        {80, 11, 11, 13},    // LegendFont and the initial font
        {90, 12, 12, 14},    // SpareFont
        {100, 13, 13, 16},   // axis titles
        {110, 15, 15, 18},   // TitleFont
    };
    for (const Case& c : cases) {
        // Each row is checked at both weights and both directions, so neither boldness nor
        // vertical text may change the metrics.
        for (int weight : {400, 700}) {
            for (bool vertical : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.pointTenths << " " << weight << (vertical ? " vertical" : ""));
                CFont font(Spec(c.pointTenths, weight, vertical));
                EXPECT_EQ(font.PixelEm(), c.em);
                EXPECT_EQ(font.Ascent(), c.ascent);
                EXPECT_EQ(font.Height(), c.height);
                Canvas canvas(1, 1);
                canvas.SelectFont(&font);
                // GetTextMetrics yields the selected font's height, and an empty string measures
                // zero wide but a full line high.
                EXPECT_EQ(canvas.GetTextMetrics(), c.height);
                EXPECT_EQ(canvas.GetTextExtent(""), (Extent{0, c.height}));
            }
        }
    }
    // The initial font is the 80 row: 8 point, 13 pixels high.
    EXPECT_EQ(CFont::Initial().Spec().pointTenths, 80);
    EXPECT_EQ(CFont::Initial().Height(), 13);
}

TEST_F(FontTest, ExtentIsTheSumOfAdvancesAndAVerticalTwinMeasuresAlike)
{
    CFont font(Spec(100)), vertical(Spec(100, 400, true));
    // The whole string measures the same as the sum of its characters measured one by one, so no
    // pair of characters changes the spacing.
    const Extent whole = font.Measure("x 10 thousands");
    int sum = 0;
    for (char c : std::string("x 10 thousands"))
        sum += font.Measure(std::string(1, c)).cx;
    EXPECT_EQ(whole.cx, sum);
    EXPECT_GT(whole.cx, 0);
    // A vertical font returns the same extent as its horizontal twin, with cx still along the text
    // and not swapped.
    EXPECT_EQ(vertical.Measure("x 10 thousands"), whole);
}

TEST_F(FontTest, BoldIsBoldAtEverySize)
{
    // The vertical stem of "l": 1 pixel in the regular fonts, at least 2 in the bold ones,
    // including the sizes where the bold file's bitmaps are regular weight.
    for (int pointTenths : {70, 80, 100, 110}) {
        for (int weight : {400, 700}) {
            SCOPED_TRACE(testing::Message() << pointTenths << " " << weight);
            CFont font(Spec(pointTenths, weight));
            Canvas canvas(20, 20);
            canvas.SelectFont(&font);
            // Drawn at x 2 so the stem is not cut by the canvas edge.
            canvas.DrawText("l", {2, 0, 20, 20}, kDtLeft);
            const Rect ink = InkBounds(canvas.GetBitmap());
            int stem = 0;
            for (int x = ink.left; x < ink.right; ++x)
                stem += canvas.GetPixel(x, (ink.top + ink.bottom) / 2) == kBlack;
            if (weight == 700)
                EXPECT_GE(stem, 2);
            else
                EXPECT_EQ(stem, 1);
        }
    }
    // Widened glyphs advance one pixel more, so bold text is wider than regular at every size.
    for (int pointTenths : {70, 80, 100, 110})
        EXPECT_GT(CFont(Spec(pointTenths, 700)).Measure("0123").cx, CFont(Spec(pointTenths)).Measure("0123").cx);
}

TEST_F(FontTest, DrawTextAlignsFromTheExtent)
{
    CFont font(Spec(100));
    const std::string text = "Hg 42";
    // The extent drives alignment; the ink of the text drawn at the top-left of a canvas of the
    // same size is the picture every case must reproduce, moved to its expected cell corner.
    const Extent ext = font.Measure(text);
    Canvas reference(200, 100);
    reference.SelectFont(&font);
    reference.DrawText(text, {0, 0, 200, 100}, kDtLeft | kDtTop);
    const Rect ink = InkBounds(reference.GetBitmap());
    ASSERT_FALSE(ink.IsEmpty());

    // rc is 150 wide and 80 high, so centring puts the cell at 20 + (150 - cx) / 2, rounded down,
    // and vertical centring at 10 + (80 - cy) / 2.
    const Rect rc{20, 10, 170, 90};
    struct Case {
        unsigned format;
        int x, y;   // where the text cell's top-left must land
    };
    const Case cases[] = {
        {kDtLeft | kDtTop, rc.left, rc.top},
        {kDtCenter | kDtTop, rc.left + (rc.Width() - ext.cx) / 2, rc.top},
        {kDtRight | kDtTop, rc.right - ext.cx, rc.top},
        {kDtLeft | kDtVCenter, rc.left, rc.top + (rc.Height() - ext.cy) / 2},
        {kDtCenter | kDtVCenter, rc.left + (rc.Width() - ext.cx) / 2, rc.top + (rc.Height() - ext.cy) / 2},
        {kDtRight | kDtBottom, rc.right - ext.cx, rc.bottom - ext.cy},
        {kDtCenter | kDtBottom | kDtNoClip, rc.left + (rc.Width() - ext.cx) / 2, rc.bottom - ext.cy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        Canvas canvas(200, 100);
        canvas.SelectFont(&font);
        canvas.DrawText(text, rc, c.format);
        // The reference was drawn at (0, 0), so its ink moved by the expected cell corner is where
        // the aligned ink must be.
        EXPECT_EQ(InkBounds(canvas.GetBitmap()), ink.Offsetted(c.x, c.y));
    }
}

TEST_F(FontTest, DrawTextClipsUnlessToldNotToAndDrawsOnlyTheGlyphs)
{
    CFont font(Spec(100));
    // 20 by 10 pixels, too small for "thousands", so clipping shows at the right and the bottom.
    const Rect rc{10, 10, 30, 20};   // narrower and lower than the text
    Canvas clipped(100, 40), spilled(100, 40);
    clipped.SelectFont(&font);
    spilled.SelectFont(&font);
    // Only the clipped canvas is filled blue; the spilled one keeps its own background.
    clipped.FillSolidRect({0, 0, 100, 40}, kBlue);
    clipped.DrawText("thousands", rc, kDtLeft);
    spilled.DrawText("thousands", rc, kDtLeft | kDtNoClip);

    const Rect clippedInk = InkBounds(clipped.GetBitmap()), spilledInk = InkBounds(spilled.GetBitmap());
    // Clipped ink stays inside rc, while the unclipped draw reaches past its right and bottom
    // edges.
    EXPECT_EQ(clippedInk.Intersected(rc), clippedInk);
    EXPECT_GT(spilledInk.right, rc.right);
    EXPECT_GT(spilledInk.bottom, rc.bottom);
    // No background box: inside the cell, everything but the glyphs keeps its colour.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            EXPECT_TRUE(clipped.GetPixel(x, y) == kBlue || spilled.GetPixel(x, y) == kBlack) << x << "," << y;

    Canvas canvas(50, 20);
    // left equals right, so the rectangle is empty and the clipped draw must leave no ink at all.
    canvas.DrawText("x", {5, 5, 5, 20}, kDtLeft);   // empty rectangle, clipped: nothing
    EXPECT_TRUE(InkBounds(canvas.GetBitmap()).IsEmpty());
}

TEST_F(FontTest, VerticalTextIsTheHorizontalTextTurnedCounterClockwise)
{
    for (int weight : {400, 700}) {
        SCOPED_TRACE(weight);
        CFont horizontal(Spec(100, weight)), vertical(Spec(100, weight, true));
        // Latin, Greek and CJK together, so glyphs from the fallback files must turn the same way
        // as Tahoma's.
        const std::string text = "Sales (x 10 Ελλάδα 東京";
        const Extent ext = horizontal.Measure(text);
        // flat is exactly one text cell; upright is tall enough for the whole text running upward
        // from y 240.
        Canvas flat(ext.cx, ext.cy), upright(40, 260);
        flat.SelectFont(&horizontal);
        flat.DrawText(text, {0, 0, ext.cx, ext.cy}, kDtLeft | kDtNoClip);
        upright.SelectFont(&vertical);
        const int x = 12, y = 240;   // where the text starts; it runs upward
        // With no clipping the 10 by 10 rectangle only fixes where the text starts: its corner at
        // (12, 240).
        upright.DrawText(text, Rect::FromCorner(x, y, 10, 10), kDtLeft | kDtNoClip);

        // The cell spans columns x .. x + cy - 1 and rows y - cx + 1 .. y.
        const Rect ink = InkBounds(upright.GetBitmap());
        // Example of the mapping below: horizontal pixel (5, 3) must equal vertical pixel (15,
        // 235).
        EXPECT_EQ(ink.Intersected({x, y - ext.cx + 1, x + ext.cy, y + 1}), ink);
        // Horizontal pixel (hx, hy) is vertical pixel (x + hy, y - hx): glyph tops face x.
        for (int hy = 0; hy < ext.cy; ++hy)
            for (int hx = 0; hx < ext.cx; ++hx)
                ASSERT_EQ(flat.GetPixel(hx, hy), upright.GetPixel(x + hy, y - hx)) << hx << "," << hy;
    }
}

TEST_F(FontTest, Utf8TextAndInvalidBytes)
{
    CFont font(Spec(80));
    // The width of the replacement character; each expected width below counts how many of them
    // the bad bytes turn into, plus the width of any "A".
    const int replacement = font.Measure("\xEF\xBF\xBD").cx;
    const int a = font.Measure("A").cx;
    struct Case {
        const char* what;
        std::string text;
        int cx;
    };
    // Decoded as the text converters decode it: each byte that starts no well-formed
    // sequence is one replacement character.
    const Case cases[] = {
        {"stray continuation byte", "\x80", replacement},
        {"invalid lead byte",
         "\xFF"
         "A",
         replacement + a},
        {"truncated sequence before a letter",
         "\xE2\x82"
         "A",
         2 * replacement + a},
        {"truncated at the end", "A\xF0\x9F", a + 2 * replacement},
        {"overlong encoding", "\xC0\x80", 2 * replacement},
        {"surrogate", "\xED\xA0\x80", 3 * replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4 * replacement},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.Measure(c.text).cx, c.cx) << c.what;
        Canvas canvas(60, 20);
        canvas.SelectFont(&font);
        // Drawing uses the same decoding and must cope with every bad sequence; only measuring is
        // checked.
        canvas.DrawText(c.text, {0, 0, 60, 20}, kDtLeft);   // must not crash
    }
    // Non-ASCII text draws its own glyphs.
    EXPECT_GT(font.Measure("Umsätze €").cx, font.Measure("Umstze ").cx);
    EXPECT_NE(font.Measure("ä").cx, 0);
}

TEST(FontFiles, LookupOrderAndFallback)
{
    // own holds only a copy of tahoma.ttf, with no bold file, so bold lookups must move on to the
    // next directory or fall back.
    TempDir empty, own;
    std::filesystem::copy_file(kWineDir + "/tahoma.ttf", own.path / "tahoma.ttf");
    const std::string ownDir = own.path.string(), emptyDir = empty.path.string();
    // A path inside the empty directory, which never exists, stands for an absent fallback file.
    const std::string missing = emptyDir + "/none.ttf";

    // paths holds the directories to search, then the regular and bold fallback files, then the
    // list of glyph fallback files.
    struct Case {
        const char* what;
        FontSearchPaths paths;
        bool bold;
        std::string path;
        bool fallback;
    };
    // isFallback is true only when a fallback file is chosen; bold with no bold file anywhere
    // takes the regular Tahoma, and with nothing found the path is empty.
    const Case cases[] = {
        {"first directory wins", {{ownDir, kWineDir}, kDejaVu, kDejaVuBold, {}}, false, ownDir + "/tahoma.ttf", false},
        {"later directory when the first lacks the file",
         {{ownDir, kWineDir}, kDejaVu, kDejaVuBold, {}},
         true,
         kWineDir + "/tahomabd.ttf",
         false},
        {"empty directory: DejaVu Sans", {{emptyDir}, kDejaVu, kDejaVuBold, {}}, false, kDejaVu, true},
        {"empty directory, bold: DejaVu Sans Bold", {{emptyDir}, kDejaVu, kDejaVuBold, {}}, true, kDejaVuBold, true},
        {"bold without bold files: the regular file",
         {{ownDir}, missing, missing, {}},
         true,
         ownDir + "/tahoma.ttf",
         false},
        {"nothing at all", {{emptyDir}, missing, missing, {}}, false, "", false},
    };
    for (const Case& c : cases) {
        const FontFile file = FindFontFile(c.bold, c.paths);
        EXPECT_EQ(file.path, c.path) << c.what;
        EXPECT_EQ(file.isFallback, c.fallback) << c.what;
    }
}

TEST(FontFilesDeathTest, FontDirFromTheEnvironmentIsSearchedFirst)
{
    // The search paths are read once per process, so look at them in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir own;
    std::filesystem::copy_file(kWineDir + "/tahoma.ttf", own.path / "tahoma.ttf");
    // Set before EXPECT_EXIT so the child process inherits it.
    setenv("TALLYPLOT_FONT_DIR", own.path.c_str(), 1);
    const std::string expected = (own.path / "tahoma.ttf").string();
    EXPECT_EXIT(
        {
            const bool found = FindFontFile(false, DefaultFontSearchPaths()).path == expected;
            std::filesystem::remove_all(own.path);   // the child exits without destructors
            std::exit(found ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // Unset so later tests in this process do not see the temporary directory.
    unsetenv("TALLYPLOT_FONT_DIR");
}

TEST(FontFiles, FallbackFaceAndNoFaceAtAll)
{
    TempDir empty;
    const std::string missing = empty.path.string() + "/none.ttf";

    // DejaVu Sans measures with its own Windows metrics; its bold is a real bold design.
    const FontSearchPaths dejaVu{{empty.path.string()}, kDejaVu, kDejaVuBold, {}};
    // The second argument replaces the default search paths, so both fonts load from DejaVu alone.
    CFont regular(Spec(80), dejaVu), bold(Spec(80, 700), dejaVu);
    EXPECT_TRUE(regular.HasFace());
    EXPECT_EQ(regular.Height(), 13);   // round(1901 * 11 / 2048) + round(483 * 11 / 2048)
    EXPECT_GT(regular.Measure("Graph").cx, 0);
    EXPECT_GT(bold.Measure("Graph").cx, regular.Measure("Graph").cx);

    // No font file: text measures and draws nothing, and everything else still draws.
    const FontSearchPaths nothing{{empty.path.string()}, missing, missing, {}};
    CFont none(Spec(100), nothing);
    EXPECT_FALSE(none.HasFace());
    EXPECT_EQ(none.Measure("Graph"), (Extent{0, 0}));
    Canvas canvas(30, 20);
    canvas.SelectFont(&none);
    // With no face there are no text metrics at all, not a zero height.
    EXPECT_EQ(canvas.GetTextMetrics(), std::nullopt);
    canvas.DrawText("Graph", {0, 0, 30, 20}, kDtLeft | kDtNoClip);
    // The black 2 by 2 square shows that other drawing still works, while the picture shows that
    // the text left no ink beside it.
    canvas.FillSolidRect({0, 0, 2, 2}, kBlack);
    EXPECT_TRUE(MatchesPicture(canvas.GetBitmap(), {0, 0}, {"##..", "##..", "...."}));
}

TEST_F(FontTest, CharactersTahomaLacksComeFromTheFirstFileThatHasThem)
{
    if (!IsFile(kDejaVu) || !IsFile(kDejaVuBold) || !IsFile(kDroid))
        GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) or Droid Sans Fallback (fonts-droid-fallback) is missing";
    TempDir empty;
    const std::string none = empty.path.string();
    // The references draw the whole text from one file, with that file's own baseline.
    const FontSearchPaths dejaVu{{none}, kDejaVu, kDejaVuBold, {}}, droid{{none}, kDroid, kDroid, {}};
    // Only characters Tahoma lacks: its own (the space) keep Tahoma's glyphs.
    const std::string greek = "ΩΕλλάδαΣΦ", cjk = "東京漢字かな";
    struct Case {
        const char* what;
        FontSpec spec;
        std::string text;
        const FontSearchPaths& reference;
    };
    const Case cases[] = {
        {"Greek and Omega: DejaVu Sans", Spec(80), greek, dejaVu},
        {"at the data label size", Spec(70), greek, dejaVu},
        {"bold: DejaVu Sans Bold", Spec(110, 700), greek, dejaVu},
        {"bold at a size where Tahoma Bold is emboldened", Spec(80, 700), greek, dejaVu},
        {"vertical: turned as Tahoma's glyphs are", Spec(100, 400, true), greek, dejaVu},
        {"CJK, which DejaVu Sans lacks: Droid Sans Fallback", Spec(80), cjk, droid},
        {"CJK bold: Droid emboldened, as a whole-file bold would be", Spec(110, 700), cjk, droid},
        {"CJK vertical", Spec(70, 400, true), cjk, droid},
    };
    for (const Case& c : cases) {
        // font uses the default search, Tahoma first with per-character fallback, and reference
        // uses only the case's paths.
        CFont font(c.spec), reference(c.spec, c.reference);
        EXPECT_TRUE(DrawsAsFrom(font, reference, c.text)) << c.what;
        // Tahoma's metrics stay: the line is as high as before and the baseline where it was.
        EXPECT_EQ(font.Height(), CFont(c.spec).Height()) << c.what;
        EXPECT_EQ(font.Measure(c.text).cy, font.Height()) << c.what;
    }
}

TEST_F(FontTest, CharactersTahomaHasDrawAsWithoutFallbacks)
{
    TempDir empty;
    const std::string missing = empty.path.string() + "/none.ttf";
    // Tahoma with no fallback files, so any difference from the default font means a fallback file
    // touched a character Tahoma draws itself.
    const FontSearchPaths tahomaAlone{{kWineDir}, missing, missing, {}};
    const std::string texts[] = {
        "Sales 1,240 <Graph Title>",
        "Россия Київ Umsätze € № ™ π \u2126",   // Cyrillic, Latin-1, and the symbols Tahoma has
        "a\x01\x7f\u0085b",                     // controls: Tahoma's box, as before
        "a\U0010FFFD",                          // in no file at all: Tahoma's box
    };
    // Regular at 80, bold at 110 and bold vertical at 100, so plain, emboldened and turned drawing
    // are all covered.
    for (const FontSpec& spec : {Spec(80), Spec(110, 700), Spec(100, 700, true)}) {
        CFont font(spec), alone(spec, tahomaAlone);
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            Canvas withFallbacks(300, 300), without(300, 300);
            withFallbacks.SelectFont(&font);
            without.SelectFont(&alone);
            // The cell starts near the bottom without clipping, so vertical text has the whole
            // canvas to run up into.
            withFallbacks.DrawText(text, {2, 280, 300, 300}, kDtLeft | kDtNoClip);
            without.DrawText(text, {2, 280, 300, 300}, kDtLeft | kDtNoClip);
            EXPECT_EQ(withFallbacks.GetTextExtent(text), without.GetTextExtent(text));
            // Whole bitmaps are compared, so every pixel the fallbacks could change is checked,
            // not only the ink box.
            EXPECT_TRUE(withFallbacks.GetBitmap() == without.GetBitmap());
        }
    }
}

TEST(FontFiles, GlyphFallbacksInOrder)
{
    if (!IsFile(kDejaVu) || !IsFile(kDejaVuBold) || !IsFile(kDroid))
        GTEST_SKIP() << "DejaVu Sans or Droid Sans Fallback is missing";
    TempDir empty;
    const std::string missing = empty.path.string() + "/none.ttf";
    const std::string tahoma = kWineDir + "/tahoma.ttf";
    // The glyph fallback list starts with a missing file, then Droid; DejaVu comes from the
    // regular and bold fallback fields.
    const FontSearchPaths paths{{kWineDir}, kDejaVu, kDejaVuBold, {missing, kDroid}};
    struct Case {
        const char* what;
        bool bold;
        std::string own;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"regular: DejaVu Sans, then the CJK file; a missing file left out", false, tahoma, {kDejaVu, kDroid}},
        {"bold: the bold fallback first, then the regular one",
         true,
         kWineDir + "/tahomabd.ttf",
         {kDejaVuBold, kDejaVu, kDroid}},
        {"the face is DejaVu Sans itself: not searched again", false, kDejaVu, {kDroid}},
        {"the face is DejaVu Sans Bold", true, kDejaVuBold, {kDejaVu, kDroid}},
    };
    // Missing files are dropped, and the face's own file never appears again in its fallback list.
    for (const Case& c : cases)
        EXPECT_EQ(GlyphFallbackFiles(c.bold, FontFile{c.own, false}, paths), c.files) << c.what;
    // With both DejaVu files missing and Droid named twice, only one Droid entry is left.
    EXPECT_EQ(GlyphFallbackFiles(false, FontFile{tahoma, false},
                                 FontSearchPaths{{kWineDir}, missing, missing, {kDroid, kDroid}}),
              std::vector<std::string>{kDroid})
        << "missing DejaVu, and a file named twice";
}

TEST_F(FontTest, SpecimenOfEveryGraphFont)
{
    // The initial font, then the nine graph fonts (the spare one last, the vertical ones at the right).
    const FontSpec horizontal[] = {Spec(80), Spec(110, 700), Spec(70), Spec(80), Spec(100), Spec(100, 700), Spec(90)};
    const FontSpec vertical[] = {Spec(100, 400, true), Spec(100, 700, true), Spec(70, 400, true)};
    const std::string text = "0123456789 x 10 thousands <Graph Title> AaBbQqgjy";
    Canvas canvas(520, 200);
    int y = 2;
    for (const FontSpec& spec : horizontal) {
        CFont font(spec);
        canvas.SelectFont(&font);
        canvas.DrawText(text, {2, y, 420, y + 30}, kDtLeft);
        y += font.Height() + 2;
    }
    int x = 428;
    for (const FontSpec& spec : vertical) {
        CFont font(spec);
        canvas.SelectFont(&font);
        // Each vertical sample starts at y 196 and runs upward, one font height plus 4 pixels to
        // the right of the last.
        canvas.DrawText("x 10 thousands <Graph Title>", Rect::FromCorner(x, 196, 10, 10), kDtLeft | kDtNoClip);
        x += font.Height() + 4;
    }
    // Each loop's CFont is destroyed at the end of its iteration, so the canvas is left holding
    // the last one until the selection is cleared here.
    canvas.SelectFont(nullptr);
    EXPECT_TRUE(MatchesGolden(canvas.GetBitmap(), "fonts-specimen"));
}

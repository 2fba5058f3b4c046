// CTextUnion and CCentredTexts leave what drawing each text with DrawText leaves, pixel for
// pixel, under any clip, format and font, for texts in ASCII and beyond, placed anywhere.
#include "engine/TextUnion.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GlyphPlacings.h"
#include "engine/GraphFonts.h"
#include "support/OracleCheck.h"

namespace {

constexpr int kWidth = 90, kHeight = 50;

struct Text {
    std::string utf8;
    Rect rc;
};

Canvas PatternCanvas(const std::optional<Rect>& clip)
{
    Canvas dc(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            dc.GetBitmap().Set(x, y, Color{uint32_t((x * 7 + y * 13) & 0xFF) | 0x808080});
    if (clip)
        dc.SelectClipRgn(*clip);
    return dc;
}

const CFont& FontOf(int i)
{
    const GraphFonts& fonts = TheGraphFonts();
    const CFont* all[] = {&fonts.dataLabel, &fonts.axisTitle, &fonts.title, &fonts.legend};
    return *all[i % 4];
}

// Numbers as the axes have them, words, characters beyond ASCII and nothing at all.
std::string RandomText(std::mt19937& rng)
{
    static const char* const kPieces[] = {"0", "1", "7", "42", "-3", "1.5", "e", "W",
                                          "g", "|", " ", "é",  "€",  "Ж",   "\t"};
    if (rng() % 40 == 0)
        return std::string(250, '8');   // wider than the placings' table reaches
    std::string text;
    const int n = int(rng() % 7);
    for (int i = 0; i < n; ++i)
        text += kPieces[rng() % (sizeof kPieces / sizeof *kPieces)];
    return text;
}

std::string Describe(int round, unsigned format, const std::optional<Rect>& clip, size_t texts)
{
    return "round " + std::to_string(round) + ", format " + std::to_string(format) + ", " + std::to_string(texts) +
           " texts" + (clip ? ", clipped" : "");
}

struct Round {
    std::optional<Rect> clip;
    unsigned format;
    std::vector<Text> texts;
};

// Texts in boxes that a few share in a row (as the labels of one pixel column do), in and around
// the canvas and far from it; a clip or none; any alignment.
Round RandomRound(std::mt19937& rng, bool centred)
{
    auto uniform = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
    Round r;
    if (uniform(0, 2) != 0)
        r.clip = Rect{uniform(-5, 40), uniform(-5, 25), uniform(30, kWidth + 5), uniform(20, kHeight + 5)};
    const unsigned horizontal[] = {kDtLeft, kDtCenter, kDtRight};
    const unsigned vertical[] = {kDtTop, kDtVCenter, kDtBottom};
    r.format = (centred ? kDtCenter : horizontal[uniform(0, 2)]) | vertical[uniform(0, 2)] |
               (uniform(0, 1) ? unsigned(kDtNoClip) : 0u);
    Rect rc;
    const int n = uniform(1, 60);
    for (int i = 0; i < n; ++i) {
        if (i == 0 || uniform(0, 3) == 0) {
            const bool far = uniform(0, 15) == 0;
            rc = Rect::FromCorner(far ? uniform(-2000000, 2000000) : uniform(-20, kWidth), uniform(-10, kHeight),
                                  uniform(0, 30), uniform(0, 20));
        }
        r.texts.push_back({RandomText(rng), rc});
    }
    return r;
}

// The round drawn text by text; then by add, which draws through a union of the font on the
// canvas it is given.
template <class Add>
void ExpectSameAsEachText(const Round& r, const CFont& font, int round, Add add)
{
    Canvas literal = PatternCanvas(r.clip), shipped = PatternCanvas(r.clip);
    literal.SelectFont(&font);
    for (const Text& t : r.texts)
        literal.DrawText(t.utf8, t.rc, r.format);
    add(shipped);
    EXPECT_EQ(PixelDifference(literal.GetBitmap(), shipped.GetBitmap(), "text-union-" + std::to_string(round)), "")
        << Describe(round, r.format, r.clip, r.texts.size());
}

TEST(TextUnionTest, SameAsEachTextDrawn)
{
    std::mt19937 rng(18);
    for (int round = 0; round < 200; ++round) {
        const Round r = RandomRound(rng, false);
        const CFont& font = FontOf(round);
        ExpectSameAsEachText(r, font, round, [&](Canvas& dc) {
            CTextUnion texts(dc, font);
            for (const Text& t : r.texts)
                texts.Add(t.utf8, t.rc, r.format);
        });
    }
}

TEST(TextUnionTest, CentredTextsSameAsEachTextDrawn)
{
    std::mt19937 rng(81);
    for (int round = 0; round < 200; ++round) {
        const Round r = RandomRound(rng, true);
        const CFont& font = FontOf(round);
        ExpectSameAsEachText(r, font, 1000 + round, [&](Canvas& dc) {
            CTextUnion texts(dc, font);
            CCentredTexts centred(texts, font, r.format);
            for (const Text& t : r.texts)
                centred.Add(t.utf8, t.rc);
            centred.Flush();
        });
    }
}

}   // namespace

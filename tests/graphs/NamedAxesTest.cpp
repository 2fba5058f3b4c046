// Category names on the column, line and bar graphs' category axes: which names are shown
// (the stride), how they are cut, and the images of a small business table with headings.
// The shipped axes against the literal ones with names are in OracleTest.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/DrawingToolkit.h"
#include "engine/Font.h"
#include "engine/GraphType.h"
#include "engine/SettingsMirrors.h"
#include "engine/VerticalAxis.h"
#include "graphs/Graph.h"
#include "graphs/GraphImage.h"
#include "graphs/PiePainter.h"
#include "graphs/PlotEngine.h"
#include "settings/PieOptions.h"
#include "settings/ProfileStore.h"
#include "support/GoldenImage.h"

namespace {

// Names of categories 1 .. count, repeating `names`.
CategoryNameFn Cycle(std::vector<std::string> names)
{
    return [names = std::move(names)](long long j) { return names[size_t(j - 1) % names.size()]; };
}

int Width(std::string_view text) { return CFont::Initial().Measure(text).cx; }

TEST(CategoryNameStride, ChosenFromTheWidestNameShown)
{
    const CFont& font = CFont::Initial();
    const int wide = Width("February");
    const struct {
        std::vector<std::string> names;
        double p;
        int stride;
        const char* what;
    } cases[] = {
        {{"February", "Jan"}, double(wide + kCategoryNameGap), 1, "the widest name and the gap just fit one slot"},
        {{"February", "Jan"}, double(wide + kCategoryNameGap - 1), 2, "one pixel short: every second name"},
        {{"Jan", "February"},
         (Width("Jan") + kCategoryNameGap) / 2.0 + 0.5,
         2,
         "only the short odd names are shown, so only they must fit"},
        {{"February"}, (wide + kCategoryNameGap) / 3.0 + 0.01, 3, "three categories per name"},
        {{"February"}, 0.05, 10, "nothing fits: the largest stride, names cut"},
        {{"", "  "}, double(Width("40") + kCategoryNameGap), 1, "blank names show their numbers"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CategoryNameStride(font, c.p, 40, Cycle(c.names)), c.stride) << c.what;
}

TEST(CategoryNameStride, BlankNamesAreNumberedAndSlotsTooNarrowForAnEllipsisShowNothing)
{
    const CategoryNameFn names = Cycle({"North", " ", ""});
    EXPECT_EQ(CategoryLabelText(names, 1), "North");
    EXPECT_EQ(CategoryLabelText(names, 2), "2");
    EXPECT_EQ(CategoryLabelText(names, 3), "3");
    const CFont& font = CFont::Initial();
    const int ellipsis = Width("\xE2\x80\xA6");
    EXPECT_EQ(CategoryNameWidth(font, ellipsis + kCategoryNameGap, 1), ellipsis);
    EXPECT_EQ(CategoryNameWidth(font, ellipsis + kCategoryNameGap - 1, 1), 0);
    EXPECT_EQ(CategoryNameWidth(font, (ellipsis + kCategoryNameGap) / 10.0, 10), ellipsis);
}

TEST(CutToWidth, KeepsWhatFitsAndCutsBetweenCharacters)
{
    const CFont& font = CFont::Initial();
    const std::string name = "Южный регион";
    EXPECT_EQ(CutToWidth(font, name, Width(name)), name);
    const std::string cut = CutToWidth(font, name, Width(name) - 1);
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(Width(cut), Width(name) - 1);
    EXPECT_EQ(name.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0);
    EXPECT_EQ(CutToWidth(font, name, 0), "");
}

TEST(PieNamedLabelText, TheNameThenTheAmountOnOneLine)
{
    const CFont& font = CFont::Initial();
    const std::string longName = "Northern territories and islands";
    const std::string cut = CutToWidth(font, longName, kPieLabelMargin);
    const struct {
        int kind;
        std::string name;
        std::string label;
        const char* what;
    } cases[] = {
        {kPieLabelPercent, "North", "North 31.25 %", "the name, then the percent"},
        {kPieLabelValue, "North", "North 120.5", "the name, then the value"},
        {kPieLabelName, "North", "North", "the name in place of the slice number"},
        {kPieLabelPercent, longName, cut + " 31.25 %", "a long name cut to the margin, the percent whole"},
        {kPieLabelName, " ", "3", "a blank name: the slice's own label"},
        {kPieLabelPercent, "", "31.25 %", "an empty name: the percent alone"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PieNamedLabelText(font, c.kind, c.name, 0.3125, 120.5, 3), c.label) << c.what;
    EXPECT_LE(Width(cut), kPieLabelMargin);
    EXPECT_LT(cut.size(), longName.size());
}

// The business table every golden of the named graphs shows: a heading row, a name column and
// three missing values, one in each series (the descriptive bar and the stock graph read the
// first two columns and the first four). No final line break, which a paste would keep as a row
// of empty cells.
const char kBusiness[] = "\tNorth\tSouth\tEast\nJan\t120\t95\t60\nFeb\t\t88\t72\nMar\t150\t\t135\nApr\t128\t102\t";

class NamedGraphTest : public ::testing::Test {
protected:
    void SetUp() override { Mirrors() = SettingsMirrors{}; }

    // text's lines end in LF; a paste's in CR LF.
    Bitmap Render(int type, const std::string& text, LabelRule rule)
    {
        std::string pasted;
        for (char c : text)
            pasted += c == '\n' ? std::string("\r\n") : std::string(1, c);
        table.SetNumberRule({.emptyGaps = true});
        EXPECT_EQ(table.PasteFromText(Utf8ToUtf16(pasted)), kPasteOk);
        engine.SetLabelRule(rule);
        engine.BroadcastImageSize(480, 180);
        engine.BroadcastData(&table);
        return RenderGraphImage(engine, type, 480, 180, kWhite);
    }

    CMemoryProfileStore store;
    CDataTable table;
    CPlotEngine engine{store};
};

// Regenerate with TALLYPLOT_UPDATE_GOLDEN=1 and look at every image before committing it.
TEST_F(NamedGraphTest, GoldenImages)
{
    const struct {
        int type;
        const char* golden;
    } cases[] = {
        {kGraphColumn, "names-column"},   {kGraphBar, "names-bar"},         {kGraphLine, "names-line"},
        {kGraphScatter, "names-scatter"}, {kGraphDescBar, "names-descbar"}, {kGraphStock, "names-stock"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(MatchesGolden(Render(c.type, kBusiness, LabelRule::Automatic), c.golden)) << c.golden;
    auto& pie = static_cast<CPieOptions&>(engine.Lookup(kGraphPie)->Options());
    pie.Options |= kPieDataLabels;
    pie.Labels = kPieLabelPercent;
    EXPECT_TRUE(MatchesGolden(Render(kGraphPie, kBusiness, LabelRule::Automatic), "names-pie"));
}

// A table without headings has no names: the automatic rule draws what Off draws.
TEST_F(NamedGraphTest, TablesWithoutHeadingsDrawAsWithLabelsOff)
{
    const std::string plain = "120\t95\t60\n135\t80\t72\n150\t110\t65\n";
    for (int type : {kGraphColumn, kGraphBar, kGraphLine, kGraphPie}) {
        const Bitmap automatic = Render(type, plain, LabelRule::Automatic);
        const Bitmap off = Render(type, plain, LabelRule::Off);
        EXPECT_TRUE(automatic.pixels == off.pixels) << "type " << type;
    }
}

}   // namespace

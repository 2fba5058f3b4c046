// Legends that name their series (or the pie's slices) from the table's headings: the layouts
// widen the legend and narrow the plot by as much, names are cut with an ellipsis, and tables
// without names keep the numbered legend.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/DrawingToolkit.h"
#include "engine/Font.h"
#include "engine/GraphFonts.h"
#include "engine/GraphType.h"
#include "engine/SettingsMirrors.h"
#include "graphs/BarPainter.h"
#include "graphs/ColumnPainter.h"
#include "graphs/Graph.h"
#include "graphs/GraphImage.h"
#include "graphs/LinePainter.h"
#include "graphs/PiePainter.h"
#include "graphs/PlotEngine.h"
#include "graphs/ScatterPainter.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/LineOptions.h"
#include "settings/PieOptions.h"
#include "settings/ProfileStore.h"
#include "settings/ScatterOptions.h"
#include "support/GoldenImage.h"

namespace {

// A pasted table ends at its last row: a line break after it would add a row of empty cells.
constexpr const char* kBusiness =
    "\tNorth\tSouth\tEast\r\nJan\t120\t95\t60\r\nFeb\t135\t\t72\r\nMar\t150\t110\t\r\nApr\t128\t102\t81";

int TextWidth(const std::string& text) { return TheGraphFonts().legend.Measure(text).cx; }

bool IsValidUtf8(const std::string& s) { return Utf16ToUtf8(Utf8ToUtf16(s)) == s; }

TEST(CutToWidthTest, CutsBetweenCharactersAndEndsWithAnEllipsis)
{
    const CFont& font = TheGraphFonts().legend;
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        const char* what;
        std::string text;
        int width;
    };
    const std::vector<Case> cases = {
        {"a long Latin name", "Northern Territories", 40},
        {"two-byte letters", "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C", 25},
        {"three-byte letters", "\xE5\x8C\x97\xE4\xBA\xAC\xE5\x8C\x97\xE4\xBA\xAC\xE5\x8C\x97\xE4\xBA\xAC", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(font.Measure(c.text).cx, c.width);
        const std::string cut = CutToWidth(font, c.text, c.width);
        EXPECT_TRUE(IsValidUtf8(cut)) << cut;
        EXPECT_LE(font.Measure(cut).cx, c.width);
        ASSERT_GE(cut.size(), ellipsis.size());
        EXPECT_EQ(cut.substr(cut.size() - ellipsis.size()), ellipsis);
        const std::string kept = cut.substr(0, cut.size() - ellipsis.size());
        EXPECT_EQ(c.text.substr(0, kept.size()), kept);
        // The longest start that fits: one character more would not.
        size_t end = kept.size() + 1;
        while (end < c.text.size() && (static_cast<unsigned char>(c.text[end]) & 0xC0) == 0x80)
            ++end;
        EXPECT_GT(font.Measure(c.text.substr(0, end) + ellipsis).cx, c.width);
    }
    EXPECT_EQ(CutToWidth(font, "North", 200), "North");   // fits: unchanged
    EXPECT_EQ(CutToWidth(font, "North", 0), "");          // not even the ellipsis fits
}

TEST(NamedLegendTest, WidthFollowsTheLongestShownNameUpToAThird)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int height;
        int expectedWidth;   // -1: the text offset plus the widest name
    };
    const std::string longName(60, 'W');
    const std::vector<Case> cases = {
        {"short names keep the numbered width", {"a", "b"}, 100, kLegendWidth},
        {"a longer name widens it", {"North", "Southern"}, 100, -1},
        {"a very long name stops at a third of the image", {"x", longName}, 100, 300 / 3},
        {"a name below the fold is neither read nor measured", {"x", "y", longName}, 8 + 12, kLegendWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> asked;
        const NamedLegend legend =
            MakeNamedLegend(c.height, int(c.names.size()), kSwatchLegendTextOffset, 300, [&](int i) {
                asked.push_back(i);
                return c.names[size_t(i) - 1];
            });
        const int expected = c.expectedWidth >= 0 ? c.expectedWidth : kSwatchLegendTextOffset + TextWidth("Southern");
        EXPECT_EQ(legend.nWidth, expected);
        EXPECT_EQ(int(asked.size()), LegendEntriesShown(c.height, int(c.names.size())));
    }
    // Empty and blank names show the entry's number.
    const std::vector<std::string> names = {"", "East", "  "};
    const NamedLegend legend =
        MakeNamedLegend(100, 3, kSwatchLegendTextOffset, 300, [&](int i) { return names[size_t(i) - 1]; });
    EXPECT_EQ(legend.labels, (std::vector<std::string>{"1", "East", "3"}));
}

// Every layout moves its legend's left edge and its plot's right edge by the legend's widening.
TEST(NamedLegendTest, AWiderLegendNarrowsThePlotByAsMuch)
{
    const Rect image{0, 0, 400, 250};
    const AxisTitles titles{"Title", "", ""};
    constexpr int kWide = 70, kMore = kWide - kLegendWidth;
    struct Edges {
        Rect legend, plot;
    };
    struct Case {
        const char* what;
        Edges numbered, named;
    };
    const ScatterExtent extent{0, 10, 0, 10};
    auto vertical = [&](int w) {
        const VerticalAxisLayout lo = ComputeVerticalAxisLayout(image, 400, 30, titles, true, 0, 10, 0, 4, w);
        return Edges{lo.rcLegend, lo.rcPlot};
    };
    auto horizontal = [&](int w) {
        const HorizontalAxisLayout lo = ComputeHorizontalAxisLayout(image, 400, titles, true, 0, 10, 0, 4, w);
        return Edges{lo.rcLegend, lo.rcPlot};
    };
    auto scatter = [&](int w) {
        const ScatterLayout lo = ComputeScatterLayout(image, 400, 30, titles, true, true, extent, w);
        return Edges{lo.rcLegend, lo.rcPlot};
    };
    auto pie = [&](int w) {
        const PieLayout lo = ComputePieLayout(image, 400, kPieLegend, true, false, w);
        return Edges{lo.rcLegend, lo.rcPlot};
    };
    const std::vector<Case> cases = {
        {"column and line", vertical(kLegendWidth), vertical(kWide)},
        {"bar", horizontal(kLegendWidth), horizontal(kWide)},
        {"scatter", scatter(kLegendWidth), scatter(kWide)},
        {"pie", pie(kLegendWidth), pie(kWide)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.numbered.legend.Width(), kLegendWidth);
        EXPECT_EQ(c.named.legend.Width(), kWide);
        EXPECT_EQ(c.named.legend.right, c.numbered.legend.right);
        EXPECT_EQ(c.named.legend.top, c.numbered.legend.top);
        EXPECT_EQ(c.named.legend.bottom, c.numbered.legend.bottom);
        EXPECT_EQ(c.named.plot.left, c.numbered.plot.left);
        EXPECT_EQ(c.named.plot.right, c.numbered.plot.right - kMore);
    }
}

class LegendNamesTest : public testing::Test {
protected:
    void SetUp() override
    {
        Mirrors() = SettingsMirrors{};
        TheGraphFonts();
        engine.BroadcastImageSize(400, 250);
        // The line and scatter legends are off by default.
        dynamic_cast<CLineOptions&>(engine.Lookup(kGraphLine)->Options()).Options |= kLineLegend;
        dynamic_cast<CScatterOptions&>(engine.Lookup(kGraphScatter)->Options()).Options |= kScatterLegend;
    }
    void TearDown() override { Mirrors() = SettingsMirrors{}; }

    void Load(const char* cells)
    {
        m_table = std::make_unique<CDataTable>();
        ASSERT_EQ(m_table->PasteFromText(Utf8ToUtf16(cells)), kPasteOk);
        engine.BroadcastData(m_table.get());
    }
    Bitmap Draw(int type) { return RenderGraphImage(engine, type, 400, 250, kWhite); }
    template <class TPainter>
    const TPainter& Painter(int type)
    {
        return dynamic_cast<const TPainter&>(engine.Lookup(type)->Painter());
    }
    // Black pixels in the columns x0 .. x1 - 1 of the rows y0 .. y1 - 1.
    static int BlackIn(const Bitmap& bmp, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += bmp.At(x, y) == kBlack;
        return n;
    }

    CMemoryProfileStore store;
    CPlotEngine engine{store};
    std::unique_ptr<CDataTable> m_table;
};

// The legend is as wide as its text offset plus the widest name, its names start where the
// numbers stand in a numbered legend, and the plot gives up the width.
TEST_F(LegendNamesTest, TheLegendWidensToTheLongestSeriesName)
{
    Load(kBusiness);
    ASSERT_EQ(engine.Headings(), (TableHeadings{true, true}));
    const int wide = kSwatchLegendTextOffset + std::max({TextWidth("North"), TextWidth("South"), TextWidth("East")});
    ASSERT_GT(wide, kLegendWidth);
    const Bitmap bmp = Draw(kGraphColumn);
    const VerticalAxisLayout& lo = Painter<CColumnPainter>(kGraphColumn).Layout();
    EXPECT_EQ(lo.rcLegend.Width(), wide);
    // Ink of the first name right of its swatch, none beyond the legend's right edge there.
    const int x = lo.rcLegend.left + kSwatchLegendTextOffset;
    EXPECT_GT(BlackIn(bmp, x, lo.rcLegend.top - 2, x + TextWidth("North"), lo.rcLegend.top + 10), 0);
    EXPECT_EQ(BlackIn(bmp, lo.rcLegend.right, lo.rcLegend.top - 2, 400 - 6, lo.rcLegend.top + 10), 0);

    // The same numbers without headings: the numbered legend, the plot wider by as much.
    const int numberedRight = [&] {
        Load("120\t95\t60\r\n135\t0\t72\r\n150\t110\t0\r\n128\t102\t81\r\n");
        Draw(kGraphColumn);
        return Painter<CColumnPainter>(kGraphColumn).Layout().rcPlot.right;
    }();
    Load(kBusiness);
    Draw(kGraphColumn);
    EXPECT_EQ(Painter<CColumnPainter>(kGraphColumn).Layout().rcPlot.right, numberedRight - (wide - kLegendWidth));
}

// Which names each type's legend takes: the series' for column, bar, line and scatter (the X
// line's heading names nothing), the slices' (categories) for the pie; with the series along
// the other direction, those names instead.
TEST_F(LegendNamesTest, EachTypeNamesWhatItsLegendLists)
{
    const char* table = "\tAlpha\tBravo\r\nCharlie\t1\t2\r\nDelta\t3\t4\r\nEchoEchoEcho\t5\t6\r\n";
    Load(table);
    struct Case {
        const char* what;
        int type;
        std::string widest;
    };
    const std::vector<Case> cases = {
        {"column: series in columns", kGraphColumn, "Bravo"},
        {"bar", kGraphBar, "Bravo"},
        {"line", kGraphLine, "Bravo"},
        {"scatter: only the Y column is a series", kGraphScatter, "Bravo"},
        {"pie: its slices are the first column's rows", kGraphPie, "EchoEchoEcho"},
    };
    auto legendOf = [&](int type) -> Rect {
        Draw(type);
        switch (type) {
        case kGraphColumn: return Painter<CColumnPainter>(type).Layout().rcLegend;
        case kGraphBar: return Painter<CBarPainter>(type).Layout().rcLegend;
        case kGraphLine: return Painter<CLinePainter>(type).Layout().rcLegend;
        case kGraphScatter: return Painter<CScatterPainter>(type).Layout().rcLegend;
        default: return Painter<CPiePainter>(type).Layout().rcLegend;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int offset =
            (c.type == kGraphLine || c.type == kGraphScatter) ? kMarkerLegendTextOffset : kSwatchLegendTextOffset;
        EXPECT_EQ(legendOf(c.type).Width(), std::max(kLegendWidth, offset + TextWidth(c.widest)));
    }
}

// Tables that name nothing the legend lists, and headings under LabelRule::Off, keep the
// numbered legend.
TEST_F(LegendNamesTest, WithoutNamesTheLegendIsNumbered)
{
    auto legendWidth = [&](int type) -> int {
        Draw(type);
        switch (type) {
        case kGraphColumn: return Painter<CColumnPainter>(type).Layout().rcLegend.Width();
        case kGraphBar: return Painter<CBarPainter>(type).Layout().rcLegend.Width();
        case kGraphLine: return Painter<CLinePainter>(type).Layout().rcLegend.Width();
        case kGraphScatter: return Painter<CScatterPainter>(type).Layout().rcLegend.Width();
        default: return Painter<CPiePainter>(type).Layout().rcLegend.Width();
        }
    };
    // A name column names the categories, which only the pie's legend lists.
    Load("January\t1\t2\r\nFebruary\t3\t4\r\n");
    for (const int type : {kGraphColumn, kGraphBar, kGraphLine, kGraphScatter})
        EXPECT_EQ(legendWidth(type), kLegendWidth) << type;
    EXPECT_GT(legendWidth(kGraphPie), kLegendWidth);

    engine.SetLabelRule(LabelRule::Off);
    Load("\tAlphabet\tBravissimo\r\nJanuary\t1\t2\r\nFebruary\t3\t4\r\n");
    for (const int type : {kGraphColumn, kGraphBar, kGraphLine, kGraphPie, kGraphScatter})
        EXPECT_EQ(legendWidth(type), kLegendWidth) << type;
}

}   // namespace

// What the plot engine hands its graph objects: the block inside a table's headings, with the
// block's names, or the whole table under LabelRule::Off; and that every type draws from it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/GraphFonts.h"
#include "engine/GraphType.h"
#include "engine/SettingsMirrors.h"
#include "graphs/Graph.h"
#include "graphs/GraphImage.h"
#include "graphs/PlotEngine.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/LineOptions.h"
#include "settings/PieOptions.h"
#include "settings/ProfileStore.h"
#include "settings/ScatterOptions.h"

namespace {

class DataBlockTest : public testing::Test {
protected:
    void SetUp() override
    {
        Mirrors() = SettingsMirrors{};
        engine.BroadcastImageSize(240, 120);
    }
    void TearDown() override { Mirrors() = SettingsMirrors{}; }

    static std::unique_ptr<CDataTable> Table(const char* cells)
    {
        auto table = std::make_unique<CDataTable>();
        EXPECT_EQ(table->PasteFromText(Utf8ToUtf16(cells)), kPasteOk);
        return table;
    }
    std::pair<int, int> Shape(int type) const
    {
        const CDataTable* data = engine.Lookup(type)->Data();
        return {data ? data->GetColumnCount() : -1, data ? data->GetRowCount() : -1};
    }
    Bitmap Draw(int type) { return RenderGraphImage(engine, type, 260, 130, kWhite); }

    CMemoryProfileStore store;
    CPlotEngine engine{store};
};

TEST_F(DataBlockTest, EachTypeGetsTheCellsInsideTheHeadings)
{
    const struct {
        const char* what;
        const char* cells;
        TableHeadings headings;
        std::pair<int, int> block, blockWithNames;
    } cases[] = {
        {"numbers alone: the table itself", "1\t2\r\n3\t4", {}, {2, 2}, {2, 2}},
        {"a heading row", "a\tb\r\n3\t4\r\n5\t6", {true, false}, {2, 2}, {2, 2}},
        {"a name column", "a\t2\r\nb\t4", {false, true}, {1, 2}, {2, 2}},
        {"both", "\tx\ty\r\na\t2\t3\r\nb\t4\t5", {true, true}, {2, 2}, {3, 2}},
        {"a heading row and nothing below", "a\tb\r\n", {true, false}, {2, 1}, {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = Table(c.cells);
        engine.BroadcastData(table.get());
        EXPECT_EQ(engine.Headings(), c.headings);
        for (const int type : {kGraphColumn, kGraphBar, kGraphLine, kGraphPie, kGraphScatter})
            EXPECT_EQ(Shape(type), c.block) << type;
        for (const int type : {kGraphDescBar, kGraphStock})
            EXPECT_EQ(Shape(type), c.blockWithNames) << type;
        if (c.headings == TableHeadings{}) {
            EXPECT_EQ(engine.Lookup(kGraphColumn)->Data(), table.get());
        }
    }
    engine.BroadcastData(nullptr);
    EXPECT_EQ(Shape(kGraphColumn), std::pair(-1, -1));
}

TEST_F(DataBlockTest, LabelsOffHandsOutTheWholeTable)
{
    const auto table = Table("\tx\ty\r\na\t2\t3\r\nb\t4\t5");
    engine.SetLabelRule(LabelRule::Off);
    engine.BroadcastData(table.get());
    EXPECT_EQ(engine.Headings(), TableHeadings{});
    for (int type = 1; type <= kGraphTypeCount; ++type)
        EXPECT_EQ(engine.Lookup(type)->Data(), table.get()) << type;
}

// The graphs keep drawing what they were given, names and all, when the table is emptied
// behind the engine's back, as the view's erase does.
TEST_F(DataBlockTest, TheBlocksOutliveTheTable)
{
    TheGraphFonts();
    auto table = Table("Region\tJan\tFeb\r\nNorth\t10\t20\r\nSouth\t30\t40");
    const auto numbers = Table("10\t20\r\n30\t40");
    engine.BroadcastData(numbers.get());
    const Bitmap plain = Draw(kGraphColumn);
    engine.BroadcastData(table.get());
    // The column graph names its series in the legend and its categories (North, South) where
    // 1 and 2 stood.
    const Bitmap column = Draw(kGraphColumn), scatter = Draw(kGraphScatter);
    EXPECT_NE(column, plain);
    table->Clear();
    table.reset();
    EXPECT_EQ(Draw(kGraphColumn), column);
    EXPECT_EQ(Draw(kGraphScatter), scatter);
}

// With no data under the heading row, each type draws what it draws for a row of empty cells
// (the legends, which would name the series, left out).
TEST_F(DataBlockTest, AHeadingRowAloneDrawsAsEmptyCells)
{
    TheGraphFonts();
    for (int type = 1; type <= kGraphTypeCount; ++type) {
        CGraphOptions& options = engine.Lookup(type)->Options();
        if (auto* columnBar = dynamic_cast<CColumnBarOptions*>(&options))
            columnBar->Options &= ~uint32_t(kColumnLegend);   // the bar graph's bit too
        else if (auto* lineScatter = dynamic_cast<CLineScatterOptions*>(&options))
            lineScatter->Options &= ~uint32_t(kLineLegend);   // the scatter's bit too
        else if (auto* pie = dynamic_cast<CPieOptions*>(&options))
            pie->Options &= ~uint32_t(kPieLegend);
    }
    const auto empties = Table("\t");
    const auto headings = Table("Jan\tFeb\r\n\t");
    for (int type = 1; type <= kGraphTypeCount; ++type) {
        SCOPED_TRACE(type);
        engine.BroadcastData(empties.get());
        const Bitmap expected = Draw(type);
        engine.BroadcastData(headings.get());
        ASSERT_EQ(engine.Headings(), (TableHeadings{true, false}));
        EXPECT_EQ(Draw(type), expected);
    }
}

}   // namespace

// An engine made for one type (the renderer's) has that type's object alone, which gets its
// block and draws as the full engine's does; the other types look up as none.
TEST_F(DataBlockTest, AnEngineOfOneTypeDrawsItAsTheFullEngineDoes)
{
    const auto table = Table("\tx\ty\r\na\t2\t3\r\nb\t4\t5");
    for (const int type : {kGraphColumn, kGraphDescBar, kGraphPie, kGraphStock}) {
        SCOPED_TRACE(type);
        CMemoryProfileStore ownStore;
        CPlotEngine one(ownStore, type);
        one.BroadcastImageSize(240, 120);
        one.BroadcastData(table.get());
        engine.BroadcastData(table.get());
        for (int other = kGraphColumn; other <= kGraphStock; ++other)
            EXPECT_EQ(one.Lookup(other) != nullptr, other == type) << other;
        EXPECT_TRUE(RenderGraphImage(one, type, 260, 130, kWhite).pixels == Draw(type).pixels);
    }
    CPlotEngine none(store, 0);
    EXPECT_NE(none.Lookup(kGraphStock), nullptr);   // not a type: every type made
}

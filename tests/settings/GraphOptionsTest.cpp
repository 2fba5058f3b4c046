#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RecordingStore.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/DescBarOptions.h"
#include "settings/LineOptions.h"
#include "settings/PieOptions.h"
#include "settings/ScatterOptions.h"
#include "settings/StockOptions.h"

TEST(GraphOptions, DefaultsFromAnEmptyStore)
{
    CMemoryProfileStore store;
    CColumnOptions column(store);
    CBarOptions bar(store);
    CDescBarOptions descBar(store);
    CPieOptions pie(store);
    CScatterOptions scatter(store);
    CLineOptions line(store);
    CStockOptions stock(store);
    EXPECT_EQ(store.Size(), 0u);

    EXPECT_EQ(column.Options, 0x5Fu);
    EXPECT_EQ(column.Label, 0);
    EXPECT_EQ(bar.Options, 0x5Cu);
    EXPECT_EQ(bar.Label, 0);
    EXPECT_EQ(descBar.Options, 0x457u);
    EXPECT_EQ(pie.Options, 0x193u);
    EXPECT_EQ(pie.Labels, 0);
    EXPECT_EQ(pie.SubTitle, "<Sub Title>");
    EXPECT_EQ(scatter.Options, 0x687u);
    EXPECT_EQ(scatter.Marker, 5);
    EXPECT_EQ(line.Options, 0x687u);
    EXPECT_EQ(line.Marker, 5);
    EXPECT_EQ(stock.Options, 0x0Fu);
    EXPECT_EQ(CGraphOptions::Title(), "<Graph Title>");
    EXPECT_EQ(CGraphOptions::XaxisLabel(), "<X axis label>");
    EXPECT_EQ(CGraphOptions::YaxisLabel(), "<Y axis label>");

    // The named bits spell the defaults.
    EXPECT_EQ(column.Options, kColumnXGrid | kColumnYGrid | kColumnBorder | kColumnLegend | kColumnAutoRange
                                  | kColumnSeriesInColumns);
    EXPECT_EQ(pie.Options, kPieBorder | kPieLegend | kPieCircular | kPieSeriesInColumns | kPieNoFill);
    EXPECT_EQ(stock.Options, kStockXGrid | kStockYGrid | kStockBorder | kStockHighLowClose);
}

TEST(GraphOptions, LoadAndSaveOrder)
{
    using Make = std::function<std::unique_ptr<CGraphOptions>(IProfileStore&)>;
    struct Case {
        Make make;
        std::vector<std::string> reads;    // after the three shared titles
        std::vector<std::string> writes;
    } cases[] = {
        {[](IProfileStore& s) { return std::make_unique<CColumnOptions>(s); },
         {"R Column/Options", "R Column/Label"}, {"W Column/Options", "W Column/Label"}},
        {[](IProfileStore& s) { return std::make_unique<CBarOptions>(s); },
         {"R Bar/Options", "R Bar/Label"}, {"W Bar/Options", "W Bar/Label"}},
        {[](IProfileStore& s) { return std::make_unique<CDescBarOptions>(s); },
         {"R DescriptiveBar/Options"}, {"W DescriptiveBar/Options"}},
        {[](IProfileStore& s) { return std::make_unique<CPieOptions>(s); },
         {"R Pie/Options", "R Pie/SubTitle", "R Pie/Labels"}, {"W Pie/Options", "W Pie/SubTitle", "W Pie/Labels"}},
        {[](IProfileStore& s) { return std::make_unique<CScatterOptions>(s); },
         {"R Scatter/Options", "R Scatter/Marker"}, {"W Scatter/Options", "W Scatter/Marker"}},
        {[](IProfileStore& s) { return std::make_unique<CLineOptions>(s); },
         {"R Line/Options", "R Line/Marker"}, {"W Line/Options", "W Line/Marker"}},
        {[](IProfileStore& s) { return std::make_unique<CStockOptions>(s); },
         {"R Stock/Options"}, {"W Stock/Options"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reads.front());
        CRecordingStore store;
        std::unique_ptr<CGraphOptions> record = c.make(store);
        std::vector<std::string> reads = {"R Preferences/Title", "R Preferences/XaxisLabel", "R Preferences/YaxisLabel"};
        reads.insert(reads.end(), c.reads.begin(), c.reads.end());
        EXPECT_EQ(store.log, reads);
        store.log.clear();
        record.reset();
        EXPECT_EQ(store.log, c.writes);
    }
}

TEST(GraphOptions, ValuesSurviveARestartButRangesDoNot)
{
    CMemoryProfileStore store;
    {
        CColumnOptions column(store);
        column.Options &= ~uint32_t(kColumnAutoRange);
        column.RangeMin = -5.0;
        column.RangeMax = 5.0;
        column.Label = kColumnLabelCategory;
        CScatterOptions scatter(store);
        scatter.Marker = 9;
        scatter.XMin = 1.0;
        scatter.YMax = 2.0;
        CPieOptions pie(store);
        pie.SubTitle = "";
        pie.Labels = kPieLabelName;
    }
    CColumnOptions column(store);
    EXPECT_EQ(column.Options, 0x4Fu);
    EXPECT_EQ(column.Label, 1);
    EXPECT_EQ(column.RangeMin, 0.0);
    EXPECT_EQ(column.RangeMax, 0.0);
    CScatterOptions scatter(store);
    EXPECT_EQ(scatter.Marker, 9);
    EXPECT_EQ(scatter.XMin, 0.0);
    EXPECT_EQ(scatter.YMax, 0.0);
    CPieOptions pie(store);
    EXPECT_EQ(pie.SubTitle, "");
    EXPECT_EQ(pie.Labels, 2);
}

TEST(GraphOptions, SharedTitlesAreWrittenAtOnce)
{
    CMemoryProfileStore store;
    store.WriteString("Preferences", "XaxisLabel", "Quarter");
    CColumnOptions column(store);
    CPieOptions pie(store);
    EXPECT_EQ(CGraphOptions::XaxisLabel(), "Quarter");

    pie.SetTitle("Sales 2026");
    EXPECT_EQ(store.GetString("Preferences", "Title", ""), "Sales 2026");
    EXPECT_EQ(column.GetTitle(), "Sales 2026");
    EXPECT_EQ(CGraphOptions::XaxisLabel(), "Quarter");
    column.SetYaxisLabel("");   // empty: no label
    EXPECT_EQ(store.GetString("Preferences", "YaxisLabel", "?"), "");
    EXPECT_EQ(pie.GetYaxisLabel(), "");
}

TEST(GraphOptions, StoredValuesAreTakenAsTheyAre)
{
    CMemoryProfileStore store;
    store.WriteString("Column", "Options", "lots");   // text: the default
    store.WriteInt("Bar", "Options", -1);               // every bit
    store.WriteInt("Line", "Marker", 6);
    store.WriteInt("Pie", "Labels", 7);
    CColumnOptions column(store);
    CBarOptions bar(store);
    CLineOptions line(store);
    CPieOptions pie(store);
    EXPECT_EQ(column.Options, 0x5Fu);
    EXPECT_EQ(bar.Options, 0xFFFFFFFFu);
    EXPECT_EQ(line.Marker, 6);
    EXPECT_EQ(pie.Labels, 7);
}

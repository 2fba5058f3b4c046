/*
 * Checks the per-graph option classes against a profile store. The tests cover their defaults from
 * an empty store, the order of keys read at construction and written at destruction, which values
 * persist, how shared titles are written, and how out-of-range stored values are brought into
 * range. Each options object reads its section when it is constructed and writes it back when it
 * is destroyed, so the tests scope objects to keep the two steps apart. The three titles live in
 * the Preferences section, are shared by every graph type and are written as soon as they are set.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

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
    // Constructing from an empty store writes nothing, so while the objects live the defaults
    // exist only in memory.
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
    EXPECT_EQ(column.Options,
              kColumnXGrid | kColumnYGrid | kColumnBorder | kColumnLegend | kColumnAutoRange | kColumnSeriesInColumns);
    // These must equal the hex defaults above, so the named bits and the numeric defaults cannot
    // drift apart.
    EXPECT_EQ(pie.Options, kPieBorder | kPieLegend | kPieCircular | kPieSeriesInColumns | kPieNoFill);
    EXPECT_EQ(stock.Options, kStockXGrid | kStockYGrid | kStockBorder | kStockHighLowClose);
}

TEST(GraphOptions, LoadAndSaveOrder)
{
    using Make = std::function<std::unique_ptr<CGraphOptions>(IProfileStore&)>;
    struct Case {
        Make make;
        std::vector<std::string> reads;   // after the three shared titles
        std::vector<std::string> writes;
    } cases[] = {
        {[](IProfileStore& s) { return std::make_unique<CColumnOptions>(s); },
         {"R Column/Options", "R Column/Label"},
         {"W Column/Options", "W Column/Label"}},
        {[](IProfileStore& s) { return std::make_unique<CBarOptions>(s); },
         {"R Bar/Options", "R Bar/Label"},
         {"W Bar/Options", "W Bar/Label"}},
        {[](IProfileStore& s) { return std::make_unique<CDescBarOptions>(s); },
         {"R DescriptiveBar/Options"},
         {"W DescriptiveBar/Options"}},
        {[](IProfileStore& s) { return std::make_unique<CPieOptions>(s); },
         {"R Pie/Options", "R Pie/SubTitle", "R Pie/Labels"},
         {"W Pie/Options", "W Pie/SubTitle", "W Pie/Labels"}},
        {[](IProfileStore& s) { return std::make_unique<CScatterOptions>(s); },
         {"R Scatter/Options", "R Scatter/Marker"},
         {"W Scatter/Options", "W Scatter/Marker"}},
        {[](IProfileStore& s) { return std::make_unique<CLineOptions>(s); },
         {"R Line/Options", "R Line/Marker"},
         {"W Line/Options", "W Line/Marker"}},
        {[](IProfileStore& s) { return std::make_unique<CStockOptions>(s); }, {"R Stock/Options"}, {"W Stock/Options"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reads.front());
        // The recording store logs each access as R or W with section/name. Every constructor
        // first reads the three shared Preferences titles, then its own keys in order.
        CRecordingStore store;
        std::unique_ptr<CGraphOptions> record = c.make(store);
        std::vector<std::string> reads = {"R Preferences/Title", "R Preferences/XaxisLabel",
                                          "R Preferences/YaxisLabel"};
        reads.insert(reads.end(), c.reads.begin(), c.reads.end());
        EXPECT_EQ(store.log, reads);
        // Clearing the log and then resetting the pointer isolates the destructor's writes. These
        // cover only the type's own keys, not the titles.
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
        // Clearing the auto-range bit turns the default 0x5F into 0x4F, and that value must come
        // back once the objects are rebuilt from the same store.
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
    // The ranges come back as 0.0 although -5 and 5 were set, so they are not kept in the store.
    EXPECT_EQ(column.RangeMin, 0.0);
    EXPECT_EQ(column.RangeMax, 0.0);
    CScatterOptions scatter(store);
    EXPECT_EQ(scatter.Marker, 9);
    EXPECT_EQ(scatter.XMin, 0.0);
    EXPECT_EQ(scatter.YMax, 0.0);
    CPieOptions pie(store);
    // An empty subtitle survives instead of being replaced by the default text.
    EXPECT_EQ(pie.SubTitle, "");
    EXPECT_EQ(pie.Labels, 2);
}

TEST(GraphOptions, SharedTitlesAreWrittenAtOnce)
{
    CMemoryProfileStore store;
    // A value stored before any options object exists is picked up at construction and returned by
    // the static accessor.
    store.WriteString("Preferences", "XaxisLabel", "Quarter");
    CColumnOptions column(store);
    CPieOptions pie(store);
    EXPECT_EQ(CGraphOptions::XaxisLabel(), "Quarter");

    // Setting a title through one object writes the store at once, and another object sees it, so
    // titles are not copied per object.
    pie.SetTitle("Sales 2026");
    EXPECT_EQ(store.GetString("Preferences", "Title", ""), "Sales 2026");
    EXPECT_EQ(column.GetTitle(), "Sales 2026");
    EXPECT_EQ(CGraphOptions::XaxisLabel(), "Quarter");
    // An empty label is stored as empty and not replaced by a default. The store read uses ? so a
    // missing key would show.
    column.SetYaxisLabel("");   // empty: no label
    EXPECT_EQ(store.GetString("Preferences", "YaxisLabel", "?"), "");
    EXPECT_EQ(pie.GetYaxisLabel(), "");
}

// A stored value is read as the dialog shows it and the drawing uses it, and written back so.
TEST(GraphOptions, StoredValuesAreReadIntoTheirRange)
{
    // Worked examples: 1120 is 0x460, which holds both series bits 0x40 and 0x20; the load keeps
    // 0x40 and drops 0x20, giving 0x440. 127 is 0x7F, with several stock subtypes set, and it
    // loads as 0x0F.
    const struct {
        const char* what;
        const char* section;
        const char* name;
        const char* stored;
        int loaded;
    } kCases[] = {
        {"text: the default", "Column", "Options", "lots", 0x5F},
        {"every bit: the known ones, series in columns", "Bar", "Options", "-1", 0x37F - 0x20},
        {"neither series bit: rows", "Column", "Options", "0", 0x20},
        {"both series bits: columns", "DescriptiveBar", "Options", "1120", 0x440},
        {"a valid word stays", "Column", "Options", "863", 0x35F},
        {"scatter, every bit", "Scatter", "Options", "-1", 0x7FF - 0x100},
        {"pie, neither series bit", "Pie", "Options", "275", 0x153},
        {"stock, several subtypes: the first", "Stock", "Options", "127", 0x0F},
        {"stock, no subtype: High-Low-Close", "Stock", "Options", "4103", 0x0F},
        {"stock, one subtype stays", "Stock", "Options", "67", 0x43},
        {"a label kind but 1 shows values", "Bar", "Label", "5", 0},
        {"marker 6 is the 5-pixel marker", "Line", "Marker", "6", 5},
        {"marker 9 stays", "Scatter", "Marker", "9", 9},
        {"pie label kind 7 shows names", "Pie", "Labels", "7", 2},
        {"pie label kind -1 shows names", "Pie", "Labels", "-1", 2},
        {"pie value labels stay", "Pie", "Labels", "1", 1},
    };
    // Each case starts from a fresh store holding one string and builds every options type, so
    // only the matching type reads it. The test then compares the loaded value.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CMemoryProfileStore store;
        store.WriteString(c.section, c.name, c.stored);
        {
            CColumnOptions column(store);
            CBarOptions bar(store);
            CDescBarOptions descBar(store);
            CPieOptions pie(store);
            CScatterOptions scatter(store);
            CLineOptions line(store);
            CStockOptions stock(store);
            const std::map<std::pair<std::string, std::string>, int> loaded = {
                {{"Column", "Options"}, int(column.Options)},
                {{"Bar", "Options"}, int(bar.Options)},
                {{"Bar", "Label"}, bar.Label},
                {{"DescriptiveBar", "Options"}, int(descBar.Options)},
                {{"Pie", "Options"}, int(pie.Options)},
                {{"Pie", "Labels"}, pie.Labels},
                {{"Scatter", "Options"}, int(scatter.Options)},
                {{"Scatter", "Marker"}, scatter.Marker},
                {{"Line", "Marker"}, line.Marker},
                {{"Stock", "Options"}, int(stock.Options)},
            };
            EXPECT_EQ(loaded.at({c.section, c.name}), c.loaded);
        }
        // After the objects are destroyed, the store holds the corrected value as an integer. For
        // example, -1 under Bar/Options is rewritten as 0x35F.
        EXPECT_EQ(store.GetInt(c.section, c.name, -12345), c.loaded);   // written back when destroyed
    }
}

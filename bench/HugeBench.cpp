// Render time of every graph type for a huge table at the default graph size: 1,000,000 rows
// of 6 columns (target: under 30 ms each), drawn with each type's stored default options and
// with the variants that change how much there is to draw. Then 10,000,000 rows with and
// without a heading row: detecting it, handing out the blocks, and drawing from the block
// (target: within 10 % of the same numbers without the heading row).
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "data/TableHeadings.h"
#include "engine/Canvas.h"
#include "engine/GraphFonts.h"
#include "engine/GraphType.h"
#include "engine/SettingsMirrors.h"
#include "graphs/PlotEngine.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/DescBarOptions.h"
#include "settings/LineOptions.h"
#include "settings/PieOptions.h"
#include "settings/ProfileStore.h"
#include "settings/ScatterOptions.h"
#include "settings/StockOptions.h"

namespace {

// rows x columns of random walks around 100 with two decimals, as measured series look; with
// spread, every step is drawn from a wider range so that neighbouring cells differ more.
std::u16string MakeWalks(int rows, int columns, unsigned seed, double spread = 1.0)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> step(0.0, spread);
    std::vector<double> level(size_t(columns), 100.0);
    std::string text;
    text.reserve(size_t(rows) * size_t(columns) * 8);
    char cell[32];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            level[size_t(c)] += step(rng);
            std::snprintf(cell, sizeof cell, "%.2f", level[size_t(c)]);
            text += cell;
            text += c + 1 < columns ? "\t" : "\r\n";
        }
    }
    return Utf8ToUtf16(text);
}

// The million-row table, made once for all benchmarks.
const CDataTable& HugeTable()
{
    static CDataTable table;
    if (!table.IsValid())
        table.PasteFromText(MakeWalks(1'000'000, 6, 5));
    return table;
}

// Options are a flag word, the same field in every record; the stock and the pie read none of
// the range fields set here.
void SetOptions(CGraph& graph, uint32_t options)
{
    switch (graph.GraphType()) {
    case kGraphColumn: static_cast<CColumnOptions&>(graph.Options()).Options = options; break;
    case kGraphBar: static_cast<CBarOptions&>(graph.Options()).Options = options; break;
    case kGraphDescBar: static_cast<CDescBarOptions&>(graph.Options()).Options = options; break;
    case kGraphPie: static_cast<CPieOptions&>(graph.Options()).Options = options; break;
    case kGraphScatter: static_cast<CScatterOptions&>(graph.Options()).Options = options; break;
    case kGraphLine: static_cast<CLineOptions&>(graph.Options()).Options = options; break;
    case kGraphStock: static_cast<CStockOptions&>(graph.Options()).Options = options; break;
    default: break;
    }
}

void RenderHuge(benchmark::State& state, int type, uint32_t options, int fillType = 1)
{
    const CDataTable& table = HugeTable();
    CMemoryProfileStore store;
    CPlotEngine engine(store);
    CGraph& graph = *engine.Lookup(type);
    SetOptions(graph, options);
    Mirrors() = SettingsMirrors{};
    Mirrors().fillType = fillType;
    graph.SetData(&table);
    graph.SetImageSize(480, 180);
    Canvas canvas(480, 180);
    const Rect target{0, 0, 480, 180};
    TheGraphFonts();
    graph.Attach(&target, &canvas);
    for (auto _ : state) {
        graph.Render();
        benchmark::DoNotOptimize(canvas.GetBitmap());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * table.GetCellCount());
}

#define HUGE_BENCH(name, type, options, ...)                                                                           \
    void BM_Huge##name(benchmark::State& state) { RenderHuge(state, type, options, ##__VA_ARGS__); }                   \
    BENCHMARK(BM_Huge##name)->Unit(benchmark::kMillisecond)

HUGE_BENCH(Column, kGraphColumn, CColumnOptions::kDefaultOptions);
HUGE_BENCH(ColumnStacked, kGraphColumn, CColumnOptions::kDefaultOptions | kColumnStacked);
HUGE_BENCH(ColumnSeriesInRows, kGraphColumn, CColumnOptions::kDefaultOptions & ~kColumnSeriesInColumns);
HUGE_BENCH(Bar, kGraphBar, CBarOptions::kDefaultOptions);
HUGE_BENCH(BarStacked, kGraphBar, CBarOptions::kDefaultOptions | kBarStacked);
HUGE_BENCH(Line, kGraphLine, CLineOptions::kDefaultOptions);
HUGE_BENCH(LineNoMarkers, kGraphLine, CLineOptions::kDefaultOptions & ~kLineMarkers);
HUGE_BENCH(DescBar, kGraphDescBar, CDescBarOptions::kDefaultOptions);
HUGE_BENCH(Stock, kGraphStock, CStockOptions::kDefaultOptions);
HUGE_BENCH(StockVolumeOpen, kGraphStock,
           (CStockOptions::kDefaultOptions & ~kStockSubtypeMask) | kStockVolumeOpenHighLowClose);
HUGE_BENCH(Scatter, kGraphScatter, CScatterOptions::kDefaultOptions);
HUGE_BENCH(Pie, kGraphPie, CPieOptions::kDefaultOptions);
HUGE_BENCH(PieFilled, kGraphPie, CPieOptions::kDefaultOptions & ~kPieNoFill);

// 10,000,000 rows of 3 columns, with a heading row (/1) or without (/0): the heading row's
// block is an offset into the table's numbers, so both draw at the same speed.
const CDataTable& TenMillionRows(bool headingRow)
{
    static CDataTable tables[2];
    CDataTable& table = tables[headingRow ? 1 : 0];
    if (!table.IsValid())
        table.PasteFromOwnedText((headingRow ? std::u16string(u"North\tSouth\tEast\r\n") : std::u16string()) +
                                 MakeWalks(10'000'000, 3, 7));
    return table;
}

void BM_Huge10MDetectHeadings(benchmark::State& state)
{
    const CDataTable& table = TenMillionRows(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(DetectHeadings(table));
}
BENCHMARK(BM_Huge10MDetectHeadings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the view does once per paste: detect, make the blocks, hand them out.
void BM_Huge10MBroadcast(benchmark::State& state)
{
    const CDataTable& table = TenMillionRows(state.range(0) != 0);
    CMemoryProfileStore store;
    CPlotEngine engine(store);
    for (auto _ : state)
        engine.BroadcastData(&table);
}
BENCHMARK(BM_Huge10MBroadcast)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RenderTenMillion(benchmark::State& state, int type)
{
    const CDataTable& table = TenMillionRows(state.range(0) != 0);
    CMemoryProfileStore store;
    CPlotEngine engine(store);
    Mirrors() = SettingsMirrors{};
    engine.BroadcastData(&table);
    engine.BroadcastImageSize(480, 180);
    CGraph& graph = *engine.Lookup(type);
    Canvas canvas(480, 180);
    const Rect target{0, 0, 480, 180};
    TheGraphFonts();
    graph.Attach(&target, &canvas);
    for (auto _ : state) {
        graph.Render();
        benchmark::DoNotOptimize(canvas.GetBitmap());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * table.GetCellCount());
}

void BM_Huge10MColumn(benchmark::State& state) { RenderTenMillion(state, kGraphColumn); }
BENCHMARK(BM_Huge10MColumn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
void BM_Huge10MLine(benchmark::State& state) { RenderTenMillion(state, kGraphLine); }
BENCHMARK(BM_Huge10MLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
void BM_Huge10MScatter(benchmark::State& state) { RenderTenMillion(state, kGraphScatter); }
BENCHMARK(BM_Huge10MScatter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}   // namespace

// Import speed and column render time at the default graph size.
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/GraphFonts.h"
#include "engine/RenderFrame.h"
#include "graphs/PlotEngine.h"
#include "settings/ProfileStore.h"

namespace {

// Rows of numeric cells as a spreadsheet copies them: TAB between cells, CR LF between rows.
std::u16string MakeCells(int rows, int columns, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cents(0, 999999);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int v = cents(rng);
            text += std::to_string(v / 100) + "." + std::to_string(10 + v % 90);
            text += c + 1 < columns ? "\t" : "";
        }
        if (r + 1 < rows)
            text += "\r\n";
    }
    return Utf8ToUtf16(text);
}

// Argument 1: numbers as shown (deciding the table's decimal mark first), 0: the old rule.
void BM_Import1MB(benchmark::State& state)
{
    std::u16string text = MakeCells(40000, 5, 1);   // about 1.4 MB of cells, cut to 1 MB
    text.resize(1'000'000);
    // The view keeps one table for its whole life and pastes into it again and again.
    CDataTable table;
    table.SetNumberRule({.asShown = state.range(0) != 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(table.PasteFromText(text));
    // The text is ASCII, so its UTF-16 length is also its size as UTF-8, what a user pastes.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Import1MB)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A first paste also pays for fresh memory from the kernel.
void BM_Import1MBFreshTable(benchmark::State& state)
{
    std::u16string text = MakeCells(40000, 5, 1);
    text.resize(1'000'000);
    for (auto _ : state) {
        CDataTable table;
        benchmark::DoNotOptimize(table.PasteFromText(text));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Import1MBFreshTable)->Unit(benchmark::kMillisecond);

void BM_ColumnRender(benchmark::State& state)
{
    const int rows = int(state.range(0)), columns = int(state.range(1));
    CDataTable table;
    table.PasteFromText(MakeCells(rows, columns, 2));
    CMemoryProfileStore store;
    CPlotEngine engine(store);
    engine.BroadcastImageSize(480, 180);
    engine.BroadcastData(&table);
    CGraph* graph = engine.Lookup(kGraphColumn);
    Canvas canvas(480, 180);
    const Rect target{0, 0, 480, 180};
    TheGraphFonts();
    for (auto _ : state) {
        graph->Attach(&target, &canvas);
        graph->Render();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColumnRender)->Args({10, 3})->Args({1000, 5})->Unit(benchmark::kMicrosecond);

}   // namespace

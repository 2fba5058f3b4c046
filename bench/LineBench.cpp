// Line graph render time for a large table at the default graph size.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/GraphType.h"
#include "graphs/PlotEngine.h"
#include "settings/LineOptions.h"
#include "settings/ProfileStore.h"

namespace {

// rows x columns of random walks, so neighbouring points of a series stay close as real
// series do, and every segment is a few pixels long.
std::u16string MakeWalks(int rows, int columns, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> step(0.0, 1.0);
    std::vector<double> level(size_t(columns), 100.0);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            level[size_t(c)] += step(rng);
            text += std::to_string(level[size_t(c)]);
            text += c + 1 < columns ? "\t" : "";
        }
        text += "\r\n";
    }
    return Utf8ToUtf16(text);
}

// 1,000 categories (rows) of 100 series (columns): 100,000 points, 99,900 segments.
void RenderLine(benchmark::State& state, unsigned options, double yMin = 0, double yMax = 0)
{
    CDataTable table;
    table.PasteFromText(MakeWalks(1000, 100, 7));
    CMemoryProfileStore store;
    CPlotEngine engine(store);
    CGraph& graph = *engine.Lookup(kGraphLine);
    auto& opt = static_cast<CLineOptions&>(graph.Options());
    opt.Options = options;
    opt.YMin = yMin;
    opt.YMax = yMax;
    graph.SetData(&table);
    graph.SetImageSize(480, 180);
    Canvas canvas(480, 180);
    const Rect target{0, 0, 480, 180};
    graph.Attach(&target, &canvas);
    for (auto _ : state) {
        graph.Render();
        benchmark::DoNotOptimize(canvas.GetBitmap());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 100'000);
}

void BM_Line1000x100Markers(benchmark::State& state) { RenderLine(state, CLineOptions::kDefaultOptions); }
BENCHMARK(BM_Line1000x100Markers)->Unit(benchmark::kMillisecond);

void BM_Line1000x100NoMarkers(benchmark::State& state)
{
    RenderLine(state, CLineOptions::kDefaultOptions & ~kLineMarkers);
}
BENCHMARK(BM_Line1000x100NoMarkers)->Unit(benchmark::kMillisecond);

// A specified range (here cutting off the walks' extremes) switches the clip rectangle twice
// around every marker.
void BM_Line1000x100MarkersClipped(benchmark::State& state)
{
    RenderLine(state, CLineOptions::kDefaultOptions & ~kLineAutoRange, 80, 120);
}
BENCHMARK(BM_Line1000x100MarkersClipped)->Unit(benchmark::kMillisecond);

}   // namespace

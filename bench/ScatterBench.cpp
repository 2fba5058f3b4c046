// XY scatter render time for large tables at the default graph size.
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/GraphType.h"
#include "graphs/PlotEngine.h"
#include "settings/ProfileStore.h"
#include "settings/ScatterOptions.h"

namespace {

// One X column and one Y column of `points` rows. A cloud puts the points anywhere; a walk keeps X rising and Y close to its neighbour, as a measured
// series does, so its connecting segments stay a few pixels long.
enum class Data { Cloud, Walk };

std::u16string MakePoints(int points, Data data, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::string text;
    text.reserve(size_t(points) * 24);
    double x = 0.0, y = 0.0;
    for (int i = 0; i < points; ++i) {
        if (data == Data::Cloud) {
            x = 50.0 + 20.0 * normal(rng);
            y = 0.5 * x + 15.0 * normal(rng);
        } else {
            x += 0.01;
            y += normal(rng);
        }
        text += std::to_string(x);
        text += '\t';
        text += std::to_string(y);
        text += "\r\n";
    }
    return Utf8ToUtf16(text);
}

void RenderScatter(benchmark::State& state, Data data, unsigned options, double range = 0)
{
    const int points = int(state.range(0));
    CDataTable table;
    table.PasteFromText(MakePoints(points, data, 11));
    CMemoryProfileStore store;
    CPlotEngine engine(store);
    CGraph& graph = *engine.Lookup(kGraphScatter);
    auto& opt = static_cast<CScatterOptions&>(graph.Options());
    opt.Options = options;
    // A specified range over the middle of the cloud, so many points fall outside it.
    opt.XMin = 50 - range;
    opt.XMax = 50 + range;
    opt.YMin = 25 - range;
    opt.YMax = 25 + range;
    graph.SetData(&table);
    graph.SetImageSize(480, 180);
    Canvas canvas(480, 180);
    const Rect target{0, 0, 480, 180};
    graph.Attach(&target, &canvas);
    for (auto _ : state) {
        graph.Render();
        benchmark::DoNotOptimize(canvas.GetBitmap());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * points);
}

// The stored defaults: markers, no connecting lines.
void BM_ScatterCloudMarkers(benchmark::State& state)
{
    RenderScatter(state, Data::Cloud, CScatterOptions::kDefaultOptions);
}
BENCHMARK(BM_ScatterCloudMarkers)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ScatterWalkConnected(benchmark::State& state)
{
    RenderScatter(state, Data::Walk, CScatterOptions::kDefaultOptions | kScatterConnect);
}
BENCHMARK(BM_ScatterWalkConnected)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Every segment of a cloud joined in table order crosses much of the plot: the costliest table.
void BM_ScatterCloudConnected(benchmark::State& state)
{
    RenderScatter(state, Data::Cloud, CScatterOptions::kDefaultOptions | kScatterConnect);
}
BENCHMARK(BM_ScatterCloudConnected)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same cloud joined by lines alone: once the lines have covered the plot, segments that can
// change nothing are passed over.
void BM_ScatterCloudLines(benchmark::State& state)
{
    RenderScatter(state, Data::Cloud, (CScatterOptions::kDefaultOptions | kScatterConnect) & ~kScatterMarkers);
}
BENCHMARK(BM_ScatterCloudLines)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A specified range switches the clip rectangle around every marker and cuts the segments.
void BM_ScatterCloudClipped(benchmark::State& state)
{
    RenderScatter(state, Data::Cloud, (CScatterOptions::kDefaultOptions | kScatterConnect) & ~kScatterAutoRange, 10);
}
BENCHMARK(BM_ScatterCloudClipped)->Arg(100'000)->Unit(benchmark::kMillisecond);

}   // namespace

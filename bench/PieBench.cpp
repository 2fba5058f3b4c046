// Pie render time at the default graph size, 1,000 slices (target: under 15 ms).
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/GraphFonts.h"
#include "engine/SettingsMirrors.h"
#include "graphs/PiePainter.h"
#include "settings/PieOptions.h"
#include "settings/ProfileStore.h"
#include "support/PieSliceLiteral.h"

namespace {

// One column of uneven positive cells, as the pie reads it by default.
std::u16string MakeColumn(int rows, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cents(1, 99999);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        const int v = cents(rng);
        text += std::to_string(v / 100) + "." + std::to_string(10 + v % 90) + (r + 1 < rows ? "\r\n" : "");
    }
    return Utf8ToUtf16(text);
}

void RenderPie(benchmark::State& state, unsigned options, CPiePainter&& painter)
{
    CDataTable table;
    table.PasteFromText(MakeColumn(int(state.range(0)), 3));
    CMemoryProfileStore store;
    CPieOptions opt(store);
    opt.Options = options;
    Mirrors() = SettingsMirrors{};
    Canvas canvas(480, 180);
    const Rect target{0, 0, 480, 180};
    TheGraphFonts();
    for (auto _ : state) {
        painter.Begin(opt, &table, target, canvas, 480, 180);
        benchmark::ClobberMemory();
    }
}

// The stored default: outlines only, legend, border, circular.
void BM_PieOutlines(benchmark::State& state) { RenderPie(state, CPieOptions::kDefaultOptions, CPiePainter()); }
BENCHMARK(BM_PieOutlines)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PieFilled(benchmark::State& state)
{
    RenderPie(state, CPieOptions::kDefaultOptions & ~kPieNoFill, CPiePainter());
}
BENCHMARK(BM_PieFilled)->Arg(12)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PieFilledPercentLabels(benchmark::State& state)
{
    RenderPie(state, (CPieOptions::kDefaultOptions & ~kPieNoFill) | kPieDataLabels, CPiePainter());
}
BENCHMARK(BM_PieFilledPercentLabels)->Arg(1000)->Unit(benchmark::kMillisecond);

// The scratch-canvas drawing the direct one is checked against, for scale.
void BM_PieFilledLiteral(benchmark::State& state)
{
    RenderPie(state, CPieOptions::kDefaultOptions & ~kPieNoFill, CLiteralPiePainter());
}
BENCHMARK(BM_PieFilledLiteral)->Arg(1000)->Unit(benchmark::kMillisecond);

}   // namespace

// Writing a small graph's image: packing the bitmap at each depth and encoding the PNG, over
// the 10 x 3 column graph the renderer draws most; and a fresh font placing centred labels,
// which asks only for the advances of the characters they use.
#include <string>

#include <benchmark/benchmark.h>

#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/GlyphPlacings.h"
#include "engine/GraphFonts.h"
#include "engine/TextUnion.h"
#include "graphs/PlotEngine.h"
#include "image/PackedBitmap.h"
#include "image/PngFile.h"
#include "settings/ProfileStore.h"

namespace {

// The renderer's default graph of a small table: flat colours, dashed grid lines and text.
const Bitmap& SmallColumnGraph()
{
    static const Bitmap image = [] {
        CDataTable table;
        table.PasteFromText(u"8657.42\t4518.32\t18.47\r\n6298.83\t9.41\t141.8\r\n5.95\t9647.58\t62.31\r\n"
                            u"0.6\t87.96\t7.78\r\n440.53\t51.91\t499.77\r\n4.57\t406.78\t7.08\r\n"
                            u"757.99\t29.75\t4.0\r\n386.51\t8.47\t2.14\r\n4.7\t4197.91\t77.85\r\n"
                            u"336.89\t332.59\t7580.41");
        CMemoryProfileStore store;
        CPlotEngine engine(store);
        engine.BroadcastImageSize(480, 180);
        engine.BroadcastData(&table);
        Canvas canvas(480, 180);
        const Rect target{0, 0, 480, 180};
        CGraph* graph = engine.Lookup(kGraphColumn);
        graph->Attach(&target, &canvas);
        graph->Render();
        engine.BroadcastData(nullptr);
        return canvas.GetBitmap();
    }();
    return image;
}

// Argument: bits per pixel. Items are pixels.
void BM_PackBitmapSmallGraph(benchmark::State& state)
{
    const Bitmap& image = SmallColumnGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(PackBitmap(image, int(state.range(0))));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(image.pixels.size()));
}
BENCHMARK(BM_PackBitmapSmallGraph)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_EncodePngSmallGraph(benchmark::State& state)
{
    const Bitmap& image = SmallColumnGraph();
    size_t bytes = 0;
    for (auto _ : state)
        bytes = EncodePng(image).size();
    state.counters["file_bytes"] = double(bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(image.pixels.size()));
}
BENCHMARK(BM_EncodePngSmallGraph)->Unit(benchmark::kMicrosecond);

// A category axis's labels with a fresh font, as one run of the renderer draws them.
void BM_FreshFontCentredLabels(benchmark::State& state)
{
    Canvas canvas(480, 40);
    for (auto _ : state) {
        CFont font(FontSpec{"Tahoma", 80, 400, false});
        CTextUnion texts(canvas, font);
        CCentredTexts labels(texts, font, kDtCenter | kDtTop);
        for (int i = 1; i <= 10; ++i)
            labels.Add(std::to_string(i), Rect::FromCorner(20 + 45 * i, 4, 45, 20));
        labels.Flush();
        texts.Flush();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreshFontCentredLabels)->Unit(benchmark::kMicrosecond);

}   // namespace

// Text: a font's first use (its size set, its glyphs rendered) and drawing with warm glyphs, for
// text Tahoma draws alone and for text whose characters come from the fallback faces.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Canvas.h"
#include "engine/Font.h"

namespace {

const std::string kTahomaText = "North South 1,240 thousands Umsätze € Россия";
const std::string kFallbackText = "Ωmega Ελλάδα 東京 Россия";

// A fresh font each time, so every glyph is rendered again; the font files stay open.
void FirstText(benchmark::State& state, const std::string& text)
{
    Canvas canvas(480, 40);
    for (auto _ : state) {
        CFont font(FontSpec{"Tahoma", 80, 400, false});
        canvas.SelectFont(&font);
        canvas.DrawText(text, {0, 0, 480, 40}, kDtLeft);
        canvas.SelectFont(nullptr);
        benchmark::ClobberMemory();
    }
}

void BM_FontFirstTextTahoma(benchmark::State& state) { FirstText(state, kTahomaText); }
BENCHMARK(BM_FontFirstTextTahoma)->Unit(benchmark::kMicrosecond);

void BM_FontFirstTextFallback(benchmark::State& state) { FirstText(state, kFallbackText); }
BENCHMARK(BM_FontFirstTextFallback)->Unit(benchmark::kMicrosecond);

// Labels drawn with glyphs already rendered, as every render after the first draws them.
void BM_FontDrawWarm(benchmark::State& state)
{
    CFont font(FontSpec{"Tahoma", 80, 400, false});
    Canvas canvas(480, 40);
    canvas.SelectFont(&font);
    canvas.DrawText(kTahomaText, {0, 0, 480, 40}, kDtLeft);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            canvas.DrawText(kTahomaText, {i % 7, 0, 480, 40}, kDtLeft);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FontDrawWarm)->Unit(benchmark::kMicrosecond);

}   // namespace

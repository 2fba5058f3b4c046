// Reading numbers as shown: the table's decimal mark decided over a 10,000,000-row column
// (the import of which takes about half a second), and one cell's number by the shown rule
// beside the plain C rule.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/NumberParse.h"
#include "data/ShownNumber.h"

namespace {

// rows cells of one column, each made by cell(rng), CR LF between rows.
template <typename MakeCell>
std::u16string MakeColumn(int rows, MakeCell cell)
{
    std::mt19937 rng(3);
    std::u16string text;
    text.reserve(size_t(rows) * 10);
    for (int r = 0; r < rows; ++r) {
        const std::string s = cell(rng);
        text.append(s.begin(), s.end());
        text += u"\r\n";
    }
    return text;
}

std::string Integer(std::mt19937& rng) { return std::to_string(rng() % 10'000'000); }
std::string Decimal(std::mt19937& rng)
{
    return std::to_string(rng() % 100'000) + "." + std::to_string(10 + rng() % 90);
}
// Cells the marks read differently but that cannot tell which is meant: the costliest to decide.
std::string Ambiguous(std::mt19937& rng)
{
    return std::to_string(1 + rng() % 999) + "," + std::to_string(100 + rng() % 900);
}

void DecideOver(benchmark::State& state, std::string (*cell)(std::mt19937&))
{
    const std::u16string text = MakeColumn(10'000'000, cell);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecideDecimalMark(text, DecimalMark::Point));
}

void BM_DecideMark10MRowsIntegers(benchmark::State& state) { DecideOver(state, Integer); }
void BM_DecideMark10MRowsDecimals(benchmark::State& state) { DecideOver(state, Decimal); }
void BM_DecideMark10MRowsAmbiguous(benchmark::State& state) { DecideOver(state, Ambiguous); }
BENCHMARK(BM_DecideMark10MRowsIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecideMark10MRowsDecimals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecideMark10MRowsAmbiguous)->Unit(benchmark::kMillisecond);

// One million decimal cells read one by one, by each rule.
std::vector<std::u16string> DecimalCells()
{
    std::mt19937 rng(5);
    std::vector<std::u16string> cells;
    for (int i = 0; i < 1'000'000; ++i) {
        const std::string s = Decimal(rng);
        cells.emplace_back(s.begin(), s.end());
    }
    return cells;
}

void BM_ReadCellNumber1M(benchmark::State& state)
{
    const auto cells = DecimalCells();
    for (auto _ : state)
        for (const auto& cell : cells)
            benchmark::DoNotOptimize(ReadCellNumber(cell));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(cells.size()));
}
BENCHMARK(BM_ReadCellNumber1M)->Unit(benchmark::kMillisecond);

void BM_ReadShownNumber1M(benchmark::State& state)
{
    const auto cells = DecimalCells();
    for (auto _ : state)
        for (const auto& cell : cells)
            benchmark::DoNotOptimize(ReadShownNumber(cell, DecimalMark::Point));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(cells.size()));
}
BENCHMARK(BM_ReadShownNumber1M)->Unit(benchmark::kMillisecond);

}   // namespace

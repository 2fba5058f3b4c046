// Reading table files: a 10 MB CSV into the import's text (into a text reused from the
// last reading), and on into a table (fresh memory for the text every time).
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "data/DataTable.h"
#include "data/TableFile.h"

namespace {

// A spreadsheet's CSV export: a quoted label and numbers on every row, some numbers quoted
// because they hold the locale's thousands separator.
std::string MakeCsv(size_t bytes, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cents(0, 9999999);
    std::string csv = "\"Region\",Q1,Q2,Q3,Q4,Q5,Q6,Q7\r\n";
    for (int row = 1; csv.size() < bytes; ++row) {
        csv += "\"Office " + std::to_string(row) + ", \"\"main\"\"\"";
        for (int c = 0; c < 7; ++c) {
            const int v = cents(rng);
            if (c == 3)
                csv += ",\"" + std::to_string(v / 100000) + "," + std::to_string(100 + v % 900) + "\"";
            else
                csv += "," + std::to_string(v / 100) + "." + std::to_string(10 + v % 90);
        }
        csv += "\r\n";
    }
    return csv;
}

void BM_CsvToImportText10MB(benchmark::State& state)
{
    const std::string csv = MakeCsv(10'000'000, 7);
    std::u16string text;
    std::string reason;
    for (auto _ : state)
        benchmark::DoNotOptimize(TableTextFromBytes(csv, TableFormat::Csv, text, reason));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(csv.size()));
}
BENCHMARK(BM_CsvToImportText10MB)->Unit(benchmark::kMillisecond);

// The whole reading as the programs do it: the file's bytes into a table.
void BM_CsvIntoTable10MB(benchmark::State& state)
{
    const std::string csv = MakeCsv(10'000'000, 7);
    std::string reason;
    CDataTable table;
    for (auto _ : state) {
        std::u16string text;
        TableTextFromBytes(csv, TableFormat::Csv, text, reason);
        benchmark::DoNotOptimize(table.PasteFromOwnedText(std::move(text)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(csv.size()));
}
BENCHMARK(BM_CsvIntoTable10MB)->Unit(benchmark::kMillisecond);

}   // namespace

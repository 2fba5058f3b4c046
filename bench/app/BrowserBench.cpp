// The data browser over a million cells: opening it (made, filled, shown and painted once)
// and scrolling it (a jump to another page, painted).
#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "data/DataTable.h"
#include "dialogs/DataBrowserDlg.h"

namespace {

// rows x columns cells of varied numbers.
const CDataTable& TableOf(int rows, int columns)
{
    // The table and the shape it was built for persist across calls, and the table is refilled
    // only when the requested rows and columns differ, so consecutive runs of one shape share a
    // single paste.
    static CDataTable table;
    static std::pair<int, int> shape;
    if (shape != std::pair(rows, columns)) {
        std::u16string text;
        text.reserve(size_t(rows) * size_t(columns) * 8);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // Prime multipliers vary neighbouring cells; for example r = 1, c = 1 gives (7919
                // + 104729) % 100000 = 12648, so the cell reads "12648.25".
                const std::string cell = std::to_string((r * 7919 + c * 104729) % 100000) + ".25";
                text.append(cell.begin(), cell.end());
                // A TAB goes only between cells and CR LF only between rows, so the text ends with
                // the last cell.
                if (c + 1 < columns)
                    text += u'\t';
            }
            if (r + 1 < rows)
                text += u"\r\n";
        }
        table.PasteFromOwnedText(std::move(text));
        shape = {rows, columns};
    }
    return table;
}

void BM_BrowserOpen(benchmark::State& state)
{
    const CDataTable& table = TableOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // A fresh dialog each iteration, so every timing includes construction, filling, the first
        // show and one paint.
        CDataBrowserDlg dlg(nullptr);
        dlg.SetDataTable(&table);
        dlg.OnInitDialog();
        dlg.show();
        // Painted once, whether or not a screen asks for it.
        benchmark::DoNotOptimize(dlg.grab());
    }
    state.SetLabel(std::to_string(table.GetCellCount()) + " cells");
}
BENCHMARK(BM_BrowserOpen)->Args({1000, 1000})->Args({1000000, 1})->Args({1, 1000000})->Unit(benchmark::kMillisecond);

void BM_BrowserScroll(benchmark::State& state)
{
    const CDataTable& table = TableOf(int(state.range(0)), int(state.range(1)));
    CDataBrowserDlg dlg(nullptr);
    dlg.SetDataTable(&table);
    dlg.OnInitDialog();
    dlg.show();
    // One dialog stays open; each iteration jumps both scroll bars to seeded random positions and
    // grabs the viewport, timing the paint of a new page.
    QTableView& list = *dlg.List();
    std::mt19937 random(1);
    for (auto _ : state) {
        QScrollBar* vertical = list.verticalScrollBar();
        QScrollBar* horizontal = list.horizontalScrollBar();
        // Adding 1 to the maximum lets the last position be chosen; with a maximum of 0 the
        // modulus is 1 and the value stays 0.
        vertical->setValue(int(random() % unsigned(vertical->maximum() + 1)));
        horizontal->setValue(int(random() % unsigned(horizontal->maximum() + 1)));
        benchmark::DoNotOptimize(list.viewport()->grab());
    }
}
BENCHMARK(BM_BrowserScroll)->Args({1000, 1000})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the benchmarks run without a display, and a platform already set
    // is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

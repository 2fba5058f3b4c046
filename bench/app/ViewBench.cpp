// The main window: from its making to the first painted graph with a stored table type, from
// a paste of 100,000 rows to the repainted graph, and type switches and resizes over a pasted
// million rows. Headless; the process's own start
// (loading Qt) is measured apart, in the README.
#include <QApplication>
#include <QClipboard>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "app/MainFrame.h"
#include "app/TallyplotView.h"
#include "settings/ProfileStore.h"

namespace {

QString Rows(int rows)
{
    std::string text;
    for (int r = 0; r < rows; ++r)
        text += std::to_string(r) + "\t" + std::to_string((int64_t(r) * 7919) % 1000) + "." + std::to_string(r % 100) +
                "\t" + std::to_string((int64_t(r) * 104729) % 5000) + "\n";
    return QString::fromStdString(text);
}

void PrepareStore(CMemoryProfileStore& store, int type)
{
    store.WriteString("Preferences", "Version", "1.51");
    store.WriteInt("Preferences", "Type", type);
    store.WriteInt("Preferences", "WarnOnPaste", 0);
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        CMemoryProfileStore store;
        PrepareStore(store, int(state.range(0)));
        CMainFrame frame(store);
        frame.show();
        frame.GetView()->OnInitialUpdate();
        benchmark::DoNotOptimize(frame.GetView()->grab());
        benchmark::DoNotOptimize(frame.GetView()->RenderCount());
    }
}
BENCHMARK(BM_StartToFirstPaint)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// Pasted with Ctrl+D's command, then the view painted (grab() paints it even where no window
// system shows it, as headless; repaint() would paint nothing there).
void BM_Paste100kRowsToRepaint(benchmark::State& state)
{
    CMemoryProfileStore store;
    PrepareStore(store, int(state.range(0)));
    CMainFrame frame(store);
    frame.show();
    frame.GetView()->OnInitialUpdate();
    const QString text = Rows(100000);
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->setText(text);
        state.ResumeTiming();
        frame.GetView()->OnPaste();
        benchmark::DoNotOptimize(frame.GetView()->grab());
    }
    state.SetLabel(std::to_string(frame.GetView()->GetDataTable().GetRowCount()) + " rows, " +
                   std::to_string(frame.GetView()->RenderCount()) + " renders");
}
BENCHMARK(BM_Paste100kRowsToRepaint)->Arg(1)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// A pasted million rows of 3 columns: a switch to the graph type (from the one before it) with
// the paint it causes (grab() paints the view whether or not a window system shows it).
void BM_MillionRowsTypeSwitch(benchmark::State& state)
{
    CMemoryProfileStore store;
    PrepareStore(store, 1);
    CMainFrame frame(store);
    frame.show();
    QApplication::processEvents();
    frame.GetView()->OnInitialUpdate();
    QGuiApplication::clipboard()->setText(Rows(1000000));
    frame.GetView()->OnPaste();
    frame.GetView()->grab();
    const int type = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        frame.GetView()->SetGraphType(type == 1 ? 7 : type - 1);
        frame.GetView()->grab();
        state.ResumeTiming();
        frame.GetView()->SetGraphType(type);
        frame.GetView()->grab();
    }
    state.SetLabel(std::to_string(frame.GetView()->GetDataTable().GetRowCount()) + " rows");
}
BENCHMARK(BM_MillionRowsTypeSwitch)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

// The same table as a column graph, the window resized back and forth by the given number of
// pixels in both directions: 12 moves the centred image by whole pattern tiles, which reuses
// the kept image; 2 draws again.
void BM_MillionRowsResize(benchmark::State& state)
{
    CMemoryProfileStore store;
    PrepareStore(store, 1);
    CMainFrame frame(store);
    frame.show();
    QApplication::processEvents();
    frame.GetView()->OnInitialUpdate();
    QGuiApplication::clipboard()->setText(Rows(1000000));
    frame.GetView()->OnPaste();
    frame.GetView()->grab();
    const QSize step(int(state.range(0)), int(state.range(0)));
    bool grow = true;
    const int renders = frame.GetView()->RenderCount();
    for (auto _ : state) {
        frame.resize(grow ? frame.size() + step : frame.size() - step);
        QApplication::processEvents();
        frame.GetView()->grab();
        grow = !grow;
    }
    state.SetLabel(std::to_string(frame.GetView()->RenderCount() - renders) + " renders");
}
BENCHMARK(BM_MillionRowsResize)->Arg(12)->Arg(2)->Unit(benchmark::kMillisecond);

}   // namespace

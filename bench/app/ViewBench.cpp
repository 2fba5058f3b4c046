// The main window: from its making to the first painted graph with a stored table type, and
// from a paste of 100,000 rows to the repainted graph. Headless; the process's own start
// (loading Qt) is measured apart, in the README.
#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

#include "app/MainFrame.h"
#include "app/TallyplotView.h"
#include "settings/ProfileStore.h"

namespace {

QString Rows(int rows)
{
    std::string text;
    for (int r = 0; r < rows; ++r)
        text += std::to_string(r) + "\t" + std::to_string((int64_t(r) * 7919) % 1000) + "." + std::to_string(r % 100) + "\t" +
                std::to_string((int64_t(r) * 104729) % 5000) + "\n";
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
        frame.GetView()->repaint();
        benchmark::DoNotOptimize(frame.GetView()->RenderCount());
    }
}
BENCHMARK(BM_StartToFirstPaint)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// Pasted with Ctrl+D's command, then the view painted as the window system would ask.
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
        frame.GetView()->repaint();
    }
    state.SetLabel(std::to_string(frame.GetView()->GetDataTable().GetRowCount()) + " rows");
}
BENCHMARK(BM_Paste100kRowsToRepaint)->Arg(1)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

// Import and render of every graph type with fuzzed options: the options word and the
// other fields of the type's record, the fill type, the scaling flags and digits, the colour
// order, the titles, the specified ranges, the image size and the target size, whether empty
// cells are gaps; the rest of the input is the table. Every render keeps the rules every render keeps (RenderCheck.h), and
// on a small table the shipped painter leaves what the literal one (LiteralPainters.h) leaves.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "data/DataTable.h"
#include "data/LineBreaks.h"
#include "engine/Canvas.h"
#include "engine/GraphPainter.h"
#include "engine/SettingsMirrors.h"
#include "graphs/GraphImage.h"
#include "graphs/PlotEngine.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/DescBarOptions.h"
#include "settings/LineOptions.h"
#include "settings/PieOptions.h"
#include "settings/ProfileStore.h"
#include "settings/ScatterOptions.h"
#include "settings/StockOptions.h"
#include "support/LiteralPainters.h"
#include "support/OracleCheck.h"
#include "support/RenderCheck.h"

namespace {

// Any double, NaN and the infinities included.
double AnyDouble(FuzzedDataProvider& fdp) { return std::bit_cast<double>(fdp.ConsumeIntegral<uint64_t>()); }

// A double as a user might specify a range: mostly ordinary, sometimes huge or tiny.
double RangeValue(FuzzedDataProvider& fdp)
{
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 0: return fdp.ConsumeIntegralInRange<int>(-1000, 1000);
    case 1: return fdp.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
    case 2: return fdp.ConsumeFloatingPoint<double>();
    default: return AnyDouble(fdp);
    }
}

template <class OptionsT>
void SetRange(OptionsT& o, FuzzedDataProvider& fdp)
{
    o.RangeMin = RangeValue(fdp);
    o.RangeMax = RangeValue(fdp);
}

template <class OptionsT>
void SetRanges(OptionsT& o, FuzzedDataProvider& fdp)
{
    o.XMin = RangeValue(fdp);
    o.XMax = RangeValue(fdp);
    o.YMin = RangeValue(fdp);
    o.YMax = RangeValue(fdp);
    o.Marker = fdp.ConsumeIntegralInRange(-2, 12);
}

// Sets the record's fields; returns whether its border is asked for.
bool SetOptions(int type, CGraphOptions& options, FuzzedDataProvider& fdp)
{
    const uint32_t word = fdp.ConsumeIntegral<uint32_t>();
    switch (type) {
    case kGraphColumn: {
        auto& o = static_cast<CColumnOptions&>(options);
        o.Options = word;
        o.Label = fdp.ConsumeIntegralInRange(-1, 3);
        SetRange(o, fdp);
        return word & kColumnBorder;
    }
    case kGraphBar: {
        auto& o = static_cast<CBarOptions&>(options);
        o.Options = word;
        o.Label = fdp.ConsumeIntegralInRange(-1, 3);
        SetRange(o, fdp);
        return word & kBarBorder;
    }
    case kGraphDescBar: {
        auto& o = static_cast<CDescBarOptions&>(options);
        o.Options = word;
        SetRange(o, fdp);
        return word & kDescBarBorder;
    }
    case kGraphPie: {
        auto& o = static_cast<CPieOptions&>(options);
        o.Options = word;
        o.Labels = fdp.ConsumeIntegralInRange(-1, 4);
        o.SubTitle = fdp.ConsumeRandomLengthString(40);
        return word & kPieBorder;
    }
    case kGraphScatter: {
        auto& o = static_cast<CScatterOptions&>(options);
        o.Options = word;
        SetRanges(o, fdp);
        return word & kScatterBorder;
    }
    case kGraphLine: {
        auto& o = static_cast<CLineOptions&>(options);
        o.Options = word;
        SetRanges(o, fdp);
        return word & kLineBorder;
    }
    case kGraphStock: {
        auto& o = static_cast<CStockOptions&>(options);
        o.Options = word;
        return word & kStockBorder;
    }
    default: return false;
    }
}

// The literal painters draw every cell one by one, many times slower than the shipped ones: on
// larger tables they would take most of the fuzzer's time, and the oracle tests cover those.
constexpr long long kLiteralCells = 4096;

template <class Literal, class Shipped>
void ExpectLiteral(int type, const CGraphOptions& options, const CDataTable& table, Extent image, Extent target)
{
    Literal literal;
    Shipped shipped;
    const Bitmap a = RenderWithPainter(literal, options, table, image, target, target);
    const Bitmap b = RenderWithPainter(shipped, options, table, image, target, target);
    if (a.pixels == b.pixels)
        return;
    // The two images and their difference go to the test output, as the oracle tests write them.
    const std::string difference = PixelDifference(a, b, "fuzz_render");
    FuzzCheck(false, "the shipped painter of type " + std::to_string(type) + " differs from the literal one in " +
                         std::to_string(image.cx) + " x " + std::to_string(image.cy) + " in " +
                         std::to_string(target.cx) + " x " + std::to_string(target.cy) + ": " + difference);
}

// Every type with a literal drawing; the pie's slices are checked on their own.
void CompareWithLiteral(int type, const CGraphOptions& options, const CDataTable& table, Extent image, Extent target)
{
    if (static_cast<long long>(table.GetRowCount()) * table.GetColumnCount() > kLiteralCells)
        return;
    switch (type) {
    case kGraphColumn: return ExpectLiteral<CLiteralColumnPainter, CColumnPainter>(type, options, table, image, target);
    case kGraphBar: return ExpectLiteral<CLiteralBarPainter, CBarPainter>(type, options, table, image, target);
    case kGraphDescBar:
        return ExpectLiteral<CLiteralDescBarPainter, CDescBarPainter>(type, options, table, image, target);
    case kGraphScatter:
        return ExpectLiteral<CLiteralScatterPainter, CScatterPainter>(type, options, table, image, target);
    case kGraphLine: return ExpectLiteral<CLiteralLinePainter, CLinePainter>(type, options, table, image, target);
    case kGraphStock: return ExpectLiteral<CLiteralStockPainter, CStockPainter>(type, options, table, image, target);
    default: return;
    }
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const int type = fdp.ConsumeIntegralInRange(0, 8);   // 0 and 8 have no graph object

    SettingsMirrors& mirrors = Mirrors();
    mirrors = SettingsMirrors{};
    mirrors.fillType = fdp.ConsumeIntegralInRange(-1, 2);
    mirrors.scalingFlags = fdp.ConsumeIntegral<uint8_t>();
    mirrors.scaleDigits = fdp.ConsumeIntegralInRange(-2, 24);
    if (fdp.ConsumeBool())
        mirrors.colorOrder = fdp.ConsumeBytesAsString(16);   // as planted, valid or not

    CMemoryProfileStore store;
    store.WriteString("Preferences", "Title", fdp.ConsumeRandomLengthString(60));
    store.WriteString("Preferences", "XaxisLabel", fdp.ConsumeRandomLengthString(60));
    store.WriteString("Preferences", "YaxisLabel", fdp.ConsumeRandomLengthString(60));
    CPlotEngine engine(store);

    CGraph* pGraph = engine.Lookup(type);
    const bool border = pGraph != nullptr && SetOptions(type, pGraph->Options(), fdp);
    const int width = fdp.ConsumeIntegralInRange(-4, 1100);
    const int height = fdp.ConsumeIntegralInRange(-4, 700);
    const int targetWidth = fdp.ConsumeIntegralInRange(1, 900);
    const int targetHeight = fdp.ConsumeIntegralInRange(1, 500);

    CDataTable table;
    table.SetNumberRule({.emptyGaps = fdp.ConsumeBool()});
    if (table.PasteFromOwnedText(ImportTextFromUtf8(fdp.ConsumeRemainingBytesAsString())) != kPasteOk)
        return 0;
    engine.BroadcastImageSize(width, height);
    engine.BroadcastData(&table);

    Canvas canvas(targetWidth, targetHeight);
    const Rect target{0, 0, targetWidth, targetHeight};
    const std::optional<Rect> image = RenderGraph(engine, type, canvas, target, kUntouchedGrey);
    if (!image)
        return 0;
    const std::string fault =
        CheckRender(canvas.GetBitmap(), *image, kUntouchedGrey, border, pGraph->Painter().DrewGraph());
    FuzzCheck(fault.empty(), fault);
    CompareWithLiteral(type, pGraph->Options(), table, {engine.ImageWidth(), engine.ImageHeight()},
                       {targetWidth, targetHeight});
    return 0;
}

#pragma once
// Rendering one graph type in a test: a memory store, a table, the graph object of the type,
// and a target filled grey so that whatever the graph leaves untouched shows.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/NumberFormat.h"
#include "engine/SettingsMirrors.h"
#include "graphs/GraphImage.h"
#include "settings/ProfileStore.h"
#include "support/RenderCheck.h"

// Rows of cells written with "\t" and "\n", in the import's form (CR LF between rows; a final
// "\n" stays, as a spreadsheet's final line break would).
inline std::u16string Cells(const std::string& cells)
{
    std::string text;
    for (char c : cells)
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return Utf8ToUtf16(text);
}

template <class GraphT, class PainterT, class OptionsT>
class GraphFixture : public ::testing::Test {
protected:
    void SetUp() override { Mirrors() = SettingsMirrors{}; }

    OptionsT& Opt() { return static_cast<OptionsT&>(graph.Options()); }
    const PainterT& Painter() const { return static_cast<const PainterT&>(graph.Painter()); }

    void Paste(const std::string& cells) { ASSERT_EQ(table.PasteFromText(Cells(cells)), kPasteOk); }

    // Renders the cells into a target filled grey. A target of 0 x 0 is the default target:
    // 480 x 180, or the image size when bTargetIsImage is set.
    const Bitmap& Render(const std::string& cells, int width = 480, int height = 180, int targetWidth = 0,
                         int targetHeight = 0)
    {
        Paste(cells);
        if (targetWidth == 0 || targetHeight == 0) {
            targetWidth = bTargetIsImage ? width : 480;
            targetHeight = bTargetIsImage ? height : 180;
        }
        canvas = std::make_unique<Canvas>(targetWidth, targetHeight);
        target = {0, 0, targetWidth, targetHeight};
        canvas->FillSolidRect(target, targetFill);
        graph.SetData(&table);
        graph.SetImageSize(width, height);
        graph.Attach(&target, canvas.get());
        graph.Render();
        return canvas->GetBitmap();
    }

    // The image rectangle of the last render.
    Bitmap CaptureImage() const { return CaptureRect(*canvas, graph.GetImageRect()); }

    // What is wrong with the last render by the rules every render keeps (empty: nothing).
    std::string RenderFault(bool border) const
    {
        return CheckRender(canvas->GetBitmap(), graph.GetImageRect(), targetFill, border, graph.Painter().DrewGraph());
    }

    static int ValueLabelWidthNow() { return ValueLabelWidth(); }

    // The cells rendered with empty cells read as gaps, and as zeros (the table is left under
    // the zero rule); then what is wrong with the gap render given that a gap draws what a 0
    // draws, less ink: with same, every pixel alike; otherwise some pixels differ and each
    // of them is white in the gap render (empty: nothing).
    std::string GapsAgainstZeros(const std::string& cells, bool same, int width = 480, int height = 180)
    {
        table.SetNumberRule({.emptyGaps = true});
        const Bitmap gaps = Render(cells, width, height);
        table.SetNumberRule({});
        const Bitmap& zeros = Render(cells, width, height);
        long long differ = 0;
        for (int y = 0; y < gaps.height; ++y)
            for (int x = 0; x < gaps.width; ++x) {
                if (gaps.At(x, y) == zeros.At(x, y))
                    continue;
                ++differ;
                if (same || !(gaps.At(x, y) == kWhite))
                    return "the gap render differs at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return same || differ > 0 ? "" : "the gap render draws what zeros draw";
    }

    bool bTargetIsImage = false;
    Color targetFill = kGrey;
    CMemoryProfileStore store;
    CDataTable table;
    GraphT graph{store};
    Rect target;
    std::unique_ptr<Canvas> canvas;
};

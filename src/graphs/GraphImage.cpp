/*
 * Renders one graph into a target and captures its image rectangle as a bitmap. RenderGraphImage
 * runs RenderGraph and then hands its own canvas to the rvalue CaptureRect, which reuses the
 * canvas's pixel memory when the rectangle lies wholly inside it and copies otherwise.
 */
#include "graphs/GraphImage.h"

#include <cstring>
#include <utility>

#include "engine/Canvas.h"
#include "engine/RenderFrame.h"
#include "graphs/PlotEngine.h"
#include "resources/StringTable.h"

Bitmap CaptureRect(const Canvas& canvas, const Rect& rc)
{
    Bitmap out(rc.Width(), rc.Height(), kBlack);
    const Bitmap& src = canvas.GetBitmap();
    // Only the part inside the canvas is copied; e.g. rc {-2, 0, 8, 4} on a 10-wide canvas copies
    // canvas columns 0..7 into out columns 2..9, and out columns 0..1 stay black.
    const Rect inside = rc.Intersected({0, 0, src.width, src.height});
    for (int y = inside.top; y < inside.bottom; ++y) {
        const Color* from = src.Row(y) + inside.left;
        std::copy(from, from + inside.Width(), out.Row(y - rc.top) + (inside.left - rc.left));
    }
    return out;
}

Bitmap CaptureRect(Canvas&& canvas, const Rect& rc)
{
    Bitmap& bmp = canvas.GetBitmap();
    // An empty rectangle, or one reaching outside the canvas, takes the copying path.
    if (rc.IsEmpty() || rc.Intersected({0, 0, bmp.width, bmp.height}) != rc)
        return CaptureRect(static_cast<const Canvas&>(canvas), rc);
    // Row y moves to y * width, never past where it came from, so rows move front to back.
    const int width = rc.Width(), height = rc.Height();
    for (int y = 0; y < height; ++y) {
        const Color* from = bmp.Row(rc.top + y) + rc.left;
        std::memmove(bmp.pixels.data() + size_t(y) * size_t(width), from, size_t(width) * sizeof(Color));
    }
    // Shrinking only after every row has moved keeps the source rows in place while they are read.
    bmp.pixels.resize(size_t(width) * size_t(height));
    bmp.width = width;
    bmp.height = height;
    return std::move(bmp);
}

std::optional<Rect> RenderGraph(CPlotEngine& engine, int type, Canvas& canvas, const Rect& rcTarget, Color background)
{
    canvas.FillSolidRect(rcTarget, background);
    CGraph* graph = engine.Lookup(type);
    if (graph == nullptr) {
        canvas.DrawText(LoadText(kTextNoEngine), rcTarget, kDtCenter | kDtVCenter);
        return std::nullopt;
    }
    graph->Attach(&rcTarget, &canvas);
    graph->Render();
    graph->Attach(nullptr, nullptr);
    return graph->GetImageRect();
}

Bitmap RenderGraphImage(CPlotEngine& engine, int type, int targetWidth, int targetHeight, Color background)
{
    Canvas canvas(targetWidth, targetHeight);
    const Rect rcTarget{0, 0, targetWidth, targetHeight};
    const Rect rcImage =
        RenderGraph(engine, type, canvas, rcTarget, background)
            .value_or(ImageRectInTarget(targetWidth, targetHeight, engine.ImageWidth(), engine.ImageHeight()));
    return CaptureRect(std::move(canvas), rcImage);
}

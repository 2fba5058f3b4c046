#include "graphs/GraphImage.h"

#include "engine/Canvas.h"
#include "engine/RenderFrame.h"
#include "graphs/PlotEngine.h"
#include "resources/StringTable.h"

Bitmap CaptureRect(const Canvas& canvas, const Rect& rc)
{
    Bitmap out(rc.Width(), rc.Height(), kBlack);
    const Bitmap& src = canvas.GetBitmap();
    const Rect inside = rc.Intersected({0, 0, src.width, src.height});
    for (int y = inside.top; y < inside.bottom; ++y) {
        const Color* from = src.Row(y) + inside.left;
        std::copy(from, from + inside.Width(), out.Row(y - rc.top) + (inside.left - rc.left));
    }
    return out;
}

void DrawEngineMissing(Canvas& canvas, const Rect& rcTarget)
{
    canvas.DrawText(LoadText(1008), rcTarget, kDtCenter | kDtVCenter);
}

Bitmap RenderGraphImage(CPlotEngine& engine, int type, int imageWidth, int imageHeight, int targetWidth,
                        int targetHeight, Color background)
{
    Canvas canvas(targetWidth, targetHeight);
    const Rect rcTarget{0, 0, targetWidth, targetHeight};
    canvas.FillSolidRect(rcTarget, background);
    Rect rcImage = ImageRectInTarget(targetWidth, targetHeight, imageWidth, imageHeight);
    if (CGraph* graph = engine.Lookup(type)) {
        graph->Attach(&rcTarget, &canvas);
        graph->Render();
        graph->Attach(nullptr, nullptr);
        rcImage = graph->GetImageRect();
    } else {
        DrawEngineMissing(canvas, rcTarget);
    }
    return CaptureRect(canvas, rcImage);
}

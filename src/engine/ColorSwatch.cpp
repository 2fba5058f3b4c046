/*
 * Draws each palette entry as a black-framed square in its own cell of one strip bitmap.
 */
#include "engine/ColorSwatch.h"

#include "engine/Canvas.h"
#include "engine/Palette.h"

Bitmap SwatchStripBitmap()
{
    Canvas canvas(kSwatchSize * kPaletteSize, kSwatchSize);
    for (int i = 0; i < kPaletteSize; ++i) {
        const Rect cell = Rect::FromCorner(i * kSwatchSize, 0, kSwatchSize, kSwatchSize);
        // Inset by one; for cell 0 the frame spans pixels 1..14 and the colour 2..13.
        const Rect frame{cell.left + 1, 1, cell.right - 1, kSwatchSize - 1};
        canvas.FrameRect(frame, Brush::Solid(kBlack));
        canvas.FillSolidRect({frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1}, PaletteColor(i));
    }
    return canvas.GetBitmap();
}

/*
 * Draws the logo onto a fresh canvas of the logo's size. First comes a motif of four framed
 * columns on an L-shaped axis. Then three left-aligned, vertically centred text lines go into the
 * rectangles the header fixes, with a grey rule under the name. Each helper selects its pen or
 * font and then restores the old one, so every step leaves the canvas as it found it.
 */
#include "engine/Logo.h"

#include <array>

#include "engine/Canvas.h"
#include "engine/Font.h"
#include "engine/GraphFonts.h"

namespace {

constexpr int kAxisX = 14;
constexpr int kBaseY = 66;
constexpr int kColumnLeft = 18;
constexpr int kColumnWidth = 13;   // neighbours share their outline column

struct MotifColumn {
    int top;
    Color fill;
};

constexpr std::array<MotifColumn, 4> kColumns{{
    {44, Color::FromRgb(0, 0, 255)},
    {26, Color::FromRgb(255, 255, 0)},
    {36, Color::FromRgb(0, 255, 0)},
    {12, Color::FromRgb(255, 0, 0)},
}};

// Four framed columns on an axis, the way the column graph draws its bars.
void DrawMotif(Canvas& canvas)
{
    for (size_t i = 0; i < kColumns.size(); ++i) {
        // Each left is one less than the column width past the previous one, giving lefts of 18,
        // 30, 42 and 54.
        const int left = kColumnLeft + int(i) * (kColumnWidth - 1);
        const Rect bar{left, kColumns[i].top, left + kColumnWidth - 1, kBaseY};
        canvas.FillSolidRect(bar, kColumns[i].fill);
        canvas.FrameRect(bar.Closed(), Brush::Solid(kBlack));
    }
    Pen oldPen = canvas.SelectPen(Pen::Solid(1, kBlack));
    canvas.MoveTo(kAxisX, 6);
    // LineTo leaves out its end pixel, so going to kBaseY + 1 carries the vertical axis down
    // through the base row itself.
    canvas.LineTo(kAxisX, kBaseY + 1);
    canvas.MoveTo(kAxisX, kBaseY);
    // The horizontal axis runs to 18 + 4 * 12 + 6 = 72, six pixels past the last column's left
    // edge.
    canvas.LineTo(kColumnLeft + int(kColumns.size()) * (kColumnWidth - 1) + 6, kBaseY);
    canvas.SelectPen(oldPen);
}

void DrawLeftText(Canvas& canvas, const CFont* font, std::string_view text, const Rect& rc)
{
    const CFont* oldFont = canvas.SelectFont(font);
    canvas.DrawText(text, rc, kDtLeft | kDtVCenter);
    canvas.SelectFont(oldFont);
}

}   // namespace

Bitmap LogoBitmap()
{
    Canvas canvas(kLogoWidth, kLogoHeight);
    DrawMotif(canvas);
    CFont nameFont(FontSpec{"Tahoma", 220, 700, false});
    DrawLeftText(canvas, &nameFont, "Tallyplot", kLogoNameRect);
    Pen oldPen = canvas.SelectPen(Pen::Solid(1, kGrey));
    // The rule sits one row below the name's rectangle, so it never cuts into the name's text.
    canvas.MoveTo(kLogoNameRect.left, kLogoNameRect.bottom + 1);
    canvas.LineTo(kLogoNameRect.right, kLogoNameRect.bottom + 1);
    canvas.SelectPen(oldPen);
    DrawLeftText(canvas, &TheGraphFonts().axisTitleBold, "Version " TALLYPLOT_VERSION, kLogoVersionRect);
    DrawLeftText(canvas, nullptr, "Copyright \u00A9 Quorvane, Inc. All rights reserved.", kLogoNoticeRect);
    return canvas.GetBitmap();
}

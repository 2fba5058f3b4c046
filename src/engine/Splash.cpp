/*
 * The empty view's splash picture is painted on a fresh canvas in this order: the grey frame, the
 * column-graph motif, the name block with its rule and tagline, then the pale hint band. Each step
 * selects the pen or font it needs and restores the previous one, so no step depends on another's
 * selection.
 */
#include "engine/Splash.h"

#include <array>

#include "engine/Canvas.h"
#include "engine/Font.h"
#include "engine/GraphFonts.h"

namespace {

constexpr Color kFrameGrey = kGrey;
constexpr Color kHintBand = Color::FromRgb(255, 255, 225);

// The motif: four framed columns on an axis with dashed gridlines, drawn the way the column
// graph draws its bars (filled, then outlined one pixel to the right and below).
constexpr Rect kChartArea{18, 16, 156, 140};
constexpr int kAxisX = 30;
constexpr int kBaseY = 132;
constexpr int kGridStep = 26;
constexpr int kColumnLeft = 38;
constexpr int kColumnWidth = 27;   // neighbours share their outline column

struct MotifColumn {
    int top;
    Color fill;
};

constexpr std::array<MotifColumn, 4> kColumns{{
    {92, Color::FromRgb(0, 0, 255)},
    {54, Color::FromRgb(255, 255, 0)},
    {74, Color::FromRgb(0, 255, 0)},
    {30, Color::FromRgb(255, 0, 0)},
}};

constexpr Rect kNameRect{166, 28, 358, 72};
constexpr Rect kVersionRect{166, 74, 358, 94};
constexpr int kRuleY = 104;
constexpr Rect kTaglineRect{166, 110, 358, 128};
constexpr Rect kHintBox{10, 148, 359, 172};

void DrawFrame(Canvas& canvas) { canvas.FrameRect({0, 0, kSplashWidth, kSplashHeight}, Brush::Solid(kFrameGrey)); }

void DrawChartMotif(Canvas& canvas)
{
    Pen oldPen = canvas.SelectPen(Pen::Dashed(kLightGrey));
    // Gridlines start one step above the base and go up while y stays above 24: y is 106, 80, 54
    // and 28.
    for (int y = kBaseY - kGridStep; y > kChartArea.top + 8; y -= kGridStep) {
        canvas.MoveTo(kAxisX + 1, y);
        canvas.LineTo(kChartArea.right - 4, y);
    }
    // The return value is dropped because oldPen already holds the pen from before the dashed one.
    canvas.SelectPen(Pen::Solid(1, kBlack));
    // Black ticks reach three pixels left of the axis at the same heights as the gridlines.
    for (int y = kBaseY - kGridStep; y > kChartArea.top + 8; y -= kGridStep) {
        canvas.MoveTo(kAxisX - 3, y);
        canvas.LineTo(kAxisX, y);
    }

    for (size_t i = 0; i < kColumns.size(); ++i) {
        // The step is one less than the width, so columns start at 38, 64, 90 and 116 and each
        // right outline is the next column's left one.
        int left = kColumnLeft + int(i) * (kColumnWidth - 1);
        Rect bar{left, kColumns[i].top, left + kColumnWidth - 1, kBaseY};
        canvas.FillSolidRect(bar, kColumns[i].fill);
        canvas.FrameRect(bar.Closed(), Brush::Solid(kBlack));
    }

    // The axes are drawn after the columns so that they lie over the column outlines.
    canvas.MoveTo(kAxisX, kChartArea.top + 4);
    canvas.LineTo(kAxisX, kBaseY + 1);
    canvas.MoveTo(kAxisX, kBaseY);
    canvas.LineTo(kChartArea.right, kBaseY);
    canvas.SelectPen(oldPen);
}

void DrawCentredText(Canvas& canvas, const CFont* font, std::string_view text, const Rect& rc)
{
    const CFont* oldFont = canvas.SelectFont(font);
    canvas.DrawText(text, rc, kDtCenter | kDtVCenter);
    canvas.SelectFont(oldFont);
}

void DrawName(Canvas& canvas)
{
    // The local font lives only in this call; DrawCentredText deselects it before returning, so
    // the canvas never keeps it selected.
    CFont nameFont(FontSpec{"Tahoma", 240, 700, false});
    DrawCentredText(canvas, &nameFont, "Tallyplot", kNameRect);
    DrawCentredText(canvas, &TheGraphFonts().axisTitle, "Version " TALLYPLOT_VERSION, kVersionRect);

    Pen oldPen = canvas.SelectPen(Pen::Solid(1, kFrameGrey));
    canvas.MoveTo(kNameRect.left + 16, kRuleY);
    canvas.LineTo(kNameRect.right - 16, kRuleY);
    canvas.SelectPen(oldPen);

    DrawCentredText(canvas, nullptr, "Business graphs from your spreadsheet", kTaglineRect);
}

void DrawHint(Canvas& canvas)
{
    // The band is filled before it is framed so that the frame stays visible on its edge.
    canvas.FillSolidRect(kHintBox, kHintBand);
    canvas.FrameRect(kHintBox, Brush::Solid(kFrameGrey));
    DrawCentredText(canvas, &TheGraphFonts().axisTitle, "Copy cells in your spreadsheet, then press Ctrl+D", kHintBox);
}

}   // namespace

Bitmap SplashBitmap()
{
    // The canvas has exactly the splash size, and the frame rectangle runs from 0,0 to that size.
    Canvas canvas(kSplashWidth, kSplashHeight);
    DrawFrame(canvas);
    DrawChartMotif(canvas);
    DrawName(canvas);
    DrawHint(canvas);
    return canvas.GetBitmap();
}

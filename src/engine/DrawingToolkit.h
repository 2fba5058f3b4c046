#pragma once
// The shared drawing routines of the graph engine: series fills and lines, legends, title,
// border and the two text writers. Every routine leaves the canvas's pen, brush and font
// as it found them. Series are numbered from 1 and cycle with period 16.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Canvas.h"

class CFont;

// The 6 x 6 hatch of grey-mode slot 5..16 (black on white or light grey); all white outside.
PatternTile HatchTile(int slot);

// Series n's fill: greys and hatches when the fill type is 0 and forceColor is false,
// otherwise its colour-order colour.
Brush MakeSeriesBrush(int n, bool forceColor);
void FillSeriesRect(Canvas& canvas, const Rect& rc, int n);
// The 1-pixel outline on rc's own border pixels.
void FrameBlack(Canvas& canvas, const Rect& rc);
// The colour DrawSeriesLine draws series n's lines in.
Color SeriesLineColorOf(int n);
// One 1-pixel segment in series n's line colour (n may be 0); coordinates truncate to pixels.
void DrawSeriesLine(Canvas& canvas, double x1, double y1, double x2, double y2, int n);
// The pixels DrawSeriesLine draws between once the segment is cut to the coordinates the
// canvas handles (from, toward to); false when nothing of it is left.
bool SeriesLineEnds(double x1, double y1, double x2, double y2, Point& from, Point& to);

// The width of a numbered legend; a named one is wider.
constexpr int kLegendWidth = 25;
// Where an entry's text starts right of the legend's left edge.
constexpr int kSwatchLegendTextOffset = 11;
constexpr int kMarkerLegendTextOffset = 12;

// True for a name of spaces or TABs only (an empty heading cell): it is shown by its number.
bool IsBlankName(std::string_view name);
// 8 x 8 swatches, 12 pixels apart, then ". . ." where the next one no longer fits. Entry i
// (from 1) is labelled labels[i - 1], cut with "…" to rc's right edge, or with its number
// where labels has no such entry.
void DrawSwatchLegend(Canvas& canvas, const Rect& rc, int count, bool filled, std::span<const std::string> labels = {});
// 7-pixel markers, laid out and labelled as the swatch legend.
void DrawMarkerLegend(Canvas& canvas, const Rect& rc, int count, std::span<const std::string> labels = {});
// How many of count entries a legend height pixels tall shows before its ". . .".
int LegendEntriesShown(int height, int count);
// The texts of a named legend's first shown entries: nameOf(i) for entry i (from 1), or the
// number i where that is empty or blank. Only those entries are asked for.
std::vector<std::string> LegendLabels(int shown, const std::function<std::string(int)>& nameOf);
// The width of a legend holding labels after textOffset pixels, in the legend font: at least
// the numbered legend's, at most a third of imageWidth.
int LegendWidthFor(std::span<const std::string> labels, int textOffset, int imageWidth);
// A named legend: its entries' labels and its width.
struct NamedLegend {
    std::vector<std::string> labels;
    int nWidth = kLegendWidth;
};
// The legend of count entries named by nameOf (from 1) in a legend height pixels tall, in an
// image imageWidth wide; only the entries shown are named.
NamedLegend MakeNamedLegend(int height, int count, int textOffset, int imageWidth,
                            const std::function<std::string(int)>& nameOf);
// text, or its longest start that fits width pixels in font followed by "…"; empty when
// not even that fits. Cut between characters, never inside one.
std::string CutToWidth(const CFont& font, std::string_view text, int width);
// The graph title in the title font, centred in rc and clipped to it.
void DrawTitle(Canvas& canvas, const Rect& rc, std::string_view title);
void DrawImageBorder(Canvas& canvas, const Rect& rcImage);
// The image less its border: painters clip to it once the border is drawn, so that nothing
// drawn later (in an image too small for its layout) covers the border.
Rect InsideBorder(const Rect& rcImage);
// A gridline: a dashed 1-pixel grey (0x808080) line from (x1, y1) toward (x2, y2), end pixel
// left out.
void DrawGridLine(Canvas& canvas, int x1, int y1, int x2, int y2);

// Draws text in rc with the DrawText format in the font of fontKind (6 bold axis title,
// 4 data label, any other the axis title font); returns its extent. measureOnly draws nothing.
Extent DrawHorizontalText(Canvas& canvas, std::string_view text, const Rect& rc, int fontKind, unsigned format,
                          bool measureOnly);
// Draws text upward from (x, y) in the vertical font of fontKind (1 title, 2 small, 5 bold
// title), unclipped; centre moves the start down by half its length so it is centred on y.
Extent DrawVerticalText(Canvas& canvas, std::string_view text, int x, int y, int fontKind, bool centre,
                        bool measureOnly);

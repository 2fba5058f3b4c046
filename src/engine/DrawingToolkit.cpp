/*
 * Shared drawing helpers of the graph engine. SeriesSlot folds a series number into slot 1..16,
 * which picks a colour or, in grey mode (fill type 0), a grey or 6 x 6 hatch; line ends are first
 * clipped to a ±2^24 box so converting them to int stays defined. The legend draw loops and
 * LegendEntriesShown share one 12-pixel pitch and 8-pixel fit test, so a named legend asks only
 * for the labels that get drawn. Helpers that change the pen or font put the previous one back
 * before returning.
 */
#include "engine/DrawingToolkit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Font.h"
#include "engine/GraphFonts.h"
#include "engine/Markers.h"
#include "engine/Palette.h"
#include "engine/SettingsMirrors.h"

namespace {

constexpr int kSeriesPeriod = 16;
// One legend entry every 12 pixels; an entry fits only while its top plus the 8-pixel swatch stays
// within the legend.
constexpr int kLegendPitch = 12;
constexpr int kSwatchSize = 8;
constexpr std::string_view kLegendOverflow = ". . .";

// Mathematical modulo: 0..m-1 also for negative a.
int Mod(int a, int m) { return ((a % m) + m) % m; }

// Maps any n to 1..16, with 16 rather than 0 for multiples of the period: n=1 gives 1, n=16 gives
// Mod(-1,16)+1 = 16, n=0 gives 16, n=17 gives 1.
int SeriesSlot(int n) { return Mod(Mod(n, kSeriesPeriod) - 1, kSeriesPeriod) + 1; }

bool IsGreyMode() { return Mirrors().fillType == 0; }

// Selects a font for one scope and reselects the previous one on destruction, including on the
// legend loops' early return; copying is deleted so the restore runs once.
class ScopedFont {
public:
    ScopedFont(Canvas& canvas, const CFont& font) : m_canvas(canvas), m_pPrevious(canvas.SelectFont(&font)) {}
    ~ScopedFont() { m_canvas.SelectFont(m_pPrevious); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    Canvas& m_canvas;
    const CFont* m_pPrevious;
};

const CFont& HorizontalFontOfKind(int kind)
{
    const GraphFonts& fonts = TheGraphFonts();
    if (kind == kFontAxisTitleBold)
        return fonts.axisTitleBold;
    if (kind == kFontDataLabel)
        return fonts.dataLabel;
    return fonts.axisTitle;
}

const CFont& VerticalFontOfKind(int kind)
{
    const GraphFonts& fonts = TheGraphFonts();
    if (kind == kFontVerticalSmall)
        return fonts.verticalSmall;
    if (kind == kFontVerticalTitleBold)
        return fonts.verticalTitleBold;
    return fonts.verticalTitle;
}

// Series coordinates can come from values far beyond the axis. Cutting the segment to a box
// well beyond any canvas keeps the visible pixels and the conversion to int defined.
constexpr double kCoordLimit = double(1 << 24);

// Cuts the segment parametrically: t runs 0..1 from (x1, y1) to (x2, y2), each edge raises t0
// (entering) or lowers t1 (leaving), and t0 > t1 means a miss. Example: (0, 0) to (2^25, 0) gives
// t1 = 0.5, so x2 becomes 2^24.
bool ClipSegmentToLimit(double& x1, double& y1, double& x2, double& y2)
{
    // Within the box nothing is cut (and NaN fails the test).
    if (std::abs(x1) <= kCoordLimit && std::abs(y1) <= kCoordLimit && std::abs(x2) <= kCoordLimit &&
        std::abs(y2) <= kCoordLimit)
        return true;
    // Infinities also fail the box test above; they cannot be cut, so the segment is dropped.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + kCoordLimit, kCoordLimit - x1, y1 + kCoordLimit, kCoordLimit - y1};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: wholly outside when q < 0, otherwise this edge limits nothing.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The far end is moved first because it is computed from the unmoved x1 and y1.
    if (t1 < 1.0) {
        x2 = x1 + t1 * dx;
        y2 = y1 + t1 * dy;
    }
    if (t0 > 0.0) {
        x1 += t0 * dx;
        y1 += t0 * dy;
    }
    return true;
}

Color SeriesLineColor(int n)
{
    if (!IsGreyMode())
        return SeriesColor(SeriesSlot(n) - 1);
    // Grey mode ignores the 16-slot cycle and repeats every 3: n = 1 black, 2 grey, 3 or 0 light
    // grey.
    switch (Mod(n, 3)) {
    case 1: return kBlack;
    case 2: return kGrey;
    default: return kLightGrey;
    }
}

void DrawLegendText(Canvas& canvas, std::string_view text, int x, int y)
{
    canvas.DrawText(text, Rect::FromCorner(x, y, 10, 10), kDtLeft | kDtTop | kDtNoClip);
}

}   // namespace

PatternTile HatchTile(int slot)
{
    PatternTile tile;
    // Slots 10..14 draw the same patterns as 5..9, on light grey instead of white.
    const Color background = (slot >= 10 && slot <= 14) ? kLightGrey : kWhite;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            bool black = false;
            switch (slot) {
            case 5:
            // Slot 5 inks cells where x - y is a multiple of 3, such as (0,0), (1,1) and (3,0);
            // Mod keeps negative differences in 0..2.
            case 10: black = Mod(x - y, 3) == 0; break;
            case 6:
            case 11: black = Mod(x + y, 3) == 2; break;
            case 7:
            case 12: black = (x + y) % 2 == 0; break;
            case 8:
            case 13: black = y % 2 == 1; break;
            case 9:
            case 14: black = x % 2 == 1; break;
            case 15: black = x % 2 == 1 || y % 2 == 1; break;
            case 16: black = x % 3 != 0 && y % 3 != 0; break;
            default: break;
            }
            tile[size_t(y * 6 + x)] = black ? kBlack : background;
        }
    }
    return tile;
}

Brush MakeSeriesBrush(int n, bool forceColor)
{
    const int s = SeriesSlot(n);
    if (!IsGreyMode() || forceColor)
        return Brush::Solid(SeriesColor(s - 1));
    switch (s) {
    case 1: return Brush::Solid(kBlack);
    case 2: return Brush::Solid(kGrey);
    case 3: return Brush::Solid(kLightGrey);
    case 4: return Brush::Solid(kWhite);
    default: return Brush::Pattern(HatchTile(s));
    }
}

void FillSeriesRect(Canvas& canvas, const Rect& rc, int n) { canvas.FillRect(rc, MakeSeriesBrush(n, false)); }

void FrameBlack(Canvas& canvas, const Rect& rc) { canvas.FrameRect(rc, Brush::Solid(kBlack)); }

Color SeriesLineColorOf(int n) { return SeriesLineColor(n); }

bool SeriesLineEnds(double x1, double y1, double x2, double y2, Point& from, Point& to)
{
    if (!ClipSegmentToLimit(x1, y1, x2, y2))
        return false;
    from = {int(x1), int(y1)};
    to = {int(x2), int(y2)};
    return true;
}

void DrawSeriesLine(Canvas& canvas, double x1, double y1, double x2, double y2, int n)
{
    Point from, to;
    if (!SeriesLineEnds(x1, y1, x2, y2, from, to))
        return;
    // SelectPen returns the pen it replaces, which is put back so the caller's pen survives.
    const Pen previous = canvas.SelectPen(Pen::Solid(1, SeriesLineColor(n)));
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);
    canvas.SelectPen(previous);
}

namespace {

// Entry i's text: its label cut to the legend, or its number as in a numbered legend.
std::string LegendEntryText(std::span<const std::string> labels, int i, int width)
{
    // Entries count from 1: with 3 labels, entry 3 uses labels[2] and entry 4 shows "4".
    if (size_t(i) > labels.size())
        return std::to_string(i);
    return CutToWidth(TheGraphFonts().legend, labels[size_t(i) - 1], width);
}

}   // namespace

void DrawSwatchLegend(Canvas& canvas, const Rect& rc, int count, bool filled, std::span<const std::string> labels)
{
    ScopedFont font(canvas, TheGraphFonts().legend);
    for (int i = 1; i <= count; ++i) {
        // Example: rc.top 0, rc.bottom 30: entries at y 0 and 12 fit (8 and 20 <= 30), entry 3 at
        // y 24 would end at 32, so ". . ." goes at y 22 instead.
        const int y = rc.top + (i - 1) * kLegendPitch;
        if (y + kSwatchSize > rc.bottom) {
            DrawLegendText(canvas, kLegendOverflow, rc.left + 5, y - 2);
            return;
        }
        const Rect swatch = Rect::FromCorner(rc.left, y, kSwatchSize, kSwatchSize);
        // Fill before the frame so the black outline stays on top of the fill's edge pixels.
        if (filled)
            FillSeriesRect(canvas, swatch, i);
        FrameBlack(canvas, swatch);
        DrawLegendText(canvas, LegendEntryText(labels, i, rc.Width() - kSwatchLegendTextOffset),
                       rc.left + kSwatchLegendTextOffset, y - 2);
    }
}

void DrawMarkerLegend(Canvas& canvas, const Rect& rc, int count, std::span<const std::string> labels)
{
    ScopedFont font(canvas, TheGraphFonts().legend);
    for (int i = 1; i <= count; ++i) {
        const int y = rc.top + (i - 1) * kLegendPitch;
        // Same 8-pixel fit test as the swatch legend, so LegendEntriesShown counts for both.
        if (y + kSwatchSize > rc.bottom) {
            DrawLegendText(canvas, kLegendOverflow, rc.left + 5, y - 5);
            return;
        }
        DrawMarker(canvas, rc.left + 4, y + 3, i, 7);
        DrawLegendText(canvas, LegendEntryText(labels, i, rc.Width() - kMarkerLegendTextOffset),
                       rc.left + kMarkerLegendTextOffset, y - 3);
    }
}

bool IsBlankName(std::string_view name) { return name.find_first_not_of(" \t") == std::string_view::npos; }

int LegendEntriesShown(int height, int count)
{
    if (height < kSwatchSize || count <= 0)
        return 0;
    // Inverse of the draw loops' test (i - 1) * 12 + 8 <= height: height 30 gives (30 - 8) / 12 +
    // 1 = 2, as traced in DrawSwatchLegend.
    return std::min(count, (height - kSwatchSize) / kLegendPitch + 1);
}

std::vector<std::string> LegendLabels(int shown, const std::function<std::string(int)>& nameOf)
{
    std::vector<std::string> labels;
    labels.reserve(size_t(std::max(0, shown)));
    for (int i = 1; i <= shown; ++i) {
        std::string name = nameOf(i);
        const bool blank = IsBlankName(name);
        labels.push_back(blank ? std::to_string(i) : std::move(name));
    }
    return labels;
}

int LegendWidthFor(std::span<const std::string> labels, int textOffset, int imageWidth)
{
    const CFont& font = TheGraphFonts().legend;
    int widest = 0;
    for (const std::string& label : labels)
        widest = std::max(widest, font.Measure(label).cx);
    // A third of the image caps the text-based width, but the numbered width of 25 still wins
    // below it: offset 11, widest 40, imageWidth 120 give max(25, min(51, 40)) = 40.
    return std::max(kLegendWidth, std::min(textOffset + widest, imageWidth / 3));
}

NamedLegend MakeNamedLegend(int height, int count, int textOffset, int imageWidth,
                            const std::function<std::string(int)>& nameOf)
{
    NamedLegend legend;
    legend.labels = LegendLabels(LegendEntriesShown(height, count), nameOf);
    legend.nWidth = LegendWidthFor(legend.labels, textOffset, imageWidth);
    return legend;
}

std::string CutToWidth(const CFont& font, std::string_view text, int width)
{
    if (font.Measure(text).cx <= width)
        return std::string(text);
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";   // U+2026
    const int room = width - font.Measure(kEllipsis).cx;
    // When the ellipsis alone exceeds width, nothing is returned, not even the ellipsis.
    if (room < 0)
        return {};
    // The starts that end between characters (UTF-8 continuation bytes are 10xxxxxx); the
    // widths of longer starts never shrink, so the longest that fits is found by halving.
    std::vector<size_t> ends;
    // Each offset from 1 whose byte starts a character ends a prefix; the empty prefix is the lo
    // == 0 case below, and the full text already failed above.
    for (size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    size_t lo = 0, hi = ends.size();   // ends[0 .. lo) fit; ends[hi ..) do not
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        // Halving relies on prefix widths growing with length; lo ends as the count of prefixes
        // that fit, and 0 leaves the ellipsis alone.
        if (font.Measure(text.substr(0, ends[mid])).cx <= room)
            lo = mid + 1;
        else
            hi = mid;
    }
    std::string cut(text.substr(0, lo == 0 ? 0 : ends[lo - 1]));
    cut += kEllipsis;
    return cut;
}

void DrawTitle(Canvas& canvas, const Rect& rc, std::string_view title)
{
    ScopedFont font(canvas, TheGraphFonts().title);
    canvas.DrawText(title, rc, kDtCenter | kDtVCenter);
}

void DrawImageBorder(Canvas& canvas, const Rect& rcImage) { FrameBlack(canvas, rcImage); }

Rect InsideBorder(const Rect& rcImage)
{
    return {rcImage.left + 1, rcImage.top + 1, rcImage.right - 1, rcImage.bottom - 1};
}

Extent DrawHorizontalText(Canvas& canvas, std::string_view text, const Rect& rc, int fontKind, unsigned format,
                          bool measureOnly)
{
    ScopedFont font(canvas, HorizontalFontOfKind(fontKind));
    const Extent extent = canvas.GetTextExtent(text);
    if (!measureOnly)
        canvas.DrawText(text, rc, format);
    return extent;
}

Extent DrawVerticalText(Canvas& canvas, std::string_view text, int x, int y, int fontKind, bool centre,
                        bool measureOnly)
{
    ScopedFont font(canvas, VerticalFontOfKind(fontKind));
    const Extent extent = canvas.GetTextExtent(text);
    if (centre)
        y += extent.cx / 2;
    if (!measureOnly)
        canvas.DrawText(text, Rect::FromCorner(x, y, 10, 10), kDtLeft | kDtTop | kDtNoClip);
    return extent;
}

void DrawGridLine(Canvas& canvas, int x1, int y1, int x2, int y2)
{
    const Pen old = canvas.SelectPen(Pen::Dashed(kGrey));
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
    canvas.SelectPen(old);
}

#pragma once
// The one drawing surface of the system: an in-memory 24-bit raster with a current pen,
// brush, font, position and optional clip rectangle. Every operation writes only pixels
// inside both the bitmap and the clip; coordinates may be negative or far outside.
// Rectangles are right- and bottom-exclusive.
#include <array>
#include <optional>
#include <string_view>

#include "base/Bitmap.h"
#include "base/Color.h"
#include "base/Geometry.h"
#include "engine/Font.h"

enum class PenStyle { Solid, Dash, Null };

// A dashed line draws kDashOn pixels, leaves kDashOff, and so on, counted from its start.
inline constexpr int kDashOn = 4;
inline constexpr int kDashOff = 2;

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;   // 1 or 3 (any width >= 2 draws a width x width square at each point)
    Color color = kBlack;

    static constexpr Pen Solid(int width, Color c) { return {PenStyle::Solid, width, c}; }
    static constexpr Pen Dashed(Color c) { return {PenStyle::Dash, 1, c}; }
    static constexpr Pen Null() { return {PenStyle::Null, 1, kBlack}; }
    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

// A 6 x 6 tile, row-major (index y * 6 + x), repeated from the canvas origin.
using PatternTile = std::array<Color, 36>;

struct Brush {
    enum class Kind { Solid, Pattern, Null };
    Kind kind = Kind::Solid;
    Color color = kWhite;
    PatternTile tile{};

    static Brush Solid(Color c) { return {Kind::Solid, c, {}}; }
    static Brush Pattern(const PatternTile& t) { return {Kind::Pattern, kBlack, t}; }
    static Brush Null() { return {Kind::Null, kWhite, {}}; }
    // The colour this brush paints at canvas pixel (x, y).
    Color ColorAt(int x, int y) const
    {
        if (kind != Kind::Pattern)
            return color;
        int tx = ((x % 6) + 6) % 6, ty = ((y % 6) + 6) % 6;
        return tile[size_t(ty * 6 + tx)];
    }
};

// DrawText format bits.
enum TextFormat : unsigned {
    kDtLeft = 0x000,
    kDtCenter = 0x001,
    kDtRight = 0x002,
    kDtTop = 0x000,
    kDtVCenter = 0x004,
    kDtBottom = 0x008,
    kDtNoClip = 0x100,
};

class Canvas {
public:
    // An off-screen canvas of any size, filled white.
    Canvas(int width, int height);
    explicit Canvas(Bitmap bitmap);

    int Width() const { return m_bitmap.width; }
    int Height() const { return m_bitmap.height; }
    const Bitmap& GetBitmap() const { return m_bitmap; }
    // Pixels written through this are unseen by the canvas, so it stops trusting what it knew.
    Bitmap& GetBitmap()
    {
        m_bLent = true;
        m_uniform.reset();
        return m_bitmap;
    }
    Color GetPixel(int x, int y) const;   // black outside the bitmap

    // Current objects; each Select returns the one it replaced. A new canvas has a solid black
    // 1-pixel pen, a solid white brush and the initial font.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    const CFont* SelectFont(const CFont* font);   // nullptr selects the initial font
    const Pen& CurrentPen() const { return m_pen; }
    const Brush& CurrentBrush() const { return m_brush; }
    const CFont& CurrentFont() const;

    // Restricts later drawing to rc (an empty rc allows nothing); nullopt removes the restriction.
    void SelectClipRgn(std::optional<Rect> rc);
    std::optional<Rect> GetClipRgn() const { return m_clip; }
    // The pixels drawing can reach now: the bitmap within the clip.
    Rect VisibleBounds() const { return DrawBounds(); }

    // Every pixel of rc set to c.
    void FillSolidRect(const Rect& rc, Color c);
    // Every pixel of rc painted with the brush (pattern tiles aligned to the canvas origin);
    // a Null brush paints nothing.
    void FillRect(const Rect& rc, const Brush& brush);
    // The first and last row and column of rc painted with the brush; the inside untouched;
    // an empty rc draws nothing.
    void FrameRect(const Rect& rc, const Brush& brush);

    void MoveTo(int x, int y);
    Point GetCurrentPosition() const { return m_pos; }
    // The Bresenham line from the current position toward (x, y), leaving out the end pixel
    // (a zero-length line draws nothing); (x, y) becomes current. A width-w pen paints a
    // w x w square centred on each of those pixels; dashes restart at the start of every line.
    void LineTo(int x, int y);
    // The ellipse inscribed in rc (touching columns left and right-1, rows top and bottom-1):
    // the inside with the current brush, then the closed 1-pixel outline with the current pen
    // (a w x w square on each outline pixel for width w). An empty rc draws nothing.
    void Ellipse(const Rect& rc);

    // Width along the text (cx) and the font height (cy) in the current font; the same for a
    // vertical font as for its horizontal twin. Empty text: cx 0, cy the height.
    Extent GetTextExtent(std::string_view utf8) const;
    // Height of the current font, or nullopt when no font file was found.
    std::optional<int> GetTextMetrics() const;
    // One line in black in the current font, transparently, placed in rc by format
    // (left/centre/right, top/centre/bottom, from GetTextExtent); clipped to rc unless
    // kDtNoClip. A vertical font starts at rc's top-left corner and runs upward, the glyphs
    // right of it (columns left .. left+cy-1, rows top-cx+1 .. top); alignment does not apply.
    void DrawText(std::string_view utf8, const Rect& rc, unsigned format);

    // Copies src's pixels of srcRect (cut to src's bitmap) unchanged, srcRect's top-left
    // landing on dst. src may be this canvas.
    void BitBlt(Point dst, const Canvas& src, const Rect& srcRect);
    // As BitBlt, but source pixels of the transparent colour leave this canvas unchanged.
    void TransparentImage(Point dst, const Canvas& src, const Rect& srcRect, Color transparent);

private:
    Rect DrawBounds() const;              // the bitmap intersected with the clip
    void Touch() { m_uniform.reset(); }   // before any pixel may change
    void Blit(Point dst, const Canvas& src, const Rect& srcRect, const Color* pTransparent);

    Bitmap m_bitmap;
    Pen m_pen;
    Brush m_brush;
    const CFont* m_pFont = nullptr;
    std::optional<Rect> m_clip;
    Point m_pos;
    // The colour of every pixel while that is known: a fresh canvas is white, and a fill of the
    // whole bitmap makes it one colour again unless the bitmap was lent out. A fill with that
    // colour then writes nothing (a graph's image is filled twice over the fresh canvas).
    std::optional<Color> m_uniform;
    bool m_bLent = false;
};

// Narrows the canvas's clip to rc within the clip it found, and puts that clip back when it
// goes: drawing code restricts itself without widening what its caller allowed.
class ScopedClip {
public:
    ScopedClip(Canvas& canvas, const Rect& rc) : m_canvas(canvas), m_found(canvas.GetClipRgn()) { Narrow(rc); }
    ~ScopedClip() { m_canvas.SelectClipRgn(m_found); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

    // The clip found, narrowed to rc instead.
    void Narrow(const Rect& rc) { m_canvas.SelectClipRgn(m_found ? m_found->Intersected(rc) : rc); }

private:
    Canvas& m_canvas;
    std::optional<Rect> m_found;
};

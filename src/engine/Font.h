#pragma once
// Fonts rendered with FreeType: hinted, monochrome, at 96 DPI as the handheld drew them.
// A font's size is in tenths of a point; its pixel em is round(size * 96 / 720).
// A vertical font draws the horizontal glyphs turned 90 degrees counter-clockwise.
// Each font file is opened once per process and shared; a font finds its file, sets its size
// and renders each glyph only when first measured or drawn, and keeps the glyphs.
#include <memory>
#include <string>
#include <string_view>

#include "base/Bitmap.h"
#include "base/Geometry.h"

struct FontSearchPaths;

struct FontSpec {
    std::string face = "Tahoma";
    int pointTenths = 80;   // 8 pt
    int weight = 400;       // 400 normal, 700 bold
    bool vertical = false;
};

class CFont {
public:
    // Never fails: with no font file at all the font measures and draws nothing.
    explicit CFont(const FontSpec& spec);
    // The same, looking for the font files in paths instead of the default places.
    CFont(const FontSpec& spec, const FontSearchPaths& paths);
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    const FontSpec& Spec() const { return m_spec; }
    bool IsVertical() const { return m_spec.vertical; }
    bool IsBold() const { return m_spec.weight >= 600; }
    int PixelEm() const;
    // False when no font file was found; such a font measures 0 x 0 and draws nothing.
    bool HasFace() const;

    // Width along the text (sum of the glyph advances) and height (Windows ascent + descent),
    // the same for a vertical font. Text is UTF-8; invalid bytes count as U+FFFD.
    Extent Measure(std::string_view utf8) const;
    // Windows ascent + descent (OS/2 usWinAscent + usWinDescent scaled to the em and rounded,
    // as GDI's tmHeight); 0 when no font file was found.
    int Height() const;
    // Rows from the top of the text cell to the baseline.
    int Ascent() const;

    // Where one glyph's ink lies relative to the pen of a horizontal font (the pen at the text
    // cell's top-left), and how far the pen moves on; all 0 when no font file was found.
    struct GlyphBox {
        int advance = 0;
        int dx = 0;
        int dy = 0;
        int width = 0;
        int height = 0;
    };
    GlyphBox Box(char32_t cp) const;
    // One glyph as Draw draws it with the pen at (x, y): a text is the union of its glyphs.
    void DrawGlyph(Bitmap& target, const Rect& clip, int x, int y, char32_t cp, Color color) const;

    // Draws the text's glyphs in color, nothing else (no background).
    // Horizontal: (x, y) is the top-left of the text cell.
    // Vertical: (x, y) is where the text starts; it runs upward, glyphs to the right of x: the
    // cell covers columns x .. x + Height() - 1 and rows y - cx + 1 .. y.
    // Only pixels inside clip (already intersected with the bitmap) are written.
    void Draw(Bitmap& target, const Rect& clip, int x, int y, std::string_view utf8, Color color) const;

    // The canvas's initial font, Tahoma 8 pt regular; made once per run.
    static const CFont& Initial();

private:
    struct Impl;
    FontSpec m_spec;
    std::unique_ptr<Impl> m_pImpl;
};

#pragma once
// Fonts rendered with FreeType: hinted, monochrome, at 96 DPI as the handheld drew them.
// A font's size is in tenths of a point; its pixel em is round(size * 96 / 720).
// A vertical font draws the horizontal glyphs turned 90 degrees counter-clockwise.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Bitmap.h"
#include "engine/Geometry.h"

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
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    const FontSpec& Spec() const { return m_spec; }
    bool IsVertical() const { return m_spec.vertical; }
    int PixelEm() const;

    // Width along the text and height (Windows ascent + descent), the same for a vertical font.
    Extent Measure(std::string_view utf8) const;
    // Windows ascent + descent at this size; 0 when no font file was found.
    int Height() const;
    int Ascent() const;

    // Draws black text. Horizontal: (x, y) is the top-left of the text cell.
    // Vertical: (x, y) is where the text starts; it runs upward, glyphs to the right of x.
    // Only pixels inside clip (already intersected with the bitmap) are written.
    void Draw(Bitmap& target, const Rect& clip, int x, int y, std::string_view utf8, Color color) const;

    // The canvas's initial font, Tahoma 8 pt regular; made once per run.
    static const CFont& Initial();

private:
    struct Impl;
    FontSpec m_spec;
    std::unique_ptr<Impl> m_pImpl;
};

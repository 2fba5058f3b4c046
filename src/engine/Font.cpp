#include "engine/Font.h"

// Placeholder until the FreeType glyphs land: measures and draws nothing.
struct CFont::Impl {};

CFont::CFont(const FontSpec& spec) : m_spec(spec) {}
CFont::~CFont() = default;

int CFont::PixelEm() const { return (m_spec.pointTenths * 96 + 360) / 720; }
Extent CFont::Measure(std::string_view) const { return {}; }
int CFont::Height() const { return 0; }
int CFont::Ascent() const { return 0; }
void CFont::Draw(Bitmap&, const Rect&, int, int, std::string_view, Color) const {}

const CFont& CFont::Initial()
{
    static const CFont font(FontSpec{});
    return font;
}

#include "engine/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/TextConvert.h"
#include "engine/GlyphFaces.h"

namespace {

using i64 = long long;

// One opened font file, shared by every CFont drawn from it.
struct FaceEntry {
    FT_Face face = nullptr;   // null when the file could not be opened
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
};

// The faces live for the whole process and are never closed: fonts live until exit, and
// closing them from static destructors would race the fonts' own destruction.
class FaceRegistry {
public:
    static FaceRegistry& Get()
    {
        static FaceRegistry* registry = new FaceRegistry;
        return *registry;
    }

    const FaceEntry& Open(const std::string& path)
    {
        auto [it, added] = m_faces.try_emplace(path);
        if (!added)
            return it->second;
        FaceEntry& entry = it->second;
        if (!m_library && FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            return entry;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, path.c_str(), 0, &face) != 0)
            return entry;
        entry.face = face;
        entry.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent > 0) {
            entry.winAscent = os2->usWinAscent;
            entry.winDescent = os2->usWinDescent;
        } else {
            entry.winAscent = face->ascender;
            entry.winDescent = -face->descender;
        }
        return entry;
    }

private:
    FT_Library m_library = nullptr;
    std::map<std::string, FaceEntry> m_faces;
};

void ReportFontChoice(const FontFile& file)
{
    static bool reportedFallback = false, reportedNone = false;
    if (file.path.empty() && !reportedNone) {
        reportedNone = true;
        std::fprintf(stderr, "tallyplot: no font file found (Tahoma or DejaVu Sans); text is not drawn\n");
    } else if (file.isFallback && !reportedFallback) {
        reportedFallback = true;
        std::fprintf(stderr, "tallyplot: Tahoma not found; drawing text with %s\n", file.path.c_str());
    }
}

// A glyph as drawn: a mask in its final orientation, placed relative to the pen position.
struct Glyph {
    bool loaded = false;
    int advance = 0;
    int dx = 0;   // mask's left column minus the pen's x
    int dy = 0;   // mask's top row minus the pen's y
    int width = 0;
    int height = 0;
    std::vector<uint8_t> mask;   // width * height, 1 = ink
};

// Rows and columns of a rendered FreeType bitmap as 0/1 bytes.
std::vector<uint8_t> MaskOf(const FT_Bitmap& bitmap)
{
    const int w = int(bitmap.width), h = int(bitmap.rows);
    std::vector<uint8_t> mask(size_t(w) * size_t(h));
    uint8_t* out = mask.data();
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    for (int r = 0; r < h; ++r, out += w) {
        const unsigned char* row = bitmap.buffer + i64(r) * bitmap.pitch;
        if (mono) {
            for (unsigned c = 0; c < unsigned(w); ++c)
                out[c] = uint8_t((row[c >> 3] >> (7 - (c & 7))) & 1);
        } else {
            for (int c = 0; c < w; ++c)
                out[c] = row[c] >= 128 ? 1 : 0;
        }
    }
    return mask;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_RENDER;

// Same strokes, whatever the spacing: at large sizes Tahoma Bold's outlines are the regular
// ones spaced wider, and still need emboldening to look bold.
bool SameGlyph(FT_GlyphSlot a, const Glyph& b)
{
    return int(a->bitmap.width) == b.width && int(a->bitmap.rows) == b.height && MaskOf(a->bitmap) == b.mask;
}

}   // namespace

struct CFont::Impl {
    // A file that draws the characters the face lacks, at the face's pixel em; opened when the
    // first such character is met.
    struct Fallback {
        std::string path;
        bool tried = false;
        FT_Face face = nullptr;   // null when the file could not be opened or sized
        FT_Size size = nullptr;
        bool embolden = false;
    };

    FontSearchPaths paths;
    bool resolved = false;
    FontFile file;
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    bool sizeTried = false;
    bool emboldened = false;
    int em = 1;
    int ascent = 0;
    int height = 0;
    std::array<Glyph, 128> ascii;
    std::unordered_map<char32_t, Glyph> others;
    bool fallbacksListed = false;
    std::vector<Fallback> fallbacks;

    explicit Impl(const FontSearchPaths& p) : paths(p) {}
    ~Impl()
    {
        if (size)
            FT_Done_Size(size);
        for (Fallback& fallback : fallbacks)
            if (fallback.size)
                FT_Done_Size(fallback.size);
    }

    void Resolve(const CFont& font)
    {
        if (resolved)
            return;
        resolved = true;
        em = std::clamp(font.PixelEm(), 1, 1000);
        file = FindFontFile(font.IsBold(), paths);
        ReportFontChoice(file);
        if (file.path.empty())
            return;
        const FaceEntry& entry = FaceRegistry::Get().Open(file.path);
        if (!entry.face)
            return;
        face = entry.face;
        auto scale = [&](int units) {
            return int((i64(units) * em * 2 + entry.unitsPerEm) / (2 * i64(entry.unitsPerEm)));
        };
        ascent = scale(entry.winAscent);
        height = ascent + scale(entry.winDescent);
    }

    // A size of face at this font's pixel em; null when the face cannot take it.
    FT_Size NewSize(FT_Face of) const
    {
        FT_Size made = nullptr;
        if (!of || FT_New_Size(of, &made) != 0)
            return nullptr;
        FT_Activate_Size(made);
        if (FT_Set_Pixel_Sizes(of, 0, FT_UInt(em)) != 0) {
            FT_Done_Size(made);
            return nullptr;
        }
        return made;
    }

    bool EnsureSize(const CFont& font)
    {
        if (sizeTried)
            return size != nullptr;
        sizeTried = true;
        size = NewSize(face);
        if (!size)
            return false;
        emboldened = font.IsBold() && BoldDrawsLikeRegular();
        return true;
    }

    // A bold font needs emboldening when its file is not a bold design, or when the bold file's
    // glyphs at this size are the regular ones (some of Tahoma Bold's bitmap sizes are).
    bool BoldDrawsLikeRegular()
    {
        if (!(face->style_flags & FT_STYLE_FLAG_BOLD))
            return true;
        const FontFile regular = FindFontFile(false, paths);
        const FaceEntry& entry = FaceRegistry::Get().Open(regular.path);
        if (!entry.face || entry.face == face)
            return false;
        FT_Size probe = NewSize(entry.face);
        if (!probe)
            return false;
        bool same = true;
        for (char32_t cp : {U'H', U'n', U'0'}) {
            Glyph bold = RenderPlain(face, size, FT_Get_Char_Index(face, cp));
            FT_Activate_Size(probe);
            if (FT_Load_Char(entry.face, cp, kLoadFlags) != 0 || !SameGlyph(entry.face->glyph, bold)) {
                same = false;
                break;
            }
        }
        FT_Done_Size(probe);
        return same;
    }

    // The first fallback file that has cp, opened and sized on first use, and cp's glyph index
    // there; null when none has it.
    Fallback* FallbackFor(const CFont& font, char32_t cp, FT_UInt& index)
    {
        if (!fallbacksListed) {
            fallbacksListed = true;
            for (std::string& path : GlyphFallbackFiles(font.IsBold(), file, paths))
                fallbacks.push_back(Fallback{std::move(path)});
        }
        for (Fallback& fallback : fallbacks) {
            if (!fallback.tried) {
                fallback.tried = true;
                const FaceEntry& entry = FaceRegistry::Get().Open(fallback.path);
                fallback.size = NewSize(entry.face);
                fallback.face = fallback.size ? entry.face : nullptr;
                fallback.embolden = font.IsBold() && !(entry.face && (entry.face->style_flags & FT_STYLE_FLAG_BOLD));
            }
            if (fallback.face && (index = FT_Get_Char_Index(fallback.face, cp)) != 0)
                return &fallback;
        }
        return nullptr;
    }

    // The glyph of that index as FreeType renders it from one face at one size, with dx/dy
    // holding bitmap_left/bitmap_top.
    static Glyph RenderPlain(FT_Face from, FT_Size at, FT_UInt index)
    {
        Glyph g;
        g.loaded = true;
        FT_Activate_Size(at);
        if (FT_Load_Glyph(from, index, kLoadFlags | FT_LOAD_SBITS_ONLY | FT_LOAD_NO_HINTING) != 0) {
            // No bitmap at this size. A glyph without contours (the space) has nothing to hint,
            // and its rounded advance is the hinted one for these fonts; skipping the hinter
            // saves running the font's programs once per size just for spaces.
            if (FT_Load_Glyph(from, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
                return g;
            if (from->glyph->format == FT_GLYPH_FORMAT_OUTLINE && from->glyph->outline.n_contours == 0) {
                g.advance = int((from->glyph->advance.x + 32) >> 6);
                return g;
            }
            if (FT_Load_Glyph(from, index, kLoadFlags) != 0)
                return g;
        }
        const FT_GlyphSlot slot = from->glyph;
        g.advance = int((slot->advance.x + 32) >> 6);
        g.dx = slot->bitmap_left;
        g.dy = slot->bitmap_top;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.mask = MaskOf(slot->bitmap);
        return g;
    }

    Glyph Render(const CFont& font, char32_t cp)
    {
        Glyph g;
        g.loaded = true;
        if (!EnsureSize(font))
            return g;
        // A character the face lacks comes from the first fallback that has it, at the same
        // pixel em, on the face's baseline, with its own advance; controls and characters no
        // file has keep the face's own missing-glyph box.
        bool embolden = emboldened;
        const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
        FT_UInt index = FT_Get_Char_Index(face, cp), elsewhere = 0;
        if (index != 0 || control) {
            g = RenderPlain(face, size, index);
        } else if (Fallback* fallback = FallbackFor(font, cp, elsewhere)) {
            g = RenderPlain(fallback->face, fallback->size, elsewhere);
            embolden = fallback->embolden;
        } else {
            g = RenderPlain(face, size, index);
        }
        if (embolden) {
            // As a simulated bold does: each row ORed with itself one pixel to the right.
            if (g.width > 0) {
                std::vector<uint8_t> wide(size_t(g.width + 1) * size_t(g.height));
                for (int r = 0; r < g.height; ++r)
                    for (int c = 0; c <= g.width; ++c) {
                        const uint8_t* in = g.mask.data() + size_t(r) * size_t(g.width);
                        wide[size_t(r) * size_t(g.width + 1) + size_t(c)] =
                            (c < g.width && in[c]) || (c > 0 && in[c - 1]) ? 1 : 0;
                    }
                g.mask = std::move(wide);
                ++g.width;
            }
            ++g.advance;
        }
        const int left = g.dx, top = g.dy;
        g.dx = left;
        g.dy = ascent - top;
        if (font.IsVertical()) {
            // Turned counter-clockwise: the horizontal pixel (c, r) goes to column r and row
            // width - 1 - c; advancing along the text moves up.
            std::vector<uint8_t> turned(g.mask.size());
            for (int r = 0; r < g.height; ++r)
                for (int c = 0; c < g.width; ++c)
                    turned[size_t(g.width - 1 - c) * size_t(g.height) + size_t(r)] =
                        g.mask[size_t(r) * size_t(g.width) + size_t(c)];
            g.mask = std::move(turned);
            g.dx = ascent - top;
            g.dy = -(left + g.width - 1);
            std::swap(g.width, g.height);
        }
        return g;
    }

    const Glyph& GlyphFor(const CFont& font, char32_t cp)
    {
        Glyph& slot = cp < 128 ? ascii[cp] : others[cp];
        if (!slot.loaded)
            slot = Render(font, cp);
        return slot;
    }
};

CFont::CFont(const FontSpec& spec) : CFont(spec, DefaultFontSearchPaths()) {}

CFont::CFont(const FontSpec& spec, const FontSearchPaths& paths) : m_spec(spec), m_pImpl(std::make_unique<Impl>(paths))
{}

CFont::~CFont() = default;

int CFont::PixelEm() const { return int((i64(m_spec.pointTenths) * 96 + 360) / 720); }

bool CFont::HasFace() const
{
    m_pImpl->Resolve(*this);
    return m_pImpl->face != nullptr;
}

int CFont::Height() const
{
    m_pImpl->Resolve(*this);
    return m_pImpl->height;
}

int CFont::Ascent() const
{
    m_pImpl->Resolve(*this);
    return m_pImpl->ascent;
}

Extent CFont::Measure(std::string_view utf8) const
{
    m_pImpl->Resolve(*this);
    if (!m_pImpl->face)
        return {};
    i64 cx = 0;
    for (size_t i = 0; i < utf8.size();)
        cx += m_pImpl->GlyphFor(*this, NextUtf8CodePoint(utf8, i)).advance;
    return {int(std::min<i64>(cx, 1 << 30)), m_pImpl->height};
}

CFont::GlyphBox CFont::Box(char32_t cp) const
{
    m_pImpl->Resolve(*this);
    if (!m_pImpl->face)
        return {};
    const Glyph& g = m_pImpl->GlyphFor(*this, cp);
    return {g.advance, g.dx, g.dy, g.width, g.height};
}

namespace {

// The glyph's mask with its pen at (x, y), cut to clip.
void PaintGlyph(Bitmap& target, const Rect& clip, i64 x, i64 y, const Glyph& g, Color color)
{
    const i64 left = x + g.dx, top = y + g.dy;
    const i64 c0 = std::max<i64>(left, clip.left), c1 = std::min<i64>(left + g.width, clip.right);
    const i64 r0 = std::max<i64>(top, clip.top), r1 = std::min<i64>(top + g.height, clip.bottom);
    for (i64 r = r0; r < r1; ++r) {
        const uint8_t* in = g.mask.data() + size_t(r - top) * size_t(g.width);
        Color* out = target.Row(int(r));
        // A blend through a mask instead of a branch on each pixel's ink: the compiler
        // vectorises it, and it costs the same wherever the code or the glyphs lie.
        for (i64 c = c0; c < c1; ++c) {
            const uint32_t ink = 0u - uint32_t(in[c - left]);
            out[c].ref = (out[c].ref & ~ink) | (color.ref & ink);
        }
    }
}

}   // namespace

void CFont::DrawGlyph(Bitmap& target, const Rect& clip, int x, int y, char32_t cp, Color color) const
{
    m_pImpl->Resolve(*this);
    if (!m_pImpl->face || clip.IsEmpty())
        return;
    PaintGlyph(target, clip, x, y, m_pImpl->GlyphFor(*this, cp), color);
}

void CFont::Draw(Bitmap& target, const Rect& clip, int x, int y, std::string_view utf8, Color color) const
{
    m_pImpl->Resolve(*this);
    if (!m_pImpl->face || clip.IsEmpty())
        return;
    const bool vertical = IsVertical();
    i64 pen = 0;
    for (size_t i = 0; i < utf8.size();) {
        const Glyph& g = m_pImpl->GlyphFor(*this, NextUtf8CodePoint(utf8, i));
        PaintGlyph(target, clip, vertical ? i64(x) : x + pen, vertical ? y - pen : i64(y), g, color);
        pen += g.advance;
    }
}

const CFont& CFont::Initial()
{
    static const CFont font(FontSpec{});
    return font;
}

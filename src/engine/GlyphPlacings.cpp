#include "engine/GlyphPlacings.h"

#include "engine/HeldIndices.h"
#include "engine/TextOrigin.h"
#include "engine/TextUnion.h"

namespace {

// Offsets from a box's left edge that centred texts are placed at through the table.
constexpr int kReach = 1024;
// Offsets either side of the first text's that a table grown as reached holds at first.
constexpr int kHeldStart = 32;

}   // namespace

CGlyphPlacings::CGlyphPlacings(const CFont& font, int first, int last, bool grownAsReached)
    : m_font(font), m_nFirst(first), m_nLast(last), m_nLow(last - first + 1), m_nHigh(-1), m_nHeldFirst(first),
      m_bits(grownAsReached ? 0 : size_t(2 * (last - first + 1)))
{
    m_advance.fill(kUnknown);
}

void CGlyphPlacings::Hold(int low, int high)
{
    // A few labels' offsets at first, with room for their neighbours.
    HoldIndices(m_bits, m_nHeldFirst, 2, low, high, m_nFirst, m_nLast, kHeldStart);
}

void CGlyphPlacings::AskAllAdvances()
{
    for (unsigned c = 0; c < m_advance.size(); ++c)
        Advance(c);
    m_bAllAdvances = true;
}

CCentredTexts::CCentredTexts(CTextUnion& texts, const CFont& font, unsigned format)
    : m_texts(texts), m_nFormat(format), m_placings(font, -kReach, kReach, true)
{}

void CCentredTexts::Add(std::string_view utf8, const Rect& rc)
{
    if (!(rc == m_rc)) {
        Flush();
        m_rc = rc;
    }
    long long cx = 0;
    for (const char ch : utf8) {
        const unsigned char c = (unsigned char)ch;
        if (c >= 128 || m_placings.Advance(c) < 0) {
            m_texts.Add(utf8, rc, m_nFormat);
            return;
        }
        cx += m_placings.Advance(c);
    }
    // Where CTextUnion puts a centred text, from the box's left edge.
    long long pen = TextOffsetX(cx, rc, kDtCenter);
    if (!m_placings.Holds(pen) || !m_placings.Holds(pen + cx)) {
        m_texts.Add(utf8, rc, m_nFormat);
        return;
    }
    m_placings.Reach(int(pen), int(pen + cx));
    for (const char ch : utf8) {
        const unsigned char c = (unsigned char)ch;
        m_placings.Mark(int(pen), c);
        pen += m_placings.Advance(c);
    }
}

void CCentredTexts::Flush()
{
    m_placings.Take([&](int offset, unsigned c) {
        m_texts.AddGlyph(char32_t(c), static_cast<long long>(m_rc.left) + offset, m_rc, m_nFormat);
    });
}

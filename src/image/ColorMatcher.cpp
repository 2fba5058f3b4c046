/*
 * The table cannot be empty and holds at most 256 colours, since cached answers are stored as
 * bytes.
 */
#include "image/ColorMatcher.h"

#include <cassert>
#include <cstddef>

CColorMatcher::CColorMatcher(std::vector<Color> table) : m_table(std::move(table))
{
    assert(!m_table.empty() && m_table.size() <= 256);
    // Keys are 24-bit, so this matches none of them before the first search.
    m_keys.fill(0xFF000000u);
    m_lastKey = 0xFF000000u;
}

int CColorMatcher::Search(Color c) const
{
    // Only a strictly smaller distance replaces the best, so ties keep the lower index; an exact
    // match ends the scan.
    int best = 0;
    int bestDistance = INT32_MAX;
    for (size_t i = 0; i < m_table.size(); ++i) {
        int dr = int(c.R()) - int(m_table[i].R());
        int dg = int(c.G()) - int(m_table[i].G());
        int db = int(c.B()) - int(m_table[i].B());
        // At most 3 × 255² = 195075, well within int.
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
            if (distance == 0)
                break;
        }
    }
    return best;
}

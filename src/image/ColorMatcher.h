#pragma once
// Maps colours to the index of the nearest entry of a colour table (least squared RGB
// distance, the lower index on a tie). Remembers recent answers: a graph has few colours.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Color.h"

class CColorMatcher {
public:
    explicit CColorMatcher(std::vector<Color> table);

    int Index(Color c)
    {
        uint32_t key = c.ref & 0xFFFFFFu;
        if (key == m_lastKey)
            return m_lastIndex;
        uint32_t slot = (key * 2654435761u) >> (32 - kCacheBits);
        if (m_keys[slot] != key) {
            m_keys[slot] = key;
            m_values[slot] = uint8_t(Search(c));
        }
        m_lastKey = key;
        m_lastIndex = m_values[slot];
        return m_lastIndex;
    }

private:
    static constexpr int kCacheBits = 10;
    int Search(Color c) const;

    std::vector<Color> m_table;
    std::array<uint32_t, 1u << kCacheBits> m_keys;
    std::array<uint8_t, 1u << kCacheBits> m_values{};
    uint32_t m_lastKey;
    int m_lastIndex = 0;
};

#pragma once
// Storage for only the part of an index range that has been reached: a few labels touch a
// few words of a table as wide as the canvas.
#include <algorithm>
#include <cstddef>
#include <vector>

// items holds `per` entries for each index from first on. Widens it to hold low .. high
// (cut to lowest .. highest, all inclusive), new entries T{}: the first time with `margin`
// indices either side, later to at least twice what it held, so that filling it index by
// index costs its final size once.
template <class T>
void HoldIndices(std::vector<T>& items, long long& first, int per, long long low, long long high, long long lowest,
                 long long highest, long long margin)
{
    const long long held = static_cast<long long>(items.size()) / per;
    long long from = low, to = high;
    if (held == 0) {
        from -= margin;
        to += margin;
    } else {
        from = std::min(from, low < first ? first - held : first);
        to = std::max(to, high >= first + held ? first + 2 * held - 1 : first + held - 1);
    }
    from = std::max(from, lowest);
    to = std::min(to, highest);
    std::vector<T> wider(static_cast<size_t>((to - from + 1) * per), T{});
    if (held > 0)
        std::copy(items.begin(), items.end(), wider.begin() + (first - from) * per);
    items = std::move(wider);
    first = from;
}

#pragma once
// Integer device-pixel geometry. Rectangles are right- and bottom-exclusive:
// a Rect covers left <= x < right, top <= y < bottom.
#include <algorithm>

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Width and height of a text or an area (cx along the text).
struct Extent {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const Extent&, const Extent&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect FromCorner(int x, int y, int cx, int cy) { return {x, y, x + cx, y + cy}; }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr Point CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty (all zero) when the two do not overlap.
    constexpr Rect Intersected(const Rect& o) const
    {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        return r.IsEmpty() ? Rect{} : r;
    }
    // The rectangle that also covers the right column and the bottom row: what a frame drawn
    // through the four corner points covers, when a rule gives the corners inclusive.
    constexpr Rect Closed() const { return {left, top, right + 1, bottom + 1}; }
    // Grown by d on every side.
    constexpr Rect Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    constexpr void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr Rect Offsetted(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Swaps edges so that left <= right and top <= bottom.
    constexpr Rect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

#pragma once
// Where DrawText starts a horizontal text: one rule for the canvas and for the text unions, which
// must put each glyph exactly where DrawText would.
#include <algorithm>

#include "base/Geometry.h"
#include "engine/Canvas.h"

// The start's distance from rc's left edge for a text cx wide (kDtRight before kDtCenter), and
// from rc's top for a text cy high (kDtBottom before kDtVCenter).
constexpr long long TextOffsetX(long long cx, const Rect& rc, unsigned format)
{
    const long long room = static_cast<long long>(rc.right) - rc.left;
    if (format & kDtRight)
        return room - cx;
    return (format & kDtCenter) ? (room - cx) / 2 : 0;
}
constexpr long long TextOffsetY(long long cy, const Rect& rc, unsigned format)
{
    const long long room = static_cast<long long>(rc.bottom) - rc.top;
    if (format & kDtBottom)
        return room - cy;
    return (format & kDtVCenter) ? (room - cy) / 2 : 0;
}

// A text that starts this far away cannot reach a bitmap; starts are kept within it, so they
// fit an int.
constexpr long long kTextFar = 1LL << 30;

// The start itself, kept within kTextFar.
constexpr long long TextOriginX(long long cx, const Rect& rc, unsigned format)
{
    return std::clamp(rc.left + TextOffsetX(cx, rc, format), -kTextFar, kTextFar);
}
constexpr long long TextOriginY(long long cy, const Rect& rc, unsigned format)
{
    return std::clamp(rc.top + TextOffsetY(cy, rc, format), -kTextFar, kTextFar);
}

#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/LineSteps.h"
#include "engine/TextOrigin.h"

// Every primitive first maps its shape to pixels in 64-bit coordinates (so far-away or huge
// shapes never overflow), cuts it to DrawBounds(), returns when nothing is left, and only
// then loops over rows. Which pixels a shape covers is kept apart from how they are painted.

namespace {

using i64 = long long;
using u128 = unsigned __int128;

// Writes the pixels of [left, right) x [top, bottom) that lie inside bounds.
template <typename PaintRow>
void ForEachRow(const Rect& bounds, i64 left, i64 top, i64 right, i64 bottom, PaintRow paint)
{
    left = std::max<i64>(left, bounds.left);
    top = std::max<i64>(top, bounds.top);
    right = std::min<i64>(right, bounds.right);
    bottom = std::min<i64>(bottom, bounds.bottom);
    if (left >= right || top >= bottom)
        return;
    for (i64 y = top; y < bottom; ++y)
        paint(int(y), int(left), int(right));
}

// std::fill on Color is not vectorised; copying a 16-pixel block is several times faster.
void FillColors(Color* p, int n, Color c)
{
    if (n < 16) {   // narrow bars and frame sides: not worth building the block
        for (int i = 0; i < n; ++i)
            p[i] = c;
        return;
    }
    Color block[16];
    std::fill(std::begin(block), std::end(block), c);
    int i = 0;
    for (; i + 16 <= n; i += 16)
        std::memcpy(p + i, block, sizeof block);
    for (; i < n; ++i)
        p[i] = c;
}

void FillBox(Bitmap& bmp, const Rect& bounds, i64 left, i64 top, i64 right, i64 bottom, Color c)
{
    left = std::max<i64>(left, bounds.left);
    right = std::min<i64>(right, bounds.right);
    if (right - left == 1) {   // frame sides and the bars of crowded graphs: one column
        top = std::max<i64>(top, bounds.top);
        bottom = std::min<i64>(bottom, bounds.bottom);
        if (top >= bottom)
            return;
        Color* p = bmp.Row(int(top)) + left;
        for (i64 y = top; y < bottom; ++y, p += bmp.width)
            *p = c;
        return;
    }
    ForEachRow(bounds, left, top, right, bottom,
               [&](int y, int x1, int x2) { FillColors(bmp.Row(y) + x1, x2 - x1, c); });
}

void BrushBox(Bitmap& bmp, const Rect& bounds, i64 left, i64 top, i64 right, i64 bottom, const Brush& brush)
{
    if (brush.kind == Brush::Kind::Null)
        return;
    if (brush.kind == Brush::Kind::Solid) {
        FillBox(bmp, bounds, left, top, right, bottom, brush.color);
        return;
    }
    ForEachRow(bounds, left, top, right, bottom, [&](int y, int x1, int x2) {
        const Color* tileRow = brush.tile.data() + ((y % 6) + 6) % 6 * 6;
        int tx = ((x1 % 6) + 6) % 6;
        Color* row = bmp.Row(y);
        for (int x = x1; x < x2; ++x) {
            row[x] = tileRow[tx];
            if (++tx == 6)
                tx = 0;
        }
    });
}

// The pixels a w x w pen square covers around a point: offsets lo .. hi.
struct PenReach {
    i64 lo;
    i64 hi;
};

PenReach ReachOf(int width)
{
    i64 w = std::max(width, 1);
    return {-(w / 2), w - 1 - w / 2};
}

// Inclusive column range [a, b] of row i (0-based inside the rectangle) of the ellipse
// inscribed in a w x h rectangle; empty (a > b) outside 0 .. h-1.
// With u = 2j - (w-1) and v = 2i - (h-1) the half-pixel offsets of a pixel centre from the
// ellipse centre, a pixel is inside when (u / w)^2 + (v / h)^2 <= 1. Every row keeps at least
// its middle pixel(s) and the middle row(s) span the whole width, so the ellipse touches all
// four sides even when it is very thin.
std::pair<i64, i64> EllipseSpan(i64 w, i64 h, i64 i)
{
    if (i < 0 || i >= h)
        return {1, 0};
    i64 v = 2 * i - (h - 1);
    i64 parity = (w - 1) & 1;
    i64 u = w - 1;
    if (std::llabs(v) > 1) {
        long double hd = static_cast<long double>(h), vd = static_cast<long double>(v);
        long double r = static_cast<long double>(w) * std::sqrt(hd * hd - vd * vd) / hd;
        u = std::min<i64>(static_cast<i64>(std::floor(r)), w - 1);
        if ((u & 1) != parity)
            --u;
        constexpr i64 kExact = i64(1) << 30;
        if (w <= kExact && h <= kExact) {
            u128 limit = u128(w) * u128(w) * (u128(h) * u128(h) - u128(v * v));
            auto inside = [&](i64 uu) { return u128(uu) * u128(uu) * u128(h) * u128(h) <= limit; };
            while (u + 2 <= w - 1 && inside(u + 2))
                u += 2;
            while (u >= 0 && !inside(u))
                u -= 2;
        }
        u = std::max(u, parity);
    }
    return {((w - 1) - u) / 2, ((w - 1) + u) / 2};
}

}   // namespace

Canvas::Canvas(int width, int height) : m_bitmap(width, height, kWhite), m_uniform(kWhite) {}

Canvas::Canvas(Bitmap bitmap) : m_bitmap(std::move(bitmap)) {}

Color Canvas::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_bitmap.width || y >= m_bitmap.height)
        return kBlack;
    return m_bitmap.At(x, y);
}

Pen Canvas::SelectPen(const Pen& pen) { return std::exchange(m_pen, pen); }

Brush Canvas::SelectBrush(const Brush& brush) { return std::exchange(m_brush, brush); }

const CFont* Canvas::SelectFont(const CFont* font) { return std::exchange(m_pFont, font); }

const CFont& Canvas::CurrentFont() const { return m_pFont ? *m_pFont : CFont::Initial(); }

void Canvas::SelectClipRgn(std::optional<Rect> rc) { m_clip = rc; }

Rect Canvas::DrawBounds() const
{
    Rect all{0, 0, m_bitmap.width, m_bitmap.height};
    return m_clip ? all.Intersected(*m_clip) : all;
}

void Canvas::FillSolidRect(const Rect& rc, Color c)
{
    if (m_uniform == c)
        return;
    const Rect all{0, 0, m_bitmap.width, m_bitmap.height};
    const bool whole = !m_bLent && DrawBounds() == all && rc.Intersected(all) == all;
    m_uniform = whole ? std::optional<Color>(c) : std::nullopt;
    FillBox(m_bitmap, DrawBounds(), rc.left, rc.top, rc.right, rc.bottom, c);
}

void Canvas::FillRect(const Rect& rc, const Brush& brush)
{
    Touch();
    BrushBox(m_bitmap, DrawBounds(), rc.left, rc.top, rc.right, rc.bottom, brush);
}

void Canvas::FrameRect(const Rect& rc, const Brush& brush)
{
    Touch();
    if (rc.IsEmpty())
        return;
    Rect bounds = DrawBounds();
    i64 l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    BrushBox(m_bitmap, bounds, l, t, r, t + 1, brush);
    BrushBox(m_bitmap, bounds, l, b - 1, r, b, brush);
    BrushBox(m_bitmap, bounds, l, t + 1, l + 1, b - 1, brush);
    BrushBox(m_bitmap, bounds, r - 1, t + 1, r, b - 1, brush);
}

void Canvas::MoveTo(int x, int y) { m_pos = {x, y}; }

std::optional<LineSteps> ClipLineSteps(Point from, Point to, const Rect& bounds, int penWidth)
{
    LineSteps st;
    const i64 dx = i64(to.x) - from.x, dy = i64(to.y) - from.y;
    st.xMajor = std::llabs(dx) >= std::llabs(dy);
    st.nMajor = st.xMajor ? std::llabs(dx) : std::llabs(dy);
    st.nMinor = st.xMajor ? std::llabs(dy) : std::llabs(dx);
    if (st.nMajor == 0 || bounds.IsEmpty())
        return std::nullopt;
    st.sMajor = (st.xMajor ? dx : dy) < 0 ? -1 : 1;
    st.sMinor = (st.xMajor ? dy : dx) < 0 ? -1 : 1;
    st.major0 = st.xMajor ? from.x : from.y;
    st.minor0 = st.xMajor ? from.y : from.x;
    const bool xMajor = st.xMajor;
    const i64 nMajor = st.nMajor, nMinor = st.nMinor, sMajor = st.sMajor, sMinor = st.sMinor;
    const i64 major0 = st.major0, minor0 = st.minor0;

    // Step i draws (major0 + sMajor * i, minor0 + sMinor * Offset(i)) for i in [0, nMajor):
    // Offset(i) is i * nMinor / nMajor rounded to the nearest whole pixel. Lines within any
    // canvas's reach keep the products within 64 bits, whose division is many times faster than
    // the 128-bit one.
    const bool narrow = nMajor < (i64(1) << 30);
    auto offsetAt = [&](i64 i) {
        if (narrow)
            return (2 * i * nMinor + nMajor) / (2 * nMajor);
        return i64((u128(2) * u128(i) * u128(nMinor) + u128(nMajor)) / (u128(2) * u128(nMajor)));
    };

    const PenReach reach = ReachOf(penWidth);
    const i64 majLo = (xMajor ? bounds.left : bounds.top) - reach.hi;
    const i64 majHi = (xMajor ? bounds.right : bounds.bottom) - 1 - reach.lo;
    const i64 minLo = (xMajor ? bounds.top : bounds.left) - reach.hi;
    const i64 minHi = (xMajor ? bounds.bottom : bounds.right) - 1 - reach.lo;

    i64 iFirst = 0, iLast = nMajor - 1;
    if (sMajor > 0) {
        iFirst = std::max(iFirst, majLo - major0);
        iLast = std::min(iLast, majHi - major0);
    } else {
        iFirst = std::max(iFirst, major0 - majHi);
        iLast = std::min(iLast, major0 - majLo);
    }
    if (iFirst > iLast)
        return std::nullopt;
    // Offset(i) never decreases, so the steps inside the minor range are one run. Offset(i) >= t
    // exactly when 2 i nMinor >= (2 t - 1) nMajor, which gives the run's ends by one division
    // each, unless the steps left all lie in it.
    const i64 offLo = sMinor > 0 ? minLo - minor0 : minor0 - minHi;
    const i64 offHi = sMinor > 0 ? minHi - minor0 : minor0 - minLo;
    auto firstAtLeast = [&](i64 t) -> i64 {   // the least step from 0 on with Offset >= t
        if (nMinor == 0)
            return t <= 0 ? 0 : nMajor;
        const __int128 num = (__int128(2) * t - 1) * nMajor, den = __int128(2) * nMinor;
        const __int128 q = num / den + (num > 0 && num % den != 0 ? 1 : 0);   // rounded up
        return q < 0 ? 0 : q > nMajor ? nMajor : i64(q);
    };
    if (!(offsetAt(iFirst) >= offLo && offsetAt(iLast) <= offHi)) {
        iFirst = std::clamp(firstAtLeast(offLo), iFirst, iLast + 1);
        iLast = std::clamp(firstAtLeast(offHi + 1), iFirst, iLast + 1) - 1;
        if (iFirst > iLast)
            return std::nullopt;
    }

    st.first = iFirst;
    st.last = iLast;
    if (narrow) {
        const i64 num = 2 * iFirst * nMinor + nMajor;
        st.offset = num / (2 * nMajor);
        st.error = num % (2 * nMajor);
    } else {
        const u128 num = u128(2) * u128(iFirst) * u128(nMinor) + u128(nMajor);
        st.offset = i64(num / (u128(2) * u128(nMajor)));
        st.error = i64(num % (u128(2) * u128(nMajor)));
    }
    return st;
}

void Canvas::LineTo(int x, int y)
{
    Touch();
    const Point from = m_pos;
    m_pos = {x, y};
    if (m_pen.style == PenStyle::Null)
        return;
    const Rect bounds = DrawBounds();
    const std::optional<LineSteps> steps = ClipLineSteps(from, {x, y}, bounds, m_pen.width);
    if (!steps)
        return;
    const LineSteps& st = *steps;
    const PenReach reach = ReachOf(m_pen.width);
    i64 offset = st.offset, error = st.error;
    const bool dashed = m_pen.style == PenStyle::Dash;
    const bool thin = m_pen.width <= 1;
    const Color c = m_pen.color;
    if (thin && st.nMinor == 0) {
        // Axis lines, ticks and gridlines: every step lies inside bounds (the clipping left
        // only those), so the pixels are written along a row or a column directly.
        const i64 stride = st.xMajor ? st.sMajor : st.sMajor * m_bitmap.width;
        Color* pixels = m_bitmap.pixels.data();
        i64 at = st.Y(st.first, offset) * m_bitmap.width + st.X(st.first, offset);
        i64 phase = st.first % (kDashOn + kDashOff);
        for (i64 i = st.first; i <= st.last; ++i, at += stride) {
            if (!dashed || phase < kDashOn)
                pixels[at] = c;
            if (++phase == kDashOn + kDashOff)
                phase = 0;
        }
        return;
    }
    for (i64 i = st.first; i <= st.last; ++i) {
        if (!dashed || i % (kDashOn + kDashOff) < kDashOn) {
            const i64 px = st.X(i, offset), py = st.Y(i, offset);
            if (thin) {
                if (bounds.Contains(int(px), int(py)))
                    m_bitmap.Set(int(px), int(py), c);
            } else {
                FillBox(m_bitmap, bounds, px + reach.lo, py + reach.lo, px + reach.hi + 1, py + reach.hi + 1, c);
            }
        }
        error += 2 * st.nMinor;
        if (error >= 2 * st.nMajor) {
            error -= 2 * st.nMajor;
            ++offset;
        }
    }
}

void Canvas::Ellipse(const Rect& rc)
{
    Touch();
    if (rc.IsEmpty())
        return;
    const Rect bounds = DrawBounds();
    if (bounds.IsEmpty())
        return;
    const bool outline = m_pen.style != PenStyle::Null;
    const bool fill = m_brush.kind != Brush::Kind::Null;
    const PenReach reach = outline ? ReachOf(m_pen.width) : PenReach{0, 0};
    const i64 w = i64(rc.right) - rc.left, h = i64(rc.bottom) - rc.top;
    const i64 left = rc.left, top = rc.top;

    // Rows of the ellipse whose pixels or pen squares can reach the bounds.
    const i64 first = std::max<i64>(0, bounds.top - reach.hi - top);
    const i64 last = std::min<i64>(h - 1, bounds.bottom - 1 - reach.lo - top);
    if (first > last)
        return;
    // spans[k] is row first - 1 + k, so each drawn row sees both neighbours.
    std::vector<std::pair<i64, i64>> spans;
    spans.reserve(size_t(last - first + 3));
    for (i64 i = first - 1; i <= last + 1; ++i)
        spans.push_back(EllipseSpan(w, h, i));

    if (fill) {
        for (i64 i = first; i <= last; ++i) {
            auto [a, b] = spans[size_t(i - first + 1)];
            BrushBox(m_bitmap, bounds, left + a, top + i, left + b + 1, top + i + 1, m_brush);
        }
    }
    if (!outline)
        return;
    // The outline: pixels of the ellipse with a 4-neighbour outside it (a closed 8-connected
    // ring), as a left and a right run per row (one run on the first and last rows).
    struct Runs {
        i64 ls, le, rs, re;
    };
    std::vector<Runs> runs(size_t(last - first + 1));
    for (i64 i = first; i <= last; ++i) {
        const size_t k = size_t(i - first + 1);
        auto [a, b] = spans[k];
        auto [aUp, bUp] = spans[k - 1];
        auto [aDown, bDown] = spans[k + 1];
        if (aUp > bUp || aDown > bDown) {
            runs[k - 1] = {a, b, a, b};
            continue;
        }
        runs[k - 1] = {a, std::max(a, std::max(aUp, aDown) - 1), std::min(b, std::min(bUp, bDown) + 1), b};
    }
    // The pen's square on every outline pixel: row y gathers the runs of rows y - hi .. y - lo,
    // widened by the pen. Runs of neighbouring rows touch, so each side stays one run.
    const Color c = m_pen.color;
    for (i64 y = top + first + reach.lo; y <= top + last + reach.hi; ++y) {
        if (y < bounds.top || y >= bounds.bottom)
            continue;
        const i64 iFrom = std::max(first, y - top - reach.hi), iTo = std::min(last, y - top - reach.lo);
        Runs u = runs[size_t(iFrom - first)];
        for (i64 i = iFrom + 1; i <= iTo; ++i) {
            const Runs& r = runs[size_t(i - first)];
            u = {std::min(u.ls, r.ls), std::max(u.le, r.le), std::min(u.rs, r.rs), std::max(u.re, r.re)};
        }
        const i64 ls = left + u.ls + reach.lo, le = left + u.le + reach.hi;
        const i64 rs = left + u.rs + reach.lo, re = left + u.re + reach.hi;
        if (le + 1 >= rs) {
            FillBox(m_bitmap, bounds, ls, y, std::max(le, re) + 1, y + 1, c);
        } else {
            FillBox(m_bitmap, bounds, ls, y, le + 1, y + 1, c);
            FillBox(m_bitmap, bounds, rs, y, re + 1, y + 1, c);
        }
    }
}

Extent Canvas::GetTextExtent(std::string_view utf8) const { return CurrentFont().Measure(utf8); }

std::optional<int> Canvas::GetTextMetrics() const
{
    int height = CurrentFont().Height();
    if (height <= 0)
        return std::nullopt;
    return height;
}

void Canvas::DrawText(std::string_view utf8, const Rect& rc, unsigned format)
{
    Touch();
    Rect bounds = DrawBounds();
    if (!(format & kDtNoClip))
        bounds = bounds.Intersected(rc);
    if (bounds.IsEmpty() || utf8.empty())
        return;
    const CFont& font = CurrentFont();
    const Extent ext = font.Measure(utf8);
    // A vertical text starts at rc's top-left corner whatever the format.
    const unsigned align = font.IsVertical() ? 0u : format;
    const i64 x = TextOriginX(ext.cx, rc, align), y = TextOriginY(ext.cy, rc, align);
    font.Draw(m_bitmap, bounds, int(x), int(y), utf8, kBlack);
}

void Canvas::BitBlt(Point dst, const Canvas& src, const Rect& srcRect) { Blit(dst, src, srcRect, nullptr); }

void Canvas::TransparentImage(Point dst, const Canvas& src, const Rect& srcRect, Color transparent)
{
    Blit(dst, src, srcRect, &transparent);
}

void Canvas::Blit(Point dst, const Canvas& src, const Rect& srcRect, const Color* pTransparent)
{
    Touch();
    const Rect from = srcRect.Intersected({0, 0, src.Width(), src.Height()});
    if (from.IsEmpty())
        return;
    // Where from's top-left lands, then the destination cut to this canvas.
    const i64 dl = i64(dst.x) + (i64(from.left) - srcRect.left);
    const i64 dt = i64(dst.y) + (i64(from.top) - srcRect.top);
    const Rect bounds = DrawBounds();
    const i64 l = std::max<i64>(dl, bounds.left), t = std::max<i64>(dt, bounds.top);
    const i64 r = std::min<i64>(dl + from.Width(), bounds.right);
    const i64 b = std::min<i64>(dt + from.Height(), bounds.bottom);
    if (l >= r || t >= b)
        return;
    const int sx = int(from.left + (l - dl)), sy = int(from.top + (t - dt));
    const int cx = int(r - l), cy = int(b - t);

    // Copying within one canvas may overlap: take the source rows first.
    const Bitmap* pSrc = &src.m_bitmap;
    Bitmap staged;
    if (&src == this) {
        staged = Bitmap(cx, cy);
        for (int y = 0; y < cy; ++y)
            std::copy_n(m_bitmap.Row(sy + y) + sx, cx, staged.Row(y));
        pSrc = &staged;
    }
    const int ox = &src == this ? 0 : sx, oy = &src == this ? 0 : sy;
    for (int y = 0; y < cy; ++y) {
        const Color* in = pSrc->Row(oy + y) + ox;
        Color* out = m_bitmap.Row(int(t) + y) + l;
        if (!pTransparent) {
            std::copy_n(in, cx, out);
            continue;
        }
        for (int x = 0; x < cx; ++x)
            if (in[x] != *pTransparent)
                out[x] = in[x];
    }
}

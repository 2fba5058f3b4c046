/*
 * Turns a pie rectangle and slice angles into pixel geometry. ComputePieFrame fixes the centre,
 * bounds and half axes shared by every slice of one pie. ComputePieEdge, or CPieEdgeTracer::At
 * when many angles follow one another, maps an angle to a truncated edge point and its quadrant.
 * AssemblePieSlice combines two edges and a label anchor from the anchor frame, and
 * ComputePieSliceGeometry runs that chain for one slice. EdgePoints steps out a radius's pixels
 * and PieLabelText formats a label.
 */
#include "graphs/PieSlice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Canvas.h"
#include "engine/NumberFormat.h"
#include "engine/PixelMath.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292522222223;   // 3.141592654 / 180

}   // namespace

// Quarter turn from 12 o'clock to 9 o'clock: phi 0 gives theta 90 and phi 300 gives 30.
double PieTheta(double phi) { return phi <= 270 ? phi + 90 : phi - 270; }

int PieQuadrantOf(int dx, int dy, double theta)
{
    if (dx > 0 && dy > 0)
        return 1;
    if (dx < 0 && dy > 0)
        return 2;
    if (dx < 0 && dy < 0)
        return 3;
    if (dx > 0 && dy < 0)
        return 4;
    // An edge within a pixel of an axis truncates onto it. Without a quadrant nothing would
    // erase the rest of the quadrant it starts or ends in, and a sliver of a slice would
    // flood that whole quadrant over its neighbours.
    if (theta > 90 && theta < 180)
        return 1;
    if (theta > 0 && theta < 90)
        return 2;
    if (theta > 270 && theta < 360)
        return 3;
    if (theta > 180 && theta < 270)
        return 4;
    return 0;
}

unsigned PieLabelFormat(double theta)
{
    // Bands of 20 degrees about each axis direction take a centred alignment along that axis, the
    // ranges between take a corner, and the final return covers theta between 10 and 80.
    if (theta >= 350 || theta <= 10)
        return kDtRight | kDtVCenter;
    if (theta > 280 && theta < 350)
        return kDtRight | kDtTop;
    if (theta >= 260 && theta <= 280)
        return kDtCenter | kDtTop;
    if (theta > 190 && theta < 260)
        return kDtLeft | kDtTop;
    if (theta >= 170 && theta <= 190)
        return kDtLeft | kDtVCenter;
    if (theta > 100 && theta < 170)
        return kDtLeft | kDtBottom;
    if (theta >= 80 && theta <= 100)
        return kDtCenter | kDtBottom;
    return kDtRight | kDtBottom;
}

// The bounds use rcPie's own half sizes around the grown centre while the radii come from the
// grown rectangle; integer halving means a width of 101 puts nLeft and nRight only 50 from the
// centre.
PieFrame ComputePieFrame(const Rect& rcPie)
{
    PieFrame f;
    const Rect grown = rcPie.Inflated(1);
    const Point c = grown.CenterPoint();
    f.ptCenter = c;
    const int hw = rcPie.Width() / 2, hh = rcPie.Height() / 2;
    f.nLeft = c.x - hw;
    f.nRight = c.x + hw;
    f.nTop = c.y - hh;
    f.nBottom = c.y + hh;
    f.dRadiusX = grown.Width() / 2.0;
    f.dRadiusY = grown.Height() / 2.0;
    return f;
}

namespace {

struct EdgeProducts {
    double x, y;   // the half axes times the cosine and the sine
};

EdgeProducts EdgeProductsAt(const PieFrame& f, double radians)
{
    return {f.dRadiusX * std::cos(radians), f.dRadiusY * std::sin(radians)};
}

// Offsets count upward, so sy is subtracted to reach a canvas row; theta decides the quadrant only
// when an offset is zero.
PieEdge EdgeOf(const PieFrame& f, int sx, int sy, double theta)
{
    return {{f.ptCenter.x + sx, f.ptCenter.y - sy}, PieQuadrantOf(sx, sy, theta)};
}

// How far v may move before its truncation toward zero can change; negative when it must be
// computed again whatever the move (a whole number, or beyond the saturated range).
double TruncationSlack(double v)
{
    // Far more than the rounding of a cosine times a half axis of any canvas.
    constexpr double kMargin = 1e-7;
    // The negated test sends NaN to recomputation as well.
    if (!(std::fabs(v) < double(1 << 28)))
        return -1.0;
    // Distance to the nearer whole number: v 12.3 gives 0.3 less the margin, while a whole v gives
    // a negative slack.
    const double below = v - std::floor(v), above = std::ceil(v) - v;
    return std::min(below, above) - kMargin;
}

}   // namespace

// The x product is negated because theta counts from 9 o'clock: at theta 0 the cosine is 1 and the
// edge lies a full half axis left of the centre.
PieEdge ComputePieEdge(const PieFrame& f, double phi)
{
    const double theta = PieTheta(phi);
    const EdgeProducts p = EdgeProductsAt(f, theta * kRadiansPerDegree);
    return EdgeOf(f, -TruncPixel(p.x), TruncPixel(p.y), theta);
}

PieEdge CPieEdgeTracer::At(double phi)
{
    const double theta = PieTheta(phi);
    const double radians = theta * kRadiansPerDegree;
    const double move = std::fabs(radians - m_dRadians);
    // Reuses the offsets only while the move, times each half axis, stays below that product's
    // slack; with a half axis of 100 and slack 0.3 the angle may drift 0.003 radians. The move is
    // measured from the angle last computed in full, not from the previous call, and a negative
    // slack always fails.
    if (!m_bKnown || !(move * m_frame.dRadiusX < m_dSlackX) || !(move * m_frame.dRadiusY < m_dSlackY)) {
        const EdgeProducts p = EdgeProductsAt(m_frame, radians);
        m_nOffsetX = -TruncPixel(p.x);
        m_nOffsetY = TruncPixel(p.y);
        m_dSlackX = TruncationSlack(p.x);
        m_dSlackY = TruncationSlack(p.y);
        m_dRadians = radians;
        m_bKnown = true;
    }
    return EdgeOf(m_frame, m_nOffsetX, m_nOffsetY, theta);
}

// Keeps the eccentricity, so the vertical half axis scales by the same ratio: radii 50 and 30 give
// a = 60, eccentricity 0.8 and a vertical half axis of 36.
PieFrame ComputePieAnchorFrame(const PieFrame& f)
{
    PieFrame anchor = f;
    const double rx = f.dRadiusX, ry = f.dRadiusY;
    const double a = rx + 10;
    const double ecc = std::sqrt(rx * rx - ry * ry) / rx;
    anchor.dRadiusX = a;
    anchor.dRadiusY = std::sqrt(a * a - (a * ecc) * (a * ecc));
    return anchor;
}

PieSliceGeometry AssemblePieSlice(const PieFrame& f, double start, double sweep, const PieEdge& startEdge,
                                  const PieEdge& endEdge, const PieEdge& anchorEdge)
{
    PieSliceGeometry g;
    g.dStart = start;
    g.dSweep = sweep;
    g.nStart = TruncPixel(start);
    g.ptCenter = f.ptCenter;
    g.nLeft = f.nLeft;
    g.nRight = f.nRight;
    g.nTop = f.nTop;
    g.nBottom = f.nBottom;
    g.dRadiusX = f.dRadiusX;
    g.dRadiusY = f.dRadiusY;
    g.ptAnchor = anchorEdge.pt;
    g.nLabelFormat = PieLabelFormat(PieTheta(start + sweep / 2));

    g.ptStart = startEdge.pt;
    g.ptEnd = endEdge.pt;
    g.nStartQuadrant = startEdge.nQuadrant;
    g.nEndQuadrant = endEdge.nQuadrant;

    // Whole degrees from the truncated start; the axis directions themselves mark nothing.
    for (int k = 0; k < sweep; ++k) {
        // For example nStart 85 and sweep 10 cover theta 175 to 184, marking the upper right and
        // lower right while theta 180 marks nothing.
        const int angle = g.nStart + k;
        const int theta = angle <= 270 ? angle + 90 : angle - 270;
        if (theta > 90 && theta < 180)
            g.nMarked |= kPieUpperRight;
        else if (theta > 180 && theta < 270)
            g.nMarked |= kPieLowerRight;
        else if (theta > 270 && theta < 360)
            g.nMarked |= kPieLowerLeft;
        else if (theta > 0 && theta < 90)
            g.nMarked |= kPieUpperLeft;
    }

    // Each edge erases toward the side of the pie away from the slice, by its quadrant.
    const int cx = g.ptCenter.x;
    switch (g.nEndQuadrant) {
    case 1: g.nEraseEndX = g.nRight + 1; break;
    case 2: g.nEraseEndX = cx + 1; break;
    case 3: g.nEraseEndX = g.nLeft - 1; break;
    case 4: g.nEraseEndX = cx - 1; break;
    default: g.nEraseEndX = cx; break;
    }
    switch (g.nStartQuadrant) {
    case 1: g.nEraseStartX = cx - 1; break;
    case 2: g.nEraseStartX = g.nLeft - 1; break;
    case 3: g.nEraseStartX = cx + 1; break;
    case 4: g.nEraseStartX = g.nRight + 1; break;
    default: g.nEraseStartX = cx; break;
    }
    return g;
}

// Both edges lie on the pie's own ellipse; only the anchor edge, at the slice's middle angle, is
// taken on the anchor frame.
PieSliceGeometry ComputePieSliceGeometry(const Rect& rcPie, double start, double sweep)
{
    const PieFrame f = ComputePieFrame(rcPie);
    return AssemblePieSlice(f, start, sweep, ComputePieEdge(f, start), ComputePieEdge(f, start + sweep),
                            ComputePieEdge(ComputePieAnchorFrame(f), start + sweep / 2));
}

int EdgePoints(int x0, int y0, int x1, int y1, std::vector<Point>& table)
{
    table.clear();
    // One point per step along the longer span: (0,0) to (4,2) gives dx 1, dy 0.5 and the points
    // (0,0), (1,0), (2,1), (3,1); equal ends give an empty table and 0.
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    if (n <= 0)
        return 0;
    const float dx = float(x1 - x0) / float(n), dy = float(y1 - y0) / float(n);
    float x = float(x0), y = float(y0);
    table.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        table.push_back({int(x), int(y)});
        x += dx;
        y += dy;
    }
    return n;
}

std::string PieLabelText(int kind, double share, double magnitude, int number)
{
    switch (kind) {
    // share is a fraction: 0.125 is formatted as 12.5 with two decimals.
    case 0: return FormatNumberDecimals(share * 100, 2) + " %";
    case 1: return FormatNumberDecimals(magnitude, 3);
    case 2: return std::to_string(number);
    default: return {};
    }
}

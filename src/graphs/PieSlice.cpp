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

}  // namespace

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

PieSliceGeometry ComputePieSliceGeometry(const Rect& rcPie, double start, double sweep)
{
    PieSliceGeometry g;
    g.dStart = start;
    g.dSweep = sweep;
    g.nStart = TruncPixel(start);
    const double end = start + sweep, mid = start + sweep / 2;

    const Rect grown = rcPie.Inflated(1);
    const Point c = grown.CenterPoint();
    g.ptCenter = c;
    const int hw = rcPie.Width() / 2, hh = rcPie.Height() / 2;
    g.nLeft = c.x - hw;
    g.nRight = c.x + hw;
    g.nTop = c.y - hh;
    g.nBottom = c.y + hh;
    const double rx = grown.Width() / 2.0, ry = grown.Height() / 2.0;
    g.dRadiusX = rx;
    g.dRadiusY = ry;

    // The anchor ellipse keeps the pie's eccentricity with a horizontal half axis 10 longer.
    const double thetaMid = PieTheta(mid);
    const double a = rx + 10;
    const double ecc = std::sqrt(rx * rx - ry * ry) / rx;
    const double b = std::sqrt(a * a - (a * ecc) * (a * ecc));
    const double tm = thetaMid * kRadiansPerDegree;
    g.ptAnchor = {c.x - TruncPixel(a * std::cos(tm)), c.y - TruncPixel(b * std::sin(tm))};
    g.nLabelFormat = PieLabelFormat(thetaMid);

    const double thetaStart = PieTheta(start), thetaEnd = PieTheta(end);
    const double ts = thetaStart * kRadiansPerDegree, te = thetaEnd * kRadiansPerDegree;
    const int sx = -TruncPixel(rx * std::cos(ts)), sy = TruncPixel(ry * std::sin(ts));
    const int ex = -TruncPixel(rx * std::cos(te)), ey = TruncPixel(ry * std::sin(te));
    g.ptStart = {c.x + sx, c.y - sy};
    g.ptEnd = {c.x + ex, c.y - ey};
    g.nStartQuadrant = PieQuadrantOf(sx, sy, thetaStart);
    g.nEndQuadrant = PieQuadrantOf(ex, ey, thetaEnd);

    // Whole degrees from the truncated start; the axis directions themselves mark nothing.
    for (int k = 0; k < sweep; ++k) {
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

int EdgePoints(int x0, int y0, int x1, int y1, std::vector<Point>& table)
{
    table.clear();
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
    case 0:
        return FormatNumberDecimals(share * 100, 2) + " %";
    case 1:
        return FormatNumberDecimals(magnitude, 3);
    case 2:
        return std::to_string(number);
    default:
        return {};
    }
}

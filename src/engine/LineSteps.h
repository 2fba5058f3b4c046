#pragma once
// Which pixels Canvas::LineTo covers, apart from painting them, so that code drawing a line
// pixel by pixel (under a mask, say) covers exactly the pixels LineTo would.
#include <optional>

#include "base/Geometry.h"

// Step i, for i in [first, last], puts the pen at (major0 + sMajor * i) on the major axis and
// (minor0 + sMinor * offset_i) on the minor one. offset and error are step first's; each step
// adds 2 * nMinor to error and, when error reaches 2 * nMajor, takes that off it and adds 1 to
// offset.
struct LineSteps {
    bool xMajor = true;
    long long major0 = 0, minor0 = 0;
    long long sMajor = 1, sMinor = 1;
    long long nMajor = 0, nMinor = 0;
    long long first = 0, last = -1;
    long long offset = 0, error = 0;

    long long X(long long i, long long off) const { return xMajor ? major0 + sMajor * i : minor0 + sMinor * off; }
    long long Y(long long i, long long off) const { return xMajor ? minor0 + sMinor * off : major0 + sMajor * i; }
};

// The steps of the line from `from` toward `to` (end pixel left out) whose w x w pen square
// (penWidth w) touches bounds; nullopt when none does.
std::optional<LineSteps> ClipLineSteps(Point from, Point to, const Rect& bounds, int penWidth);

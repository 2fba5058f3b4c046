#pragma once
// The geometry one pie slice is drawn from, shared by the two ways of drawing its shape.
// Angles are in degrees: phi counts clockwise from 12 o'clock, theta clockwise from 9 o'clock.
#include <string>
#include <vector>

#include "base/Geometry.h"

// Quadrants as bits of PieSliceGeometry::nMarked.
enum PieQuadrant : unsigned {
    kPieUpperRight = 0x1,
    kPieUpperLeft = 0x2,
    kPieLowerLeft = 0x4,
    kPieLowerRight = 0x8,
};

struct PieSliceGeometry {
    double dStart = 0.0;   // phi of the start edge
    double dSweep = 0.0;
    int nStart = 0;        // dStart truncated
    Point ptCenter;        // centre of the pie rectangle grown by one pixel
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;   // the centre plus and minus the half sizes
    double dRadiusX = 0.0, dRadiusY = 0.0;              // half sizes of the grown rectangle
    Point ptStart, ptEnd;  // where the two edges meet the grown ellipse
    int nStartQuadrant = 0, nEndQuadrant = 0;           // 1 upper right .. 4 lower right, 0 on an axis
    int nEraseEndX = 0;    // the column each end-edge point erases toward, by its quadrant
    int nEraseStartX = 0;  // likewise for the start edge
    unsigned nMarked = 0;  // quadrants the slice passes through, by whole degrees
    Point ptAnchor;        // the label's anchor, 10 pixels beyond the ellipse horizontally
    unsigned nLabelFormat = 0;                          // DrawText alignment to the anchor
};

// theta of phi.
double PieTheta(double phi);
// The quadrant code (1 upper right, 2 upper left, 3 lower left, 4 lower right) of an edge
// point's offset from the centre (dy > 0 above it); when the offset lies on an axis, that of
// the edge's angle theta; 0 when both lie on an axis.
int PieQuadrantOf(int dx, int dy, double theta);
// DrawText alignment of a label whose slice middle lies at theta degrees.
unsigned PieLabelFormat(double theta);
PieSliceGeometry ComputePieSliceGeometry(const Rect& rcPie, double start, double sweep);

// The points of the line from (x0, y0) toward (x1, y1), stepped in single precision and
// truncated; the centre first, (x1, y1) left out. Returns their count.
int EdgePoints(int x0, int y0, int x1, int y1, std::vector<Point>& table);

// A slice's label: percent of the share, the magnitude, or the slice number by kind
// (0, 1, 2); empty for any other kind.
std::string PieLabelText(int kind, double share, double magnitude, int number);

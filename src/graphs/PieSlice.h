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
    int nStart = 0;                                     // dStart truncated
    Point ptCenter;                                     // centre of the pie rectangle grown by one pixel
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;   // the centre plus and minus the half sizes
    double dRadiusX = 0.0, dRadiusY = 0.0;              // half sizes of the grown rectangle
    Point ptStart, ptEnd;                               // where the two edges meet the grown ellipse
    int nStartQuadrant = 0, nEndQuadrant = 0;           // 1 upper right .. 4 lower right, 0 on an axis
    int nEraseEndX = 0;                                 // the column each end-edge point erases toward, by its quadrant
    int nEraseStartX = 0;                               // likewise for the start edge
    unsigned nMarked = 0;                               // quadrants the slice passes through, by whole degrees
    Point ptAnchor;                                     // the label's anchor, 10 pixels beyond the ellipse horizontally
    unsigned nLabelFormat = 0;                          // DrawText alignment to the anchor
};

// What every slice of one pie shares: the centre and half sizes of its grown rectangle.
struct PieFrame {
    Point ptCenter;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    double dRadiusX = 0.0, dRadiusY = 0.0;
};
PieFrame ComputePieFrame(const Rect& rcPie);

// Where an edge at phi meets the grown ellipse, and the quadrant it lies in.
struct PieEdge {
    Point pt;
    int nQuadrant = 0;
};
PieEdge ComputePieEdge(const PieFrame& frame, double phi);

// ComputePieEdge for one angle after another, skipping the trigonometry while the edge
// provably stays on its pixel: a half axis times the cosine or sine moves by at most the half
// axis times the change of angle, so while that stays short of the nearest whole number the
// truncated offsets cannot change. A million thin slices then cost a few hundred cosines.
class CPieEdgeTracer {
public:
    explicit CPieEdgeTracer(const PieFrame& frame) : m_frame(frame) {}
    PieEdge At(double phi);

private:
    PieFrame m_frame;
    bool m_bKnown = false;
    double m_dRadians = 0.0;                   // the angle last computed in full
    double m_dSlackX = 0.0, m_dSlackY = 0.0;   // how far each product may move from there
    int m_nOffsetX = 0, m_nOffsetY = 0;        // the truncated offsets from the centre, y upward
};

// The ellipse labels are anchored on: the pie's eccentricity with a horizontal half axis 10
// longer. A slice's anchor is where this ellipse's edge through the slice's middle meets it.
PieFrame ComputePieAnchorFrame(const PieFrame& frame);

// The slice from start over sweep between two edges already known, its label anchored at the
// anchor ellipse's edge through its middle.
PieSliceGeometry AssemblePieSlice(const PieFrame& frame, double start, double sweep, const PieEdge& startEdge,
                                  const PieEdge& endEdge, const PieEdge& anchorEdge);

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

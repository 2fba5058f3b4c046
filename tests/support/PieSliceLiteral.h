#pragma once
// The slow, plain way to draw a pie slice's shape: the filled ellipse on a white scratch canvas
// as large as the target, everything outside the slice erased quadrant by quadrant and edge
// row by edge row, the radii drawn, the outline put back from a second scratch canvas, and the
// result copied onto the canvas with white transparent. Kept to check CPieSliceRaster against.
#include <vector>

#include "engine/Canvas.h"
#include "graphs/PiePainter.h"
#include "graphs/PieSlice.h"

// target: the size of the target rectangle, whose top-left is the canvas origin. noFill draws
// only the outline and the radii. The point tables are scratch space reused between slices.
void DrawPieSliceLiteral(Canvas& canvas, Extent target, const Rect& rcPie, const PieSliceGeometry& geo,
                         const Brush& brush, bool noFill, std::vector<Point>& startEdge, std::vector<Point>& endEdge);

// A pie painter that draws its slices the literal way: every slice's geometry computed in
// full, its shape drawn as above and its label drawn straight away.
class CLiteralPiePainter : public CPiePainter {
protected:
    void DrawSlices() override;

private:
    std::vector<Point> m_startEdge;
    std::vector<Point> m_endEdge;
};

#pragma once
// Draws pie slices straight onto the canvas, pixel for pixel as DrawPieSliceLiteral does,
// without its scratch canvases: the outline is drawn once (every slice would put the same
// black ring back), each slice paints only the rows its erasing leaves some fill in, and a
// radius is drawn again only where something else has painted over it.
#include <vector>

#include "engine/Canvas.h"
#include "graphs/PieSlice.h"

class CPieSliceRaster {
public:
    // Starts one pie on canvas. Only pixels inside the canvas, its clip and the target (whose
    // top-left is the canvas origin) are drawn. The canvas must outlive the pie's slices.
    void Begin(Canvas& canvas, Extent target, const Rect& rcPie, bool filled);
    void Draw(const PieSliceGeometry& geo, const Brush& brush);

private:
    // Closed column interval; empty when first > last.
    struct Run {
        int first;
        int last;
    };
    // For the rows an edge crosses: the columns its erasing lines cover on each side of xLimit.
    struct EdgeRows {
        int yMin = 0;
        int yMax = -1;
        int xLimit = 0;
        std::vector<int> lowest;    // the leftmost point left of xLimit, or kNone
        std::vector<int> highest;   // the rightmost point right of xLimit, or kNone
    };

    void ComputeInterior();
    void CollectEdge(const std::vector<Point>& points, int xLimit, EdgeRows& rows);
    void PaintFill(const PieSliceGeometry& geo, const Brush& brush);
    void PaintRun(int y, int x1, int x2, const Brush& brush);

    Canvas* m_pCanvas = nullptr;
    Rect m_rcBounds;
    Rect m_rcPie;
    bool m_bFilled = false;
    bool m_bOutlineDrawn = false;
    bool m_bHaveEnd = false;       // a slice has drawn its end radius, to m_ptLastEnd
    Point m_ptLastEnd;
    Rect m_rcPainted;              // the pixels the current slice's fill has painted
    int m_nInteriorTop = 0;
    std::vector<Run> m_interior;   // per row from m_nInteriorTop: the fill not under the outline
    std::vector<Point> m_points;
    EdgeRows m_startRows;
    EdgeRows m_endRows;
};

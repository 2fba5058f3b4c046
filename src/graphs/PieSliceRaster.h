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
    // One slice filled with the brush of series number series.
    void Draw(const PieSliceGeometry& geo, int series);
    // Whether a fill of a later slice may paint any pixel of rc.
    bool FillsMayReach(const Rect& rc) const;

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

    // One row's run of a slice's fill.
    struct FillRun {
        int y;
        int first;
        int last;
    };
    // What a slice's fill depends on besides the pie: slices alike in these fill the same
    // pixels, so thousands of thin slices in a row are worked out once.
    struct FillKey {
        Point ptStart, ptEnd;
        int nStartQuadrant = 0, nEndQuadrant = 0;
        unsigned nMarked = 0;
        bool operator==(const FillKey&) const = default;
    };

    void ComputeInterior();
    void CollectEdge(const std::vector<Point>& points, int xLimit, EdgeRows& rows);
    // m_fillRuns and m_rcFill for the slice, unless its key is that of the last one.
    void UpdateFill(const PieSliceGeometry& geo);
    void ComputeFill(const PieSliceGeometry& geo);
    void AddRun(int y, int x1, int x2);
    void PaintFill(const Brush& brush);

    Canvas* m_pCanvas = nullptr;
    Rect m_rcBounds;
    Rect m_rcPie;
    bool m_bFilled = false;
    bool m_bOutlineDrawn = false;
    bool m_bHaveEnd = false;   // a slice has drawn its end radius, to m_ptLastEnd
    Point m_ptLastEnd;
    int m_nInteriorTop = 0;
    std::vector<Run> m_interior;   // per row from m_nInteriorTop: the fill not under the outline
    bool m_bFillKnown = false;
    FillKey m_fillKey;
    std::vector<FillRun> m_fillRuns;
    Rect m_rcFill;   // the bounds of m_fillRuns
    std::vector<Point> m_points;
    EdgeRows m_startRows;
    EdgeRows m_endRows;
};

#pragma once
// Base of the seven painters. Begin centres the image in the target, clears it white,
// reads the table's shape and calls the type's Paint. Nothing carries over between renders.
#include "engine/RenderFrame.h"

class CDataTable;
class CGraphOptions;
class Canvas;

class CGraphPainter {
public:
    CGraphPainter();
    virtual ~CGraphPainter();
    CGraphPainter(const CGraphPainter&) = delete;
    CGraphPainter& operator=(const CGraphPainter&) = delete;

    void Begin(const CGraphOptions& options, const CDataTable* pTable, const Rect& rcTarget, Canvas& canvas,
               int width, int height);
    // Draws the whole graph; 0 when a message about unsuitable data was drawn instead.
    virtual int Paint(const CGraphOptions& options) = 0;

    const RenderFrame& Frame() const { return m_frame; }
    // False when the last Begin drew a message about unsuitable data instead of the graph.
    bool DrewGraph() const { return m_bDrewGraph; }

protected:
    Canvas& Dc() const { return *m_frame.pCanvas; }
    const CDataTable& Table() const;

    const CDataTable* m_pTable = nullptr;
    Rect m_rcTarget;
    RenderFrame m_frame;
    bool m_bDrewGraph = false;
};

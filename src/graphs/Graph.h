#pragma once
// Base of the seven graph objects: holds the table, the image size and, during one
// render, the target and canvas; owns the type's painter and options record.
#include <memory>

#include "base/Geometry.h"

class CDataTable;
class CTableNames;
class CGraphOptions;
class CGraphPainter;
class Canvas;

class CGraph {
public:
    virtual ~CGraph();
    CGraph(const CGraph&) = delete;
    CGraph& operator=(const CGraph&) = delete;

    // Stores the data block the graph draws and the names of its columns and rows (neither
    // owned; no names when null); true when a block is given.
    bool SetData(const CDataTable* pTable, const CTableNames* pNames = nullptr);
    const CDataTable* Data() const { return m_pTable; }
    void SetImageSize(int width, int height);
    // The target rectangle and canvas must stay valid until the render ends.
    void Attach(const Rect* pTarget, Canvas* pCanvas);
    virtual void Render();
    // The image rectangle of the last render.
    virtual Rect GetImageRect() const;

    int GraphType() const { return m_nType; }
    CGraphOptions& Options() { return *m_pOptions; }
    const CGraphOptions& Options() const { return *m_pOptions; }
    const CGraphPainter& Painter() const { return *m_pPainter; }
    int ImageWidth() const { return m_nWidth; }
    int ImageHeight() const { return m_nHeight; }

protected:
    // Painter first, then the options record (which loads its section); torn down in reverse,
    // so the record saves itself before the painter goes.
    CGraph(int type, std::unique_ptr<CGraphPainter> pPainter, std::unique_ptr<CGraphOptions> pOptions);

private:
    int m_nType;
    const CDataTable* m_pTable = nullptr;
    const CTableNames* m_pNames = nullptr;
    const Rect* m_pTarget = nullptr;
    Canvas* m_pCanvas = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::unique_ptr<CGraphPainter> m_pPainter;
    std::unique_ptr<CGraphOptions> m_pOptions;
    Rect m_rcImage;
};

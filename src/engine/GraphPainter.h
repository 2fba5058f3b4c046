#pragma once
// Base of the seven painters. Begin centres the image in the target, clears it white,
// reads the table's shape and calls the type's Paint. Nothing carries over between renders.
#include <functional>
#include <string>

#include "engine/RenderFrame.h"

class CDataTable;
class CTableNames;
class CGraphOptions;
class Canvas;

class CGraphPainter {
public:
    CGraphPainter();
    virtual ~CGraphPainter();
    CGraphPainter(const CGraphPainter&) = delete;
    CGraphPainter& operator=(const CGraphPainter&) = delete;

    // pTable is the data block the graph draws; pNames names its series and categories (none
    // when null). Both must stay valid until the render ends.
    void Begin(const CGraphOptions& options, const CDataTable* pTable, const Rect& rcTarget, Canvas& canvas, int width,
               int height, const CTableNames* pNames = nullptr);
    // Draws the whole graph; 0 when a message about unsuitable data was drawn instead.
    virtual int Paint(const CGraphOptions& options) = 0;

    const RenderFrame& Frame() const { return m_frame; }
    // False when the last Begin drew a message about unsuitable data instead of the graph.
    bool DrewGraph() const { return m_bDrewGraph; }

protected:
    Canvas& Dc() const { return *m_frame.pCanvas; }
    const CDataTable& Table() const;
    // The names of Table()'s columns and rows; empty when the table has no headings.
    const CTableNames& Names() const;
    // Series s and category c (from 0) of a graph whose series are the block's columns when
    // seriesInColumns, its rows otherwise: whether the series have names, and the names
    // (empty when unnamed).
    bool HasSeriesNames(bool seriesInColumns) const;
    std::string SeriesName(int s, bool seriesInColumns) const;
    std::string CategoryName(int c, bool seriesInColumns) const;
    bool HasCategoryNames(bool seriesInColumns) const;
    // The name of category j (from 1) as a category axis asks for it; empty when the
    // categories have no names, so the axis numbers them.
    std::function<std::string(long long)> CategoryNames(bool seriesInColumns) const;

    const CDataTable* m_pTable = nullptr;
    const CTableNames* m_pNames = nullptr;
    Rect m_rcTarget;
    RenderFrame m_frame;
    bool m_bDrewGraph = false;
};

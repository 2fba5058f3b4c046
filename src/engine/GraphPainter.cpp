/*
 * Gives each painter its shared setup and lookups. Begin records the table, names, target and
 * canvas in the frame, clears the image and then calls the derived Paint. Table and Names return
 * empty objects for null pointers, so painters need not test them. The series and category helpers
 * swap row and column names according to orientation.
 */
#include "engine/GraphPainter.h"

#include "data/DataTable.h"
#include "data/TableNames.h"
#include "engine/Canvas.h"
#include "engine/Markers.h"

// Each painter holds the marker strips from construction until its destructor releases them.
CGraphPainter::CGraphPainter() { AcquireMarkerStrips(); }

CGraphPainter::~CGraphPainter() { ReleaseMarkerStrips(); }

const CDataTable& CGraphPainter::Table() const
{
    // A function-local static, so the reference returned for a null table stays valid for the
    // whole run.
    static const CDataTable kEmpty;
    return m_pTable ? *m_pTable : kEmpty;
}

const CTableNames& CGraphPainter::Names() const
{
    static const CTableNames kNone;
    return m_pNames ? *m_pNames : kNone;
}

bool CGraphPainter::HasSeriesNames(bool seriesInColumns) const
{
    return seriesInColumns ? Names().HasColumnNames() : Names().HasRowNames();
}

std::string CGraphPainter::SeriesName(int s, bool seriesInColumns) const
{
    return seriesInColumns ? Names().ColumnName(s) : Names().RowName(s);
}

std::string CGraphPainter::CategoryName(int c, bool seriesInColumns) const
{
    return seriesInColumns ? Names().RowName(c) : Names().ColumnName(c);
}

bool CGraphPainter::HasCategoryNames(bool seriesInColumns) const
{
    return seriesInColumns ? Names().HasRowNames() : Names().HasColumnNames();
}

std::function<std::string(long long)> CGraphPainter::CategoryNames(bool seriesInColumns) const
{
    if (!HasCategoryNames(seriesInColumns))
        return {};
    // The function captures this, so it must not outlive the painter. j counts from 1 and names
    // from 0: j = 1 asks for name 0.
    return [this, seriesInColumns](long long j) { return CategoryName(int(j - 1), seriesInColumns); };
}

void CGraphPainter::Begin(const CGraphOptions& options, const CDataTable* pTable, const Rect& rcTarget, Canvas& canvas,
                          int width, int height, const CTableNames* pNames)
{
    m_pTable = pTable;
    m_pNames = pNames;
    m_rcTarget = rcTarget;
    // Resetting the frame first keeps any field of an earlier render from carrying over.
    m_frame = {};
    m_frame.pCanvas = &canvas;
    m_frame.pOptions = &options;
    m_frame.nWidth = width;
    m_frame.nHeight = height;
    m_frame.rcImage = ImageRectInTarget(rcTarget.Width(), rcTarget.Height(), width, height);
    m_frame.rcInset = m_frame.rcImage;
    // Nothing of a graph reaches beyond its image, whatever the data or the size.
    ScopedClip clip(canvas, m_frame.rcImage);
    canvas.FillSolidRect(m_frame.rcImage, kWhite);
    // The shape is read into the frame before Paint, which works from these counts.
    m_frame.nRows = Table().GetRowCount();
    m_frame.nColumns = Table().GetColumnCount();
    m_bDrewGraph = Paint(options) != 0;
}

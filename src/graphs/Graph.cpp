/*
 * Stores what one render needs and runs it: SetData, SetImageSize and Attach only record pointers
 * and sizes, and Render passes them all to the painter's Begin, then keeps the image rectangle of
 * the painter's frame.
 */
#include "graphs/Graph.h"

#include <cassert>

#include "engine/GraphPainter.h"
#include "settings/GraphOptions.h"

CGraph::CGraph(int type, std::unique_ptr<CGraphPainter> pPainter, std::unique_ptr<CGraphOptions> pOptions)
    : m_nType(type), m_pPainter(std::move(pPainter)), m_pOptions(std::move(pOptions))
{}

CGraph::~CGraph() = default;

bool CGraph::SetData(const CDataTable* pTable, const CTableNames* pNames)
{
    m_pTable = pTable;
    m_pNames = pNames;
    return pTable != nullptr;
}

void CGraph::SetImageSize(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
}

void CGraph::Attach(const Rect* pTarget, Canvas* pCanvas)
{
    m_pTarget = pTarget;
    m_pCanvas = pCanvas;
}

void CGraph::Render()
{
    assert(m_pTarget && m_pCanvas);
    m_pPainter->Begin(*m_pOptions, m_pTable, *m_pTarget, *m_pCanvas, m_nWidth, m_nHeight, m_pNames);
    // Read after Begin, so GetImageRect gives the rectangle of the last render.
    m_rcImage = m_pPainter->Frame().rcImage;
}

Rect CGraph::GetImageRect() const { return m_rcImage; }

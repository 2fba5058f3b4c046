#include "graphs/PlotEngine.h"

#include "graphs/BarGraph.h"
#include "graphs/ColumnGraph.h"
#include "graphs/DescBarGraph.h"
#include "graphs/LineGraph.h"
#include "graphs/PieGraph.h"
#include "graphs/ScatterGraph.h"
#include "graphs/StockGraph.h"

// In type order, 1 to 7.
CPlotEngine::CPlotEngine(IProfileStore& store)
{
    m_graphs[kGraphColumn - 1] = std::make_unique<CColumnGraph>(store);
    m_graphs[kGraphBar - 1] = std::make_unique<CBarGraph>(store);
    m_graphs[kGraphDescBar - 1] = std::make_unique<CDescBarGraph>(store);
    m_graphs[kGraphPie - 1] = std::make_unique<CPieGraph>(store);
    m_graphs[kGraphScatter - 1] = std::make_unique<CScatterGraph>(store);
    m_graphs[kGraphLine - 1] = std::make_unique<CLineGraph>(store);
    m_graphs[kGraphStock - 1] = std::make_unique<CStockGraph>(store);
}

CPlotEngine::~CPlotEngine() = default;

CGraph* CPlotEngine::Lookup(int type) const
{
    return IsGraphType(type) ? m_graphs[size_t(type - 1)].get() : nullptr;
}

void CPlotEngine::BroadcastImageSize(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
    for (auto& graph : m_graphs)
        if (graph)
            graph->SetImageSize(width, height);
}

void CPlotEngine::BroadcastData(const CDataTable* pTable)
{
    for (auto& graph : m_graphs)
        if (graph)
            graph->SetData(pTable);
}

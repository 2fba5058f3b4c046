#include "graphs/PlotEngine.h"

#include "graphs/ColumnGraph.h"

CPlotEngine::CPlotEngine(IProfileStore& store)
{
    m_graphs[kGraphColumn - 1] = std::make_unique<CColumnGraph>(store);
}

CPlotEngine::~CPlotEngine() = default;

CGraph* CPlotEngine::Lookup(int type) const
{
    return IsGraphType(type) ? m_graphs[size_t(type - 1)].get() : nullptr;
}

void CPlotEngine::BroadcastImageSize(int width, int height)
{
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

/*
 * Owns one graph object per graph type, made through a factory table indexed by type minus one,
 * and forwards the image size and data to each object that exists. BroadcastData optionally
 * detects a heading row and name column, rebuilds blocks that share the table's cells without
 * those labels, and hands every graph the block and names its type reads.
 */
#include "graphs/PlotEngine.h"

#include <iterator>

#include "graphs/BarGraph.h"
#include "graphs/ColumnGraph.h"
#include "graphs/DescBarGraph.h"
#include "graphs/LineGraph.h"
#include "graphs/PieGraph.h"
#include "graphs/ScatterGraph.h"
#include "graphs/StockGraph.h"

namespace {

template <class Graph>
std::unique_ptr<CGraph> MakeGraph(IProfileStore& store)
{
    return std::make_unique<Graph>(store);
}

// Each type's graph, in type order, 1 to 7.
constexpr std::unique_ptr<CGraph> (*kMakeGraph[])(IProfileStore&) = {
    MakeGraph<CColumnGraph>,  MakeGraph<CBarGraph>,  MakeGraph<CDescBarGraph>, MakeGraph<CPieGraph>,
    MakeGraph<CScatterGraph>, MakeGraph<CLineGraph>, MakeGraph<CStockGraph>};
// Pins the type numbers that the factory order assumes and the table's length; a renumbered type
// or a missing factory stops the build.
static_assert(kGraphColumn == 1 && kGraphBar == 2 && kGraphDescBar == 3 && kGraphPie == 4 && kGraphScatter == 5 &&
              kGraphLine == 6 && kGraphStock == 7 && std::size(kMakeGraph) == kGraphTypeCount);

}   // namespace

CPlotEngine::CPlotEngine(IProfileStore& store, int onlyType)
{
    // An onlyType outside the graph types, such as the default 0, makes every object; otherwise
    // only that slot is filled and the rest stay null.
    const bool all = !IsGraphType(onlyType);
    for (int type = 1; type <= kGraphTypeCount; ++type)
        if (all || type == onlyType)
            m_graphs[size_t(type - 1)] = kMakeGraph[type - 1](store);
}

CPlotEngine::~CPlotEngine() = default;

CGraph* CPlotEngine::Lookup(int type) const { return IsGraphType(type) ? m_graphs[size_t(type - 1)].get() : nullptr; }

void CPlotEngine::BroadcastImageSize(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
    for (auto& graph : m_graphs)
        if (graph)
            graph->SetImageSize(width, height);
}

namespace {

// The types whose first column is text of their own, not names.
bool KeepsFirstColumn(int type) { return type == kGraphDescBar || type == kGraphStock; }

}   // namespace

void CPlotEngine::BroadcastData(const CDataTable* pTable)
{
    m_headings = {};
    if (pTable != nullptr && m_labelRule == LabelRule::Automatic)
        m_headings = DetectHeadings(*pTable);
    const bool headingRow = m_headings.headingRow, nameColumn = m_headings.nameColumn;
    const int firstRow = headingRow ? 1 : 0;

    const CDataTable* pBlock = pTable;
    const CDataTable* pBlockWithNames = pTable;
    const CTableNames* pNames = nullptr;
    const CTableNames* pNamesWithNames = nullptr;
    // All four are cleared before rebuilding so no block or names from an earlier table outlive
    // this call.
    m_block.Clear();
    m_blockWithNames.Clear();
    m_names.Clear();
    m_namesWithNames.Clear();
    if (headingRow || nameColumn) {
        // A block that cannot be made (no memory for the copy) is empty: nothing drawn, and
        // nothing read wrongly.
        m_block.ShareBlock(*pTable, nameColumn ? 1 : 0, firstRow);
        m_names.Take(*pTable, m_headings, true);
        pBlock = &m_block;
        pNames = &m_names;
        // With a name column but no heading row, the types that keep their first column read the
        // whole table with no names.
        if (headingRow) {
            m_blockWithNames.ShareBlock(*pTable, 0, firstRow);
            m_namesWithNames.Take(*pTable, m_headings, false);
            pBlockWithNames = &m_blockWithNames;
            pNamesWithNames = &m_namesWithNames;
        }
    }
    for (auto& graph : m_graphs)
        if (graph) {
            const bool keeps = KeepsFirstColumn(graph->GraphType());
            graph->SetData(keeps ? pBlockWithNames : pBlock, keeps ? pNamesWithNames : pNames);
        }
}

#pragma once
// The seven graph objects, one per graph type, created together and living as long as
// their owner (the view, or one run of the command-line renderer).
#include <array>
#include <memory>

#include "data/DataTable.h"
#include "data/TableHeadings.h"
#include "data/TableNames.h"
#include "engine/GraphType.h"
#include "graphs/Graph.h"

class IProfileStore;

class CPlotEngine {
public:
    // Each graph object's options record loads its section from the store now and saves
    // it when the engine is destroyed. With onlyType a graph type, only that type's object is
    // made (a run that draws one type and reads no other's settings): Lookup of any other
    // type is nullptr.
    explicit CPlotEngine(IProfileStore& store, int onlyType = 0);
    ~CPlotEngine();

    // The graph object of a type, or nullptr outside 1..7 (or for a type not made).
    CGraph* Lookup(int type) const;

    void BroadcastImageSize(int width, int height);
    int ImageWidth() const { return m_nWidth; }
    int ImageHeight() const { return m_nHeight; }
    // Hands every graph object its data block of the table: under LabelRule::Automatic, the
    // cells below a heading row and (except for the types that keep their own text column,
    // descriptive bar and stock) right of a name column, with their names. The blocks share
    // the table's cells, so they stay readable whatever happens to the table afterwards;
    // without headings, or under Off, the graph objects read the table itself.
    void BroadcastData(const CDataTable* pTable);
    // Takes effect at the next BroadcastData.
    void SetLabelRule(LabelRule rule) { m_labelRule = rule; }
    LabelRule GetLabelRule() const { return m_labelRule; }
    // What the last BroadcastData took as labels.
    const TableHeadings& Headings() const { return m_headings; }

private:
    std::array<std::unique_ptr<CGraph>, kGraphTypeCount> m_graphs;
    int m_nWidth = 0;
    int m_nHeight = 0;
    LabelRule m_labelRule = LabelRule::Automatic;
    TableHeadings m_headings;
    CDataTable m_block;            // below the heading row, right of the name column
    CDataTable m_blockWithNames;   // below the heading row, the name column kept
    CTableNames m_names;
    CTableNames m_namesWithNames;
};

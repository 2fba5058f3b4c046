#pragma once
// The seven graph objects, one per graph type, created together and living as long as
// their owner (the view, or one run of the command-line renderer).
#include <array>
#include <memory>

#include "graphs/Graph.h"
#include "engine/GraphType.h"

class CDataTable;
class IProfileStore;

class CPlotEngine {
public:
    // Each graph object's options record loads its section from the store now and saves
    // it when the engine is destroyed.
    explicit CPlotEngine(IProfileStore& store);
    ~CPlotEngine();

    // The graph object of a type, or nullptr outside 1..7.
    CGraph* Lookup(int type) const;

    void BroadcastImageSize(int width, int height);
    int ImageWidth() const { return m_nWidth; }
    int ImageHeight() const { return m_nHeight; }
    void BroadcastData(const CDataTable* pTable);

private:
    std::array<std::unique_ptr<CGraph>, kGraphTypeCount> m_graphs;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

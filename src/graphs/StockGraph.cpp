/*
 * Pairs the stock graph type with a new stock painter and with options read from the store.
 */
#include "graphs/StockGraph.h"

#include "engine/GraphType.h"
#include "graphs/StockPainter.h"
#include "settings/StockOptions.h"

CStockGraph::CStockGraph(IProfileStore& store)
    : CGraph(kGraphStock, std::make_unique<CStockPainter>(), std::make_unique<CStockOptions>(store))
{}

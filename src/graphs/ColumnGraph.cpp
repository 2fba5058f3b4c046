/*
 * Builds a column graph from the base graph, with a column painter and options constructed from
 * the profile store.
 */
#include "graphs/ColumnGraph.h"

#include "engine/GraphType.h"
#include "graphs/ColumnPainter.h"
#include "settings/ColumnOptions.h"

CColumnGraph::CColumnGraph(IProfileStore& store)
    : CGraph(kGraphColumn, std::make_unique<CColumnPainter>(), std::make_unique<CColumnOptions>(store))
{}

/*
 * Assembles the bar graph from its type, a bar painter and options built from the store.
 */
#include "graphs/BarGraph.h"

#include "engine/GraphType.h"
#include "graphs/BarPainter.h"
#include "settings/BarOptions.h"

CBarGraph::CBarGraph(IProfileStore& store)
    : CGraph(kGraphBar, std::make_unique<CBarPainter>(), std::make_unique<CBarOptions>(store))
{}

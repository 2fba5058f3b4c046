/*
 * Pairs graph type kGraphPie with a pie painter and pie options built over the store.
 */
#include "graphs/PieGraph.h"

#include "engine/GraphType.h"
#include "graphs/PiePainter.h"
#include "settings/PieOptions.h"

CPieGraph::CPieGraph(IProfileStore& store)
    : CGraph(kGraphPie, std::make_unique<CPiePainter>(), std::make_unique<CPieOptions>(store))
{}

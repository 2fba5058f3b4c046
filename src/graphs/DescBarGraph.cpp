/*
 * Pairs kGraphDescBar with a new CDescBarPainter and CDescBarOptions made on the given store.
 */
#include "graphs/DescBarGraph.h"

#include "engine/GraphType.h"
#include "graphs/DescBarPainter.h"
#include "settings/DescBarOptions.h"

CDescBarGraph::CDescBarGraph(IProfileStore& store)
    : CGraph(kGraphDescBar, std::make_unique<CDescBarPainter>(), std::make_unique<CDescBarOptions>(store))
{}

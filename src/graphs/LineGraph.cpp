/*
 * Pairs graph type kGraphLine with a line painter and line options built over the store.
 */
#include "graphs/LineGraph.h"

#include "engine/GraphType.h"
#include "graphs/LinePainter.h"
#include "settings/LineOptions.h"

CLineGraph::CLineGraph(IProfileStore& store)
    : CGraph(kGraphLine, std::make_unique<CLinePainter>(), std::make_unique<CLineOptions>(store))
{}

/*
 * Ties the scatter graph type to a CScatterPainter and to options made from the profile store, and
 * hands pixel queries to that painter, which keeps the last render's axes.
 */
#include "graphs/ScatterGraph.h"

#include "engine/GraphType.h"
#include "graphs/ScatterPainter.h"
#include "settings/ScatterOptions.h"

CScatterGraph::CScatterGraph(IProfileStore& store)
    : CGraph(kGraphScatter, std::make_unique<CScatterPainter>(), std::make_unique<CScatterOptions>(store))
{}

bool CScatterGraph::PixelToData(Point px, double& x, double& y) const
{
    return static_cast<const CScatterPainter&>(Painter()).PixelToData(px, x, y);
}

std::string CScatterGraph::NearestSeriesName(Point px, int radius) const
{
    return static_cast<const CScatterPainter&>(Painter()).NearestSeriesName(px, radius);
}

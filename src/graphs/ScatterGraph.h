#pragma once
#include <string>

#include "base/Geometry.h"
#include "graphs/Graph.h"

class IProfileStore;

class CScatterGraph : public CGraph {
public:
    explicit CScatterGraph(IProfileStore& store);

    // Data coordinates of a canvas pixel by the axes of the last render (the point popup
    // passes a tap of the view unchanged); false before the first render.
    bool PixelToData(Point px, double& x, double& y) const;
    // The series named at a point of the last render, as CScatterPainter::NearestSeriesName.
    std::string NearestSeriesName(Point px, int radius) const;
};

#pragma once
#include "graphs/Graph.h"
#include "base/Geometry.h"

class IProfileStore;

class CScatterGraph : public CGraph {
public:
    explicit CScatterGraph(IProfileStore& store);

    // Data coordinates of a canvas pixel by the axes of the last render (the point popup
    // passes a tap of the view unchanged); false before the first render.
    bool PixelToData(Point px, double& x, double& y) const;
};

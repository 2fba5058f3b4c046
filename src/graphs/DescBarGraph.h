#pragma once
#include "engine/Graph.h"

class IProfileStore;

class CDescBarGraph : public CGraph {
public:
    explicit CDescBarGraph(IProfileStore& store);
};

#pragma once
#include "engine/Graph.h"

class IProfileStore;

class CPieGraph : public CGraph {
public:
    explicit CPieGraph(IProfileStore& store);
};

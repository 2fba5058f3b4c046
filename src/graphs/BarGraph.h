#pragma once
#include "engine/Graph.h"

class IProfileStore;

class CBarGraph : public CGraph {
public:
    explicit CBarGraph(IProfileStore& store);
};

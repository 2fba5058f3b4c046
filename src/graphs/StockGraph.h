#pragma once
#include "engine/Graph.h"

class IProfileStore;

class CStockGraph : public CGraph {
public:
    explicit CStockGraph(IProfileStore& store);
};

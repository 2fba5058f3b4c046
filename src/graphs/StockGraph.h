/*
 * Declares the stock graph, built from a profile store.
 */
#pragma once
#include "graphs/Graph.h"

class IProfileStore;

class CStockGraph : public CGraph {
public:
    explicit CStockGraph(IProfileStore& store);
};

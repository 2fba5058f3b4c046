/*
 * Declares the pie graph, built from a profile store for its options.
 */
#pragma once
#include "graphs/Graph.h"

class IProfileStore;

class CPieGraph : public CGraph {
public:
    explicit CPieGraph(IProfileStore& store);
};

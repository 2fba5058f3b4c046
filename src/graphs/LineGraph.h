/*
 * Declares the line graph, built from a profile store for its options.
 */
#pragma once
#include "graphs/Graph.h"

class IProfileStore;

class CLineGraph : public CGraph {
public:
    explicit CLineGraph(IProfileStore& store);
};

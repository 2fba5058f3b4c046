/*
 * Declares the column graph type, which is constructed from a reference to a profile store.
 */
#pragma once
#include "graphs/Graph.h"

class IProfileStore;

class CColumnGraph : public CGraph {
public:
    explicit CColumnGraph(IProfileStore& store);
};

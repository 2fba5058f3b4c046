/*
 * The bar graph: a CGraph whose one constructor takes a profile store.
 */
#pragma once
#include "graphs/Graph.h"

class IProfileStore;

class CBarGraph : public CGraph {
public:
    explicit CBarGraph(IProfileStore& store);
};

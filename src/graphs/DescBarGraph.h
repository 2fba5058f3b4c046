/*
 * A CGraph subclass whose only member is a constructor taking an IProfileStore.
 */
#pragma once
#include "graphs/Graph.h"

class IProfileStore;

class CDescBarGraph : public CGraph {
public:
    explicit CDescBarGraph(IProfileStore& store);
};

#pragma once
// The painter of one graph type: the options record handed to Paint is that type's own,
// taken as such once here, and PaintGraph draws with it.
#include "engine/GraphPainter.h"
#include "settings/GraphOptions.h"

template <class TOptions>
class CTypedPainter : public CGraphPainter {
public:
    int Paint(const CGraphOptions& options) final
    {
        m_pOptions = &static_cast<const TOptions&>(options);
        return PaintGraph();
    }

protected:
    // Draws the whole graph; 0 when a message about unsuitable data was drawn instead.
    virtual int PaintGraph() = 0;

    const TOptions* m_pOptions = nullptr;
};

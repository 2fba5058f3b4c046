#pragma once
// Options of the XY scatter/line graph, section "Scatter".
#include <cstdint>
#include <string_view>

#include "settings/LineScatterOptions.h"

// Flag bits of Options.
enum ScatterFlag : uint32_t {
    kScatterXGrid = 0x001,
    kScatterYGrid = 0x002,
    kScatterBorder = 0x004,
    kScatterLegend = 0x008,
    kScatterConnect = 0x010,        // the points of a series joined by lines
    kScatterOriginX = 0x020,        // auto-ranging stretches X to include 0
    kScatterOriginY = 0x040,        // auto-ranging stretches Y to include 0
    kScatterAutoRange = 0x080,      // off: the axes span XMin..XMax and YMin..YMax
    kScatterSeriesInRows = 0x100,   // stored, never read
    kScatterSeriesInColumns = 0x200,
    kScatterMarkers = 0x400,
};

class CScatterOptions : public CLineScatterOptions {
public:
    static constexpr std::string_view kSection = "Scatter";

    explicit CScatterOptions(IProfileStore& store) : CLineScatterOptions(store, kSection) {}
};

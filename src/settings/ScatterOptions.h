#pragma once
// Options of the XY scatter/line graph, section "Scatter".
// Loaded when constructed, saved when destroyed.
#include <cstdint>
#include <string_view>

#include "settings/GraphOptions.h"
#include "settings/ProfileSection.h"

// Flag bits of Options.
enum ScatterFlag : uint32_t {
    kScatterXGrid = 0x001,
    kScatterYGrid = 0x002,
    kScatterBorder = 0x004,
    kScatterLegend = 0x008,
    kScatterConnect = 0x010,          // the points of a series joined by lines
    kScatterOriginX = 0x020,          // auto-ranging stretches X to include 0
    kScatterOriginY = 0x040,          // auto-ranging stretches Y to include 0
    kScatterAutoRange = 0x080,        // off: the axes span XMin..XMax and YMin..YMax
    kScatterSeriesInRows = 0x100,     // stored, never read
    kScatterSeriesInColumns = 0x200,
    kScatterMarkers = 0x400,
};

class CScatterOptions : public CGraphOptions, public CProfileSection {
public:
    static constexpr std::string_view kSection = "Scatter";
    static constexpr uint32_t kDefaultOptions = 0x687;

    explicit CScatterOptions(IProfileStore& store);
    ~CScatterOptions() override;

    void Load() override;
    void Save() override;

    uint32_t Options = kDefaultOptions;
    int Marker = 5;                   // marker size in pixels: 5, 7 or 9 (any other draws the 5-pixel pictures)
    double XMin = 0.0;                // the ranges used when auto-ranging is off; never stored
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;
};

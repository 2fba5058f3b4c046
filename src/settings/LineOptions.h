#pragma once
// Options of the line graph, section "Line". Loaded when constructed, saved when
// destroyed. Its X axis is a category axis, so XMin and XMax are not read.
#include <cstdint>
#include <string_view>

#include "settings/GraphOptions.h"
#include "settings/ProfileSection.h"

// Flag bits of Options.
enum LineFlag : uint32_t {
    kLineXGrid = 0x001,
    kLineYGrid = 0x002,
    kLineBorder = 0x004,
    kLineLegend = 0x008,
    kLineOriginY = 0x040,             // auto-ranging stretches the value axis to include 0
    kLineAutoRange = 0x080,           // off: the value axis spans YMin..YMax
    kLineSeriesInRows = 0x100,        // stored, never read
    kLineSeriesInColumns = 0x200,
    kLineMarkers = 0x400,
};

class CLineOptions : public CGraphOptions, public CProfileSection {
public:
    static constexpr std::string_view kSection = "Line";
    static constexpr uint32_t kDefaultOptions = 0x687;

    explicit CLineOptions(IProfileStore& store);
    ~CLineOptions() override;

    void Load() override;
    void Save() override;

    uint32_t Options = kDefaultOptions;
    int Marker = 5;                   // marker size in pixels: 5, 7 or 9 (any other draws the 5-pixel pictures)
    double XMin = 0.0;                // the ranges used when auto-ranging is off; never stored
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;
};

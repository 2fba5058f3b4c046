#pragma once
// Options of the line graph, section "Line". Loaded when constructed, saved when
// destroyed. Its X axis is a category axis, so XMin and XMax are not read.
#include <cstdint>
#include <string_view>

#include "settings/LineScatterOptions.h"

// Flag bits of Options.
enum LineFlag : uint32_t {
    kLineXGrid = 0x001,
    kLineYGrid = 0x002,
    kLineBorder = 0x004,
    kLineLegend = 0x008,
    kLineOriginY = 0x040,        // auto-ranging stretches the value axis to include 0
    kLineAutoRange = 0x080,      // off: the value axis spans YMin..YMax
    kLineSeriesInRows = 0x100,   // stored, never read
    kLineSeriesInColumns = 0x200,
    kLineMarkers = 0x400,
};

class CLineOptions : public CLineScatterOptions {
public:
    static constexpr std::string_view kSection = "Line";

    explicit CLineOptions(IProfileStore& store) : CLineScatterOptions(store, kSection) {}
};

#pragma once
// Options of the bar graph, section "Bar".
#include <cstdint>
#include <string_view>

#include "settings/ColumnBarOptions.h"

// Flag bits of Options.
enum BarFlag : uint32_t {
    kBarXGrid = 0x001,
    kBarYGrid = 0x002,
    kBarBorder = 0x004,
    kBarLegend = 0x008,
    kBarAutoRange = 0x010,      // off: the value axis spans RangeMin to RangeMax
    kBarSeriesInRows = 0x020,   // stored, never read: series are in rows unless the next bit is set
    kBarSeriesInColumns = 0x040,
    kBarStacked = 0x100,
    kBarDataLabels = 0x200,
};

// Values of Label: what a data label shows.
enum BarLabelKind : int {
    kBarLabelValue = 0,
    kBarLabelCategory = 1,   // the category's 1-based number
};

class CBarOptions : public CColumnBarOptions {
public:
    static constexpr std::string_view kSection = "Bar";
    static constexpr uint32_t kDefaultOptions = 0x5C;

    explicit CBarOptions(IProfileStore& store) : CColumnBarOptions(store, kSection, kDefaultOptions) {}
};

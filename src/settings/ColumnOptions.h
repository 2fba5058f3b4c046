#pragma once
// Options of the column graph, section "Column".
#include <cstdint>
#include <string_view>

#include "settings/ColumnBarOptions.h"

// Flag bits of Options.
enum ColumnFlag : uint32_t {
    kColumnXGrid = 0x001,
    kColumnYGrid = 0x002,
    kColumnBorder = 0x004,
    kColumnLegend = 0x008,
    kColumnAutoRange = 0x010,      // off: the value axis spans RangeMin to RangeMax
    kColumnSeriesInRows = 0x020,   // stored, never read: series are in rows unless the next bit is set
    kColumnSeriesInColumns = 0x040,
    kColumnStacked = 0x100,
    kColumnDataLabels = 0x200,
};

// Values of Label: what a data label shows.
enum ColumnLabelKind : int {
    kColumnLabelValue = 0,
    kColumnLabelCategory = 1,   // the category's 1-based number
};

class CColumnOptions : public CColumnBarOptions {
public:
    static constexpr std::string_view kSection = "Column";
    static constexpr uint32_t kDefaultOptions = 0x5F;

    explicit CColumnOptions(IProfileStore& store) : CColumnBarOptions(store, kSection, kDefaultOptions) {}
};

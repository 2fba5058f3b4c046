#pragma once
// Options of the descriptive bar graph, section "DescriptiveBar".
// Loaded when constructed, saved when destroyed.
#include <cstdint>
#include <string_view>

#include "settings/GraphOptions.h"
#include "settings/ProfileSection.h"

// Flag bits of Options.
enum DescBarFlag : uint32_t {
    kDescBarXGrid = 0x001,
    kDescBarYGrid = 0x002,
    kDescBarBorder = 0x004,
    kDescBarAutoRange = 0x010,      // off: the value axis spans RangeMin to RangeMax
    kDescBarSeriesInRows = 0x020,   // stored, never read
    kDescBarSeriesInColumns = 0x040,
    kDescBarColored = 0x400,   // bar n takes fill n; off: every bar takes fill 1
};

class CDescBarOptions : public CGraphOptions, public CProfileSection {
public:
    static constexpr std::string_view kSection = "DescriptiveBar";
    static constexpr uint32_t kDefaultOptions = 0x457;

    explicit CDescBarOptions(IProfileStore& store);
    ~CDescBarOptions() override;

    void Load() override;
    void Save() override;

    uint32_t Options = kDefaultOptions;
    double RangeMin = 0.0;   // the X (value) axis when auto-ranging is off; never stored
    double RangeMax = 0.0;
};

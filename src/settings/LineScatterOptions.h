#pragma once
// What the line and XY scatter/line graphs' options records share: the same six fields,
// loaded when constructed and saved when destroyed, in the section of each type.
#include <cstdint>
#include <string_view>

#include "settings/GraphOptions.h"
#include "settings/ProfileSection.h"

class CLineScatterOptions : public CGraphOptions, public CProfileSection {
public:
    static constexpr uint32_t kDefaultOptions = 0x687;

    ~CLineScatterOptions() override;

    void Load() override;
    void Save() override;

    uint32_t Options = kDefaultOptions;
    int Marker = 5;      // marker size in pixels: 5, 7 or 9 (any other stored size reads as 5)
    double XMin = 0.0;   // the ranges used when auto-ranging is off; never stored
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;

protected:
    CLineScatterOptions(IProfileStore& store, std::string_view section);
};

#pragma once
// What the column and bar graphs' options records share: the same four fields, loaded when
// constructed and saved when destroyed, in the section and with the defaults of each type.
#include <cstdint>
#include <string_view>

#include "settings/GraphOptions.h"
#include "settings/ProfileSection.h"

class CColumnBarOptions : public CGraphOptions, public CProfileSection {
public:
    ~CColumnBarOptions() override;

    void Load() override;
    void Save() override;

    uint32_t Options = 0;
    double RangeMin = 0.0;   // the value axis when auto-ranging is off; never stored
    double RangeMax = 0.0;
    int Label = 0;   // what a data label shows: 0 the value, 1 the category's number

protected:
    CColumnBarOptions(IProfileStore& store, std::string_view section, uint32_t defaultOptions);

private:
    uint32_t m_nDefaultOptions;
};

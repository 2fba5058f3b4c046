/*
 * Loads the descriptive bar graph's flags from its section when constructed and writes only the
 * flags back when destroyed; each load resets the X range to zero.
 */
#include "settings/DescBarOptions.h"

CDescBarOptions::CDescBarOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store) { Load(); }

CDescBarOptions::~CDescBarOptions() { Save(); }

void CDescBarOptions::Load()
{
    SetSection(std::string(kSection));
    RangeMin = 0.0;
    RangeMax = 0.0;
    // Example: the default 0x457 comes through unchanged, because 0x001, 0x002, 0x004, 0x010 and
    // 0x400 are known bits and 0x040 is the series bit.
    Options = SeriesFlags(uint32_t(GetInt("Options", int(kDefaultOptions))),
                          kDescBarXGrid | kDescBarYGrid | kDescBarBorder | kDescBarAutoRange | kDescBarColored,
                          kDescBarSeriesInRows, kDescBarSeriesInColumns);
}

void CDescBarOptions::Save() { WriteInt("Options", int(Options)); }

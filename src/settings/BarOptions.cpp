/*
 * Loads the bar graph's Options and Label from section "Bar" when constructed, with both range
 * fields set to zero, and writes Options and Label back when destroyed.
 */
#include "settings/BarOptions.h"

CBarOptions::CBarOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store)
{
    Load();
}

CBarOptions::~CBarOptions()
{
    Save();
}

void CBarOptions::Load()
{
    SetSection(std::string(kSection));
    RangeMin = 0.0;
    RangeMax = 0.0;
    Options = uint32_t(GetInt("Options", int(kDefaultOptions)));
    Label = GetInt("Label", 0);
}

void CBarOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteInt("Label", Label);
}

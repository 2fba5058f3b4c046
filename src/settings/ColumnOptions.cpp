/*
 * Loads the column graph's Options and Label from section "Column" as stored, without masking
 * either, when constructed; sets both range fields to zero; writes Options and Label back when
 * destroyed.
 */
#include "settings/ColumnOptions.h"

CColumnOptions::CColumnOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store)
{
    Load();
}

CColumnOptions::~CColumnOptions()
{
    Save();
}

void CColumnOptions::Load()
{
    SetSection(std::string(kSection));
    RangeMin = 0.0;
    RangeMax = 0.0;
    Options = uint32_t(GetInt("Options", int(kDefaultOptions)));
    Label = GetInt("Label", 0);
}

void CColumnOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteInt("Label", Label);
}

/*
 * Loading takes section "Scatter" from the store when constructed, and destruction writes Options
 * and Marker back, so the store must outlive the record.
 */
#include "settings/ScatterOptions.h"

CScatterOptions::CScatterOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store)
{
    Load();
}

CScatterOptions::~CScatterOptions()
{
    Save();
}

void CScatterOptions::Load()
{
    SetSection(std::string(kSection));
    XMin = XMax = YMin = YMax = 0.0;
    // Both values are taken as the store holds them, with no bits or sizes filtered.
    Options = uint32_t(GetInt("Options", int(kDefaultOptions)));
    Marker = GetInt("Marker", 5);
}

void CScatterOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteInt("Marker", Marker);
}

/*
 * Loading takes section "Line" from the store when constructed, and destruction writes Options and
 * Marker back, so the store must outlive the record.
 */
#include "settings/LineOptions.h"

CLineOptions::CLineOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store)
{
    Load();
}

CLineOptions::~CLineOptions()
{
    Save();
}

void CLineOptions::Load()
{
    SetSection(std::string(kSection));
    // The ranges are never stored, so each load resets them to zero.
    XMin = XMax = YMin = YMax = 0.0;
    Options = uint32_t(GetInt("Options", int(kDefaultOptions)));
    Marker = GetInt("Marker", 5);
}

void CLineOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteInt("Marker", Marker);
}

#include "settings/LineScatterOptions.h"

#include <string>

CLineScatterOptions::CLineScatterOptions(IProfileStore& store, std::string_view section)
    : CGraphOptions(store), CProfileSection(store)
{
    SetSection(std::string(section));
    Load();
}

CLineScatterOptions::~CLineScatterOptions()
{
    Save();
}

void CLineScatterOptions::Load()
{
    XMin = XMax = YMin = YMax = 0.0;
    Options = uint32_t(GetInt("Options", int(kDefaultOptions)));
    Marker = GetInt("Marker", 5);
}

void CLineScatterOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteInt("Marker", Marker);
}

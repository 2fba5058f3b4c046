#include "settings/ColumnBarOptions.h"

#include <string>

CColumnBarOptions::CColumnBarOptions(IProfileStore& store, std::string_view section, uint32_t defaultOptions)
    : CGraphOptions(store), CProfileSection(store), Options(defaultOptions), m_nDefaultOptions(defaultOptions)
{
    SetSection(std::string(section));
    Load();
}

CColumnBarOptions::~CColumnBarOptions()
{
    Save();
}

void CColumnBarOptions::Load()
{
    RangeMin = 0.0;
    RangeMax = 0.0;
    Options = uint32_t(GetInt("Options", int(m_nDefaultOptions)));
    Label = GetInt("Label", 0);
}

void CColumnBarOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteInt("Label", Label);
}

#include "settings/PieOptions.h"

CPieOptions::CPieOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store)
{
    Load();
}

CPieOptions::~CPieOptions()
{
    Save();
}

void CPieOptions::Load()
{
    SetSection(std::string(kSection));
    Options = uint32_t(GetInt("Options", int(kDefaultOptions)));
    SubTitle = GetString("SubTitle", "<Sub Title>");
    Labels = GetInt("Labels", 0);
}

void CPieOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteString("SubTitle", SubTitle);
    WriteInt("Labels", Labels);
}

#include "settings/StockOptions.h"

CStockOptions::CStockOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store)
{
    Load();
}

CStockOptions::~CStockOptions()
{
    Save();
}

void CStockOptions::Load()
{
    SetSection(std::string(kSection));
    Options = uint32_t(GetInt("Options", int(kDefaultOptions)));
}

void CStockOptions::Save()
{
    WriteInt("Options", int(Options));
}

#include "settings/StockOptions.h"

CStockOptions::CStockOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store) { Load(); }

CStockOptions::~CStockOptions() { Save(); }

void CStockOptions::Load()
{
    SetSection(std::string(kSection));
    // The gridline and border bits, and exactly one subtype: the first set, High-Low-Close
    // when none is (as the drawing and the dialog pick it).
    const uint32_t stored = uint32_t(GetInt("Options", int(kDefaultOptions)));
    uint32_t subtype = kStockHighLowClose;
    for (uint32_t bit :
         {kStockHighLowClose, kStockOpenHighLowClose, kStockVolumeHighLowClose, kStockVolumeOpenHighLowClose}) {
        if (stored & bit) {
            subtype = bit;
            break;
        }
    }
    Options = (stored & (kStockXGrid | kStockYGrid | kStockBorder)) | subtype;
}

void CStockOptions::Save() { WriteInt("Options", int(Options)); }

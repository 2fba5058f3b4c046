#pragma once
// Options of the stock graph, section "Stock".
// Loaded when constructed, saved when destroyed.
#include <cstdint>
#include <string_view>

#include "settings/GraphOptions.h"
#include "settings/ProfileSection.h"

// Flag bits of Options. The four subtype bits are exclusive.
enum StockFlag : uint32_t {
    kStockXGrid = 0x001,
    kStockYGrid = 0x002,
    kStockBorder = 0x004,
    kStockHighLowClose = 0x008,
    kStockOpenHighLowClose = 0x010,
    kStockVolumeHighLowClose = 0x020,
    kStockVolumeOpenHighLowClose = 0x040,
    kStockSubtypeMask = 0x078,
};

class CStockOptions : public CGraphOptions, public CProfileSection {
public:
    static constexpr std::string_view kSection = "Stock";
    static constexpr uint32_t kDefaultOptions = 0x0F;

    explicit CStockOptions(IProfileStore& store);
    ~CStockOptions() override;

    void Load() override;
    void Save() override;

    uint32_t Options = kDefaultOptions;
};

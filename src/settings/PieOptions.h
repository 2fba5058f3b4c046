#pragma once
// Options of the pie graph, section "Pie".
// Loaded when constructed, saved when destroyed.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/GraphOptions.h"
#include "settings/ProfileSection.h"

// Flag bits of Options.
enum PieFlag : uint32_t {
    kPieBorder = 0x001,
    kPieLegend = 0x002,
    kPieCircular = 0x010,       // drawn in a square, not stretched to the plot area
    kPieDataLabels = 0x020,     // each slice labelled with the kind Labels gives
    kPieSeriesInRows = 0x040,   // stored, never read: the first row is the pie unless the next bit is set
    kPieSeriesInColumns = 0x080,
    kPieNoFill = 0x100,   // slices and legend boxes outlined, not filled
};

// Values of Labels.
enum PieLabelKind : int {
    kPieLabelPercent = 0,
    kPieLabelValue = 1,
    kPieLabelName = 2,   // the category's label
};

class CPieOptions : public CGraphOptions, public CProfileSection {
public:
    static constexpr std::string_view kSection = "Pie";
    static constexpr uint32_t kDefaultOptions = 0x193;

    explicit CPieOptions(IProfileStore& store);
    ~CPieOptions() override;

    void Load() override;
    void Save() override;

    std::string SubTitle = "<Sub Title>";
    uint32_t Options = kDefaultOptions;
    int Labels = kPieLabelPercent;
};

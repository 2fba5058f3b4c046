/*
 * Loading takes section "Pie" from the store when constructed, and destruction writes Options,
 * SubTitle and Labels back, so the store must outlive the record.
 */
#include "settings/PieOptions.h"

CPieOptions::CPieOptions(IProfileStore& store) : CGraphOptions(store), CProfileSection(store) { Load(); }

CPieOptions::~CPieOptions() { Save(); }

void CPieOptions::Load()
{
    SetSection(std::string(kSection));
    // Options passes through SeriesFlags with the five display bits and the two series-orientation
    // bits.
    Options = SeriesFlags(uint32_t(GetInt("Options", int(kDefaultOptions))),
                          kPieBorder | kPieLegend | kPieCircular | kPieDataLabels | kPieNoFill, kPieSeriesInRows,
                          kPieSeriesInColumns);
    SubTitle = GetString("SubTitle", "<Sub Title>");
    // The drawing labels with the category's name for any kind but percent and value.
    Labels = GetInt("Labels", kPieLabelPercent);
    // For example, a stored 7 reads as kPieLabelName, so the label kind saved later is 2.
    if (Labels != kPieLabelPercent && Labels != kPieLabelValue)
        Labels = kPieLabelName;
}

void CPieOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteString("SubTitle", SubTitle);
    WriteInt("Labels", Labels);
}

/*
 * Holds the shared constructor, loader and saver of the column and bar options. The constructor
 * sets the section before Load runs, so Load reads from the right place. Load passes Options
 * through SeriesFlags and keeps Label at 0 or 1. The destructor writes both back.
 */
#include "settings/ColumnBarOptions.h"

#include <string>

#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"

CColumnBarOptions::CColumnBarOptions(IProfileStore& store, std::string_view section, uint32_t defaultOptions)
    : CGraphOptions(store), CProfileSection(store), Options(defaultOptions), m_nDefaultOptions(defaultOptions)
{
    SetSection(std::string(section));
    Load();
}

CColumnBarOptions::~CColumnBarOptions() { Save(); }

void CColumnBarOptions::Load()
{
    RangeMin = 0.0;
    RangeMax = 0.0;
    static_assert(uint32_t(kColumnSeriesInColumns) == kBarSeriesInColumns && uint32_t(kColumnStacked) == kBarStacked,
                  "column and bar flags share their bits");
    // Example: Bar's default 0x5C keeps 0x04, 0x08 and 0x10, and 0x40 as its series bit, so it
    // gives 0x5C again; a stored 0xA1 keeps 0x01, and since 0x40 is clear it takes the rows bit
    // 0x20, giving 0x21.
    Options = SeriesFlags(uint32_t(GetInt("Options", int(m_nDefaultOptions))),
                          kColumnXGrid | kColumnYGrid | kColumnBorder | kColumnLegend | kColumnAutoRange |
                              kColumnStacked | kColumnDataLabels,
                          kColumnSeriesInRows, kColumnSeriesInColumns);
    // The drawing shows the category's number for 1 alone.
    Label = GetInt("Label", 0) == 1 ? 1 : 0;
}

void CColumnBarOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteInt("Label", Label);
}

#include "settings/LineScatterOptions.h"

#include <string>

#include "settings/ScatterOptions.h"

CLineScatterOptions::CLineScatterOptions(IProfileStore& store, std::string_view section)
    : CGraphOptions(store), CProfileSection(store)
{
    SetSection(std::string(section));
    Load();
}

CLineScatterOptions::~CLineScatterOptions() { Save(); }

void CLineScatterOptions::Load()
{
    XMin = XMax = YMin = YMax = 0.0;
    // The line's bits are the scatter's, less two its page never sets.
    Options = SeriesFlags(uint32_t(GetInt("Options", int(kDefaultOptions))),
                          kScatterXGrid | kScatterYGrid | kScatterBorder | kScatterLegend | kScatterConnect |
                              kScatterOriginX | kScatterOriginY | kScatterAutoRange | kScatterMarkers,
                          kScatterSeriesInRows, kScatterSeriesInColumns);
    // Any other size is drawn and shown as the 5-pixel marker.
    Marker = GetInt("Marker", 5);
    if (Marker != 7 && Marker != 9)
        Marker = 5;
}

void CLineScatterOptions::Save()
{
    WriteInt("Options", int(Options));
    WriteInt("Marker", Marker);
}

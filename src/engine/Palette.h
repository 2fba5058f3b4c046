#pragma once
// The 16 named colours and the user's order of them (the colour-order mirror).
#include "base/Color.h"

inline constexpr int kPaletteSize = 16;

// Colour and name text number of palette entry index; 0 (black, no name) outside 0..15.
Color PaletteColor(int index);
int PaletteNameId(int index);

// Colour of colour slot 0..15 through the colour order; 0 (black) outside.
Color SeriesColor(int slot);

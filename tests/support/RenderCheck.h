#pragma once
// What every render makes true, whatever the table, options and sizes: the target outside the
// image rectangle keeps the colour it was filled with, no pixel of the image rectangle keeps
// it (the graph clears its image before drawing), and a border, when asked for, runs along
// the image rectangle's edge. A message about unsuitable data (graphDrawn false) is written
// across the target instead, so then only the image's clearing is checked. The target fill
// must be a colour no graph draws.
#include <string>

#include "base/Bitmap.h"
#include "base/Color.h"
#include "base/Geometry.h"

// Empty when all hold; otherwise the first pixel that breaks one, with what it broke.
std::string CheckRender(const Bitmap& target, const Rect& rcImage, Color targetFill, bool border,
                        bool graphDrawn = true);

// A grey one step darker than the gridlines, which no graph draws.
inline constexpr Color kUntouchedGrey{0x7F7F7F};

#pragma once
// Axis titles with the scale suffix that tells the reader how the labels were divided:
// a word ("Sales (thousands)", "Sales (x 1,000)") or "x 10" with a raised exponent.
// The choice follows the scaling flags of the settings mirror.
#include <string>
#include <string_view>

#include "engine/Canvas.h"

// The suffix word for exponent 3, 6 or 9 under default autoscaling; empty when the title
// takes no word (no scale, exponent 0, another exponent or another scaling mode).
std::string ScaleSuffixWord(bool scaled, int exponent);

// Centred in rc, clipped to it; bold is for the descriptive bar graph.
void DrawHorizontalAxisTitle(Canvas& canvas, const Rect& rc, std::string_view title, bool scaled, int exponent,
                             bool bold);
// Runs upward, centred on rc's middle row, starting at rc.left.
void DrawVerticalAxisTitle(Canvas& canvas, const Rect& rc, std::string_view title, bool scaled, int exponent,
                           bool bold);

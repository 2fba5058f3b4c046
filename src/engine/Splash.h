#pragma once
// The picture the empty view shows: the program's name, its version, a column graph motif
// and how to get data in.
#include "base/Bitmap.h"

inline constexpr int kSplashWidth = 369;
inline constexpr int kSplashHeight = 182;

// Drawn afresh on each call with the Canvas (the fonts come from the graph fonts and one
// large title face); the same picture every time.
Bitmap SplashBitmap();

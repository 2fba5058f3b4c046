#pragma once
// The About box's logo: a small column-graph motif, the program's name, its version line and
// the maker's notice, on white.
#include "base/Bitmap.h"
#include "base/Geometry.h"

inline constexpr int kLogoWidth = 369;
inline constexpr int kLogoHeight = 75;
// Where the logo's texts lie, for those who check them.
inline constexpr Rect kLogoNameRect{88, 4, 364, 40};
inline constexpr Rect kLogoVersionRect{88, 44, 364, 58};
inline constexpr Rect kLogoNoticeRect{88, 59, 364, 72};

// Drawn afresh on each call with the Canvas; the same picture every time.
Bitmap LogoBitmap();

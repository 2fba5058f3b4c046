#pragma once
// The colour dialogs' swatches: a strip of 16 cells of 16 x 16 pixels, cell i for palette
// entry i, each white with a black square frame from (1, 1) to (14, 14) around the colour.
#include "base/Bitmap.h"

inline constexpr int kSwatchSize = 16;

Bitmap SwatchStripBitmap();

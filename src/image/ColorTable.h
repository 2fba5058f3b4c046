#pragma once
// The colour tables of the bitmaps the program writes, by bits per pixel:
// 1 black and white; 2 four greys; 4 the 16 standard colours; 8 the 16 colours, a
// 6 x 6 x 6 colour cube and 24 greys; 24 none (the pixels carry their colours).
#include <vector>

#include "base/Color.h"

std::vector<Color> BitmapColorTable(int bitsPerPixel);

#pragma once
// Crisp enlargement: every pixel becomes a factor x factor block, for dense screens and print.
#include "base/Bitmap.h"

Bitmap ScaledBitmap(const Bitmap& image, int factor);

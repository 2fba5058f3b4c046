#pragma once
// The one bridge between the core's pixels and Qt's: a Bitmap shown or handed on as a QImage.
#include <QImage>

#include "base/Bitmap.h"

// A QImage over the bitmap's own pixels, without copying; valid while the bitmap lives and
// keeps its size.
QImage BitmapImageView(const Bitmap& bitmap);
// An independent copy.
QImage BitmapToQImage(const Bitmap& bitmap);
Bitmap QImageToBitmap(const QImage& image);

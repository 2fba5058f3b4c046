#include "platform/BitmapImage.h"

#include <bit>

// Color keeps 0x00BBGGRR in one 32-bit word: on a little-endian machine its bytes are R, G, B
// and an unused byte, which is what Format_RGBX8888 reads.
static_assert(sizeof(Color) == 4);
static_assert(std::endian::native == std::endian::little);

QImage BitmapImageView(const Bitmap& bitmap)
{
    if (bitmap.IsEmpty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  qsizetype(bitmap.width) * 4, QImage::Format_RGBX8888);
}

QImage BitmapToQImage(const Bitmap& bitmap) { return BitmapImageView(bitmap).convertToFormat(QImage::Format_RGB32); }

Bitmap QImageToBitmap(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < bitmap.height; ++y) {
        const QRgb* pLine = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        Color* pRow = bitmap.Row(y);
        for (int x = 0; x < bitmap.width; ++x)
            pRow[x] = Color::FromRgb(uint8_t(qRed(pLine[x])), uint8_t(qGreen(pLine[x])), uint8_t(qBlue(pLine[x])));
    }
    return bitmap;
}

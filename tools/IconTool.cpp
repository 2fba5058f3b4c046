// Writes the program icon's PNG files from the pixel art in src/app/Icons.cpp, checks that the
// committed files still match it, and draws an enlarged sheet of every picture for review.
//   tallyplot-icontool write <hicolor dir>
//   tallyplot-icontool check <hicolor dir>
//   tallyplot-icontool sheet <out.png> [scale]
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "platform/Icons.h"

namespace {

constexpr int kIconSizes[] = {16, 32, 48};

QString IconPath(const QString& hicolorDir, int size)
{
    return QStringLiteral("%1/%2x%2/apps/tallyplot.png").arg(hicolorDir).arg(size);
}

int Write(const QString& hicolorDir)
{
    for (int size : kIconSizes) {
        QString path = IconPath(hicolorDir, size);
        QDir().mkpath(QFileInfo(path).path());
        if (!AppIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(path));
    }
    return 0;
}

int Check(const QString& hicolorDir)
{
    int failures = 0;
    for (int size : kIconSizes) {
        QString path = IconPath(hicolorDir, size);
        QImage expected = AppIconImage(size);
        QImage actual(path);
        if (actual.isNull()) {
            std::fprintf(stderr, "%s: missing or unreadable\n", qPrintable(path));
            ++failures;
            continue;
        }
        actual = actual.convertToFormat(QImage::Format_ARGB32);
        if (actual.size() != expected.size()) {
            std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", qPrintable(path), actual.width(), actual.height(),
                         expected.width(), expected.height());
            ++failures;
            continue;
        }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    std::fprintf(stderr, "%s: pixel (%d, %d) is %08x, the art says %08x; run 'write' again\n",
                                 qPrintable(path), x, y, actual.pixel(x, y), expected.pixel(x, y));
                    ++failures;
                    y = size;
                    break;
                }
    }
    return failures == 0 ? 0 : 1;
}

// Two rows of command-bar images (on a light and on a dark ground, so see-through pixels
// and dark outlines both show), then the three program icon sizes.
int Sheet(const QString& outPath, int scale)
{
    const int cell = 16 * scale + 2 * scale;
    QImage sheet(kToolbarImageCount * cell + scale, 2 * cell + 48 * scale + 2 * scale, QImage::Format_ARGB32);
    sheet.fill(QColor(0xD4, 0xD0, 0xC8));
    QPainter painter(&sheet);
    painter.fillRect(0, cell, sheet.width(), cell, QColor(0x30, 0x30, 0x30));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kToolbarImageCount; ++i) {
            QImage image = ToolbarImage(i, false);
            painter.drawImage(QRect(scale + i * cell, scale + row * cell, 16 * scale, 16 * scale), image);
        }
    int x = scale;
    for (int size : kIconSizes) {
        painter.drawImage(QRect(x, 2 * cell + scale, size * scale, size * scale), AppIconImage(size));
        x += size * scale + 2 * scale;
    }
    painter.end();
    if (!sheet.save(outPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(outPath));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc >= 3 ? argv[1] : "";
    QString target = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "write")
        return Write(target);
    if (mode == "check")
        return Check(target);
    if (mode == "sheet")
        return Sheet(target, argc >= 4 ? std::max(1, std::atoi(argv[3])) : 6);
    std::fprintf(stderr, "usage: %s write|check <hicolor dir> | sheet <out.png> [scale]\n", argv[0]);
    return 2;
}

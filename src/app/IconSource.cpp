/*
 * Gives the tool bar and program icons: with app/Icons.h present it passes calls to ToolbarIcon
 * and AppIcon, otherwise it paints a 16 by 16 square with a letter.
 */
#include "app/IconSource.h"

#if __has_include("app/Icons.h")
#include "app/Icons.h"

QIcon CommandBarIcon(int imageIndex, bool small)
{
    return ToolbarIcon(imageIndex, small);
}

QIcon ProgramIcon()
{
    return AppIcon();
}

#else
#include <QPainter>
#include <QPixmap>

namespace {

// A plain stand-in: a coloured square with the image number's first letter.
QIcon StandIn(int index, const char* letter)
{
    QPixmap pixmap(16, 16);
    // The hue moves 37 degrees per index: index 10 gives 370 % 360 = 10.
    pixmap.fill(QColor::fromHsv((index * 37) % 360, 120, 220));
    QPainter painter(&pixmap);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(letter));
    return QIcon(pixmap);
}

}  // namespace

QIcon CommandBarIcon(int imageIndex, bool small)
{
    static const char* const kLetters[] = {"S", "D", "N", "Z", "P", "B", "C", "B", "D", "P", "S", "L", "K", "?"};
    // An index outside 0 to 13 draws no letter.
    return StandIn(imageIndex, imageIndex >= 0 && imageIndex < 14 ? kLetters[imageIndex] : "");
}

QIcon ProgramIcon()
{
    return StandIn(0, "T");
}

#endif

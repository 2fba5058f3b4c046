#pragma once
// The program's own pixel-art pictures: the command-bar images and the program icon.
#include <QIcon>
#include <QImage>

// The full command bar's images: Save, Paste, Send to clipboard, Size, Properties, Browse,
// Column, Bar, Descriptive Bar, Pie, Scatter/Line, Line, Stock, About. The small layout
// uses the first six.
inline constexpr int kToolbarImageCount = 14;
inline constexpr int kSmallToolbarImageCount = 6;

// Image imageIndex of the full (small false) or small command bar; a null icon outside it.
// The icon also holds 2x and 3x copies enlarged pixel by pixel, so it stays sharp on dense screens.
QIcon ToolbarIcon(int imageIndex, bool small);
// The program icon (window, tray): its 16, 32 and 48 pixel pictures.
QIcon AppIcon();

// The same pictures as ARGB32 images, transparent where the art is blank; a null image
// for an index or size that does not exist. AppIconImage takes 16, 32 or 48.
QImage ToolbarImage(int imageIndex, bool small);
QImage AppIconImage(int size);

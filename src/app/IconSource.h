#pragma once
// The pictures of the tool bar buttons and of the program.
#include <QIcon>

// imageIndex counts the tool bar's pictures: 0 to 13 in the full layout, 0 to 5 in the small.
QIcon CommandBarIcon(int imageIndex, bool small);
QIcon ProgramIcon();

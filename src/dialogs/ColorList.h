#pragma once
// The one-column list of the 16 palette colours that both colour dialogs show: a swatch and
// the colour's name per item, one item selected at a time. As in any list of this kind, a
// click on its empty part leaves nothing selected.
#include <QIcon>

class QListWidget;
class QSize;
class QWidget;

// Swatch of palette entry 0..15, a null icon outside.
QIcon ColorSwatchIcon(int index);
// A list set up the colour dialogs' way (control 1085): minimumSize.width() wide, at least
// minimumSize.height() high.
QListWidget* CreateColorList(QWidget* parent, QSize minimumSize);
// Appends an item showing palette entry index.
void AddColorItem(QListWidget* pList, int index);
// The selected row, or -1.
int SelectedRow(const QListWidget* pList);
// Selects row and makes it current and visible.
void SelectRow(QListWidget* pList, int row);

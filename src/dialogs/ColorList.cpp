/*
 * Helpers shared by the colour dialogs. Swatch icons are cut once from a strip bitmap, and lists
 * get single selection plus an event filter that clears the selection on a press over empty space.
 * Rows are read and selected with -1 standing for no selection.
 */
#include "dialogs/ColorList.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <array>

#include "engine/ColorSwatch.h"
#include "engine/Palette.h"
#include "platform/BitmapImage.h"
#include "resources/StringTable.h"

namespace {

// Clears the selection when a press on the list's viewport hits no item.
class CEmptyClickClears : public QObject {
public:
    // Parented to the list, so the filter is deleted with it.
    CEmptyClickClears(QListWidget* pList) : QObject(pList), m_pList(pList) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* pMouse = static_cast<QMouseEvent*>(event);
            // A press on an item is left to the list's own selection handling.
            if (m_pList->itemAt(pMouse->position().toPoint()) == nullptr)
                m_pList->clearSelection();
        }
        // Returns the base result, so the press still reaches the list.
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_pList;
};

const std::array<QIcon, kPaletteSize>& SwatchIcons()
{
    // Built once, on the first call, and shared by every later call and dialog.
    static const std::array<QIcon, kPaletteSize> icons = [] {
        const QImage strip = BitmapToQImage(SwatchStripBitmap());
        std::array<QIcon, kPaletteSize> result;
        for (int i = 0; i < kPaletteSize; ++i) {
            // Swatch i starts i swatch widths into the strip: for index 3, x is 3 * kSwatchSize.
            const QPixmap swatch = QPixmap::fromImage(strip.copy(i * kSwatchSize, 0, kSwatchSize, kSwatchSize));
            // A selected item shows its true colour, not one tinted by the selection.
            result[size_t(i)].addPixmap(swatch, QIcon::Normal);
            result[size_t(i)].addPixmap(swatch, QIcon::Selected);
        }
        return result;
    }();
    return icons;
}

}   // namespace

QIcon ColorSwatchIcon(int index)
{
    if (index < 0 || index >= kPaletteSize)
        return {};
    return SwatchIcons()[size_t(index)];
}

QListWidget* CreateColorList(QWidget* parent, QSize minimumSize)
{
    auto* pList = new QListWidget(parent);
    pList->setObjectName(QStringLiteral("ctl1085"));
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    pList->setIconSize(QSize(kSwatchSize, kSwatchSize));
    pList->setUniformItemSizes(true);
    pList->setSortingEnabled(false);
    // Fixed width with only a minimum height, so the list grows downward only.
    pList->setFixedWidth(minimumSize.width());
    pList->setMinimumHeight(minimumSize.height());
    // Installed on the viewport, which receives the presses on the list's item area.
    pList->viewport()->installEventFilter(new CEmptyClickClears(pList));
    return pList;
}

void AddColorItem(QListWidget* pList, int index)
{
    pList->addItem(new QListWidgetItem(ColorSwatchIcon(index), QString::fromStdString(LoadText(PaletteNameId(index)))));
}

int SelectedRow(const QListWidget* pList)
{
    const QList<QListWidgetItem*> selected = pList->selectedItems();
    // With single selection there is at most one selected item.
    return selected.isEmpty() ? -1 : pList->row(selected.front());
}

void SelectRow(QListWidget* pList, int row)
{
    // An out-of-range row leaves nothing selected; item() then gives null, and the scroll is
    // skipped.
    pList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    if (QListWidgetItem* pItem = pList->item(row))
        pList->scrollToItem(pItem);
}

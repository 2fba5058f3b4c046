/*
 * Maps each graph type to its properties dialog and its error-report text number through one
 * constant table searched by type. EditProperties finds the graph's row, and the row's function
 * creates the dialog, hands it the graph's options record cast to that dialog's options class, and
 * runs it modally. PropertiesErrorSection reads the same row. A type without a row gives 2 or 0,
 * and no dialog is created.
 */
#include "dialogs/EditProperties.h"

#include <memory>

#include "dialogs/BarPropertiesDlg.h"
#include "dialogs/ColumnPropertiesDlg.h"
#include "dialogs/DescBarPropertiesDlg.h"
#include "dialogs/LinePropertiesDlg.h"
#include "dialogs/PiePropertiesDlg.h"
#include "dialogs/ScatterPropertiesDlg.h"
#include "dialogs/StockPropertiesDlg.h"
#include "engine/GraphType.h"
#include "graphs/Graph.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/DescBarOptions.h"
#include "settings/LineOptions.h"
#include "settings/PieOptions.h"
#include "settings/ScatterOptions.h"
#include "settings/StockOptions.h"

namespace {

// Create, hand in the record, run; the dialog is destroyed on the way out.
template <typename Dialog, typename Options>
int Edit(CGraphOptions& options, QWidget* pParent)
{
    auto pDialog = std::make_unique<Dialog>(pParent);
    pDialog->SetOptions(dynamic_cast<Options*>(&options));
    return pDialog->DoModal();
}

// One row per graph type, pairing it with the text number for error reports and the Edit
// instantiation for its dialog and options classes.
struct PropertiesPage {
    int graphType;
    int errorSection;
    int (*edit)(CGraphOptions& options, QWidget* pParent);
};

constexpr PropertiesPage kPages[] = {
    {kGraphColumn, 5005, Edit<CColumnPropertiesDlg, CColumnOptions>},
    {kGraphBar, 5004, Edit<CBarPropertiesDlg, CBarOptions>},
    {kGraphDescBar, 5008, Edit<CDescBarPropertiesDlg, CDescBarOptions>},
    {kGraphPie, 5007, Edit<CPiePropertiesDlg, CPieOptions>},
    {kGraphScatter, 5009, Edit<CScatterPropertiesDlg, CScatterOptions>},
    {kGraphLine, 5006, Edit<CLinePropertiesDlg, CLineOptions>},
    {kGraphStock, 5010, Edit<CStockPropertiesDlg, CStockOptions>},
};

// A linear search that returns the first row whose type matches, or null for any other type.
const PropertiesPage* FindPage(int graphType)
{
    for (const PropertiesPage& page : kPages)
        if (page.graphType == graphType)
            return &page;
    return nullptr;
}

}   // namespace

int EditProperties(CGraph& graph, QWidget* pParent)
{
    const PropertiesPage* pPage = FindPage(graph.GraphType());
    // A type without a row is answered as a cancel, 2, without showing anything.
    return pPage != nullptr ? pPage->edit(graph.Options(), pParent) : 2;
}

int PropertiesErrorSection(int graphType)
{
    const PropertiesPage* pPage = FindPage(graphType);
    // Zero marks a type outside the table.
    return pPage != nullptr ? pPage->errorSection : 0;
}

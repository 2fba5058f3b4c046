/*
 * Builds the body shared by the column/bar and scatter/line properties dialogs. The constructor
 * creates every control through the base class's Add helpers and places them in a six-column grid.
 * It then adds the template's own bottom row and tab order, and wires the range radios and the
 * bottom row's check box to the two pure handlers that subclasses supply. Subclasses reach the
 * controls through the protected members. EnableEntries and ReadEntries index the four range
 * entries by Entry, so kEntryNames and m_pEntries must keep the kXMin, kXMax, kYMin, kYMax order.
 */
#include "dialogs/AxisPropertiesDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "settings/ColumnOptions.h"
#include "settings/ScatterOptions.h"

namespace {

// Indexed by Entry, so the name ReadNumber reports is that of the entry being read; reordering the
// names or the enum mismatches the messages.
constexpr const char* kEntryNames[4] = {"X min", "X max", "Y min", "Y max"};
constexpr int kTitleWidth = 106;
constexpr int kEntryWidth = 36;
// The box-bits both templates share; the two kinds of record agree on them.
constexpr uint32_t kXGrid = kScatterXGrid, kYGrid = kScatterYGrid, kBorder = kScatterBorder, kLegend = kScatterLegend;
// Lets the constructor bind both templates' boxes to the scatter bits; should the column record's
// bits ever differ, compilation stops instead of the column dialog setting the wrong bits.
static_assert(kXGrid == kColumnXGrid && kYGrid == kColumnYGrid && kBorder == kColumnBorder && kLegend == kColumnLegend);

}   // namespace

// Template 149 serves column and bar graphs and 141 the points graphs; the caption and help topic
// pass straight to the base class.
CAxisPropertiesDlg::CAxisPropertiesDlg(Template layout, QWidget* pParent, int captionId, int helpTopic)
    : CPropertiesDialog(layout == Template::ColumnBar ? 149 : 141, pParent, captionId, helpTopic)
{
    // Only the points template sets its title here.
    if (layout == Template::Points)
        setWindowTitle(QStringLiteral("Scatter/Line Graph Options"));

    QRadioButton* pRows = AddRadio(1011, "&Rows");
    QRadioButton* pColumns = AddRadio(1012, "Co&lumns");
    m_pSeries = AddRadioGroup({pRows, pColumns});
    m_pTitle = AddEdit(1028, kTitleWidth);
    m_pXLabel = AddEdit(1029, kTitleWidth);
    m_pYLabel = AddEdit(1007, kTitleWidth);
    m_pBorder = AddFlagCheck(1013, "Show &border", kBorder);
    m_pLegend = AddFlagCheck(1014, "&Show legend", kLegend);
    QRadioButton* pAuto = AddRadio(1009, "A&uto-ranging");
    QRadioButton* pSpecified = AddRadio(1010, "Use s&pecified range");
    m_pRange = AddRadioGroup({pAuto, pSpecified});
    m_pXGrid = AddFlagCheck(1018, "X &axis", kXGrid);
    m_pYGrid = AddFlagCheck(1017, "Y ax&is", kYGrid);
    // Column and bar graphs have no origin bits: their boxes stay off.
    const bool points = layout == Template::Points;
    m_pOriginX = points ? AddFlagCheck(1015, "&X = 0", kScatterOriginX) : AddCheck(1015, "&X = 0");
    m_pOriginY = points ? AddFlagCheck(1016, "&Y = 0", kScatterOriginY) : AddCheck(1016, "&Y = 0");
    m_pEntries[kXMin] = AddEdit(1000, kEntryWidth);
    m_pEntries[kXMax] = AddEdit(1006, kEntryWidth);
    m_pEntries[kYMin] = AddEdit(1001, kEntryWidth);
    m_pEntries[kYMax] = AddEdit(1008, kEntryWidth);
    SetTitleEntries(m_pTitle, m_pXLabel, m_pYLabel);
    // Caps the entries at the template's 36 dialog units so the grid's columns cannot stretch them
    // wider.
    for (QLineEdit* pEntry : m_pEntries)
        pEntry->setMaximumWidth(DluX(kEntryWidth));

    // Columns: left labels and check boxes | entries and radios | "X min:" | X min |
    // "X max:" | X max; the titles' entries span two columns, the right block four.
    auto* pGrid = new QGridLayout;
    auto* pSeries = new QHBoxLayout;
    pSeries->addWidget(pRows);
    pSeries->addWidget(pColumns);
    pSeries->addStretch();
    // Cells are (row, column, row span, column span): the title entries take columns 1 to 2, and
    // the right-hand block takes columns 3 to 5.
    pGrid->addWidget(AddLabel("Series in:"), 0, 0);
    pGrid->addLayout(pSeries, 0, 1, 1, 2);
    pGrid->addWidget(AddLabel("Graph &title:", m_pTitle), 1, 0);
    pGrid->addWidget(m_pTitle, 1, 1, 1, 2);
    pGrid->addWidget(AddLabel("&Category (X) axis:", m_pXLabel), 2, 0);
    pGrid->addWidget(m_pXLabel, 2, 1, 1, 2);
    pGrid->addWidget(AddLabel("&Value (Y) axis:", m_pYLabel), 3, 0);
    pGrid->addWidget(m_pYLabel, 3, 1, 1, 2);
    // The captions span columns 3 to 5, above the boxes whose Y entries start in column 4.
    pGrid->addWidget(AddLabel("Show gridlines:"), 0, 3, 1, 3);
    pGrid->addWidget(m_pXGrid, 1, 3);
    pGrid->addWidget(m_pYGrid, 1, 4, 1, 2);
    pGrid->addWidget(AddLabel("Always show origin:"), 2, 3, 1, 3);
    pGrid->addWidget(m_pOriginX, 3, 3);
    pGrid->addWidget(m_pOriginY, 3, 4, 1, 2);

    // Rows 4 and 5 pair a left-column box and a range radio with one min/max pair each: X on row
    // 4, Y on row 5.
    pGrid->addWidget(m_pBorder, 4, 0);
    pGrid->addWidget(pAuto, 4, 1);
    pGrid->addWidget(AddLabel("X min:"), 4, 2, Qt::AlignRight);
    pGrid->addWidget(m_pEntries[kXMin], 4, 3);
    pGrid->addWidget(AddLabel("X max:"), 4, 4, Qt::AlignRight);
    pGrid->addWidget(m_pEntries[kXMax], 4, 5);
    pGrid->addWidget(m_pLegend, 5, 0);
    pGrid->addWidget(pSpecified, 5, 1);
    pGrid->addWidget(AddLabel("Y min:"), 5, 2, Qt::AlignRight);
    pGrid->addWidget(m_pEntries[kYMin], 5, 3);
    pGrid->addWidget(AddLabel("Y max:"), 5, 4, Qt::AlignRight);
    pGrid->addWidget(m_pEntries[kYMax], 5, 5);

    auto* pBottom = new QHBoxLayout;
    // Set in whichever branch runs, so it is never null when placed in column 0 of row 6, under
    // Border and Legend.
    QWidget* pFirstOfRow = nullptr;   // the bottom row's left check box
    if (layout == Template::ColumnBar) {
        m_pStack = AddFlagCheck(1045, "Stac&k values", kColumnStacked);
        m_pDataLabels = AddFlagCheck(1044, "&Data labels:", kColumnDataLabels);
        QRadioButton* pValue = AddRadio(1046, "S&how value");
        QRadioButton* pLabel = AddRadio(1047, "Show lab&el");
        m_pLabelKind = AddRadioGroup({pValue, pLabel});
        pFirstOfRow = m_pStack;
        pBottom->addWidget(m_pDataLabels);
        pBottom->addWidget(pValue);
        pBottom->addWidget(pLabel);
        // Only the data-labels box reaches OnBottomCheckClicked; Stack values has no handler here.
        connect(m_pDataLabels, &QCheckBox::clicked, this, [this] { OnBottomCheckClicked(); });
        // The tab order follows the template's columns (left boxes, radios, bottom row, then the
        // right block), not the grid's rows.
        SetTabOrder({pRows,
                     pColumns,
                     m_pTitle,
                     m_pXLabel,
                     m_pYLabel,
                     m_pBorder,
                     m_pLegend,
                     m_pStack,
                     pAuto,
                     pSpecified,
                     m_pDataLabels,
                     pValue,
                     pLabel,
                     m_pXGrid,
                     m_pYGrid,
                     m_pOriginX,
                     m_pOriginY,
                     m_pEntries[kXMin],
                     m_pEntries[kXMax],
                     m_pEntries[kYMin],
                     m_pEntries[kYMax]});
    } else {
        m_pConnect = AddFlagCheck(1019, "Co&nnect points", kScatterConnect);
        m_pMarkers = AddFlagCheck(1031, "Show &markers", kScatterMarkers);
        // The radio IDs are not in numeric order; the group holds them as 5x5, 7x7, 9x9.
        QRadioButton* p5 = AddRadio(1033, "&5x5");
        QRadioButton* p7 = AddRadio(1034, "&7x7");
        QRadioButton* p9 = AddRadio(1020, "&9x9");
        m_pMarkerSize = AddRadioGroup({p5, p7, p9});
        pFirstOfRow = m_pConnect;
        pBottom->addWidget(m_pMarkers);
        pBottom->addSpacing(DluX(4));
        pBottom->addWidget(AddLabel("Marker si&ze:", p5));
        pBottom->addWidget(p5);
        pBottom->addWidget(p7);
        pBottom->addWidget(p9);
        connect(m_pMarkers, &QCheckBox::clicked, this, [this] { OnBottomCheckClicked(); });
        SetTabOrder({pRows,
                     pColumns,
                     m_pTitle,
                     m_pXLabel,
                     m_pYLabel,
                     m_pBorder,
                     m_pLegend,
                     m_pConnect,
                     pAuto,
                     pSpecified,
                     m_pMarkers,
                     p5,
                     p7,
                     p9,
                     m_pXGrid,
                     m_pYGrid,
                     m_pOriginX,
                     m_pOriginY,
                     m_pEntries[kXMin],
                     m_pEntries[kXMax],
                     m_pEntries[kYMin],
                     m_pEntries[kYMax]});
    }
    pBottom->addStretch();
    pGrid->addWidget(pFirstOfRow, 6, 0);
    // Spans columns 1 to 5, so the bottom row's controls start under the range radios.
    pGrid->addLayout(pBottom, 6, 1, 1, 5);
    SetBody(pGrid);

    // clicked, unlike toggled, fires for the user's clicks but not for setChecked, so filling the
    // controls from code does not run OnRangeClicked.
    connect(pAuto, &QRadioButton::clicked, this, [this] { OnRangeClicked(); });
    connect(pSpecified, &QRadioButton::clicked, this, [this] { OnRangeClicked(); });
}

// Touches only the listed entries; a bar dialog might pass {kXMin, kXMax} and leave the Y pair as
// it was.
void CAxisPropertiesDlg::EnableEntries(std::initializer_list<Entry> entries, bool enable)
{
    for (Entry entry : entries)
        m_pEntries[entry]->setEnabled(enable);
}

// Writes only the listed slots, in list order. For {kYMin, kYMax} with Y max holding "abc",
// values[kYMin] is already written, values[kYMax] keeps its old value, and the result is false.
bool CAxisPropertiesDlg::ReadEntries(std::initializer_list<Entry> entries, double (&values)[4])
{
    for (Entry entry : entries) {
        const std::optional<double> value = ReadNumber(m_pEntries[entry], kEntryNames[entry]);
        if (!value)
            return false;
        values[entry] = *value;
    }
    return true;
}

/*
 * Edits a CStockOptions record: the subtype combo, titles, a border check and gridline checks. On
 * open, OnInitDialog fills the combo from kSubtypes and shows the record, whose first subtype bit
 * picks the entry. Each chosen entry rewrites the note with its column counts and the column-order
 * text. OnOK merges the flag checks with the entry's bit back into the record, so SetOptions must
 * come before the dialog is shown.
 */
#include "dialogs/StockPropertiesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <iterator>

#include "platform/Help.h"
#include "resources/StringTable.h"
#include "settings/StockOptions.h"

namespace {

// One combo entry: its label, the option bit it stores, and the ids of the texts it shows.
struct StockSubtype {
    const char* text;
    uint32_t bit;
    int columns;     // the columns (series) the subtype needs
    int orderText;   // the text that lists them
};

// Listed in combo order, so the combo's index selects the entry directly.
constexpr StockSubtype kSubtypes[] = {
    {"High-Low-Close", kStockHighLowClose, 3, 5200},
    {"Open-High-Low-Close", kStockOpenHighLowClose, 4, 5201},
    {"Volume-High-Low-Close", kStockVolumeHighLowClose, 4, 5202},
    {"Volume-Open-High-Low-Close", kStockVolumeOpenHighLowClose, 5, 5203},
};
constexpr int kTextColumnsNote = 5204;
constexpr int kTitleWidth = 106;
constexpr int kNoteWidth = 237;

// The first entry whose bit is set wins; options with none of these bits show entry 0,
// High-Low-Close.
int SubtypeOfOptions(uint32_t options)
{
    for (int entry = 0; entry < int(std::size(kSubtypes)); ++entry)
        if (options & kSubtypes[entry].bit)
            return entry;
    return 0;
}

}   // namespace

CStockPropertiesDlg::CStockPropertiesDlg(QWidget* pParent) : CPropertiesDialog(154, pParent, 4005, kHelpStock)
{
    m_pSubtype = AddCombo(1074, kTitleWidth);
    m_pTitle = AddEdit(1028, kTitleWidth);
    m_pXLabel = AddEdit(1029, kTitleWidth);
    m_pYLabel = AddEdit(1007, kTitleWidth);
    SetTitleEntries(m_pTitle, m_pXLabel, m_pYLabel);
    m_pBorder = AddFlagCheck(1013, "Show &border", kStockBorder);
    m_pXGrid = AddFlagCheck(1018, "X &axis", kStockXGrid);
    m_pYGrid = AddFlagCheck(1017, "Y ax&is", kStockYGrid);
    m_pNote = AddLabel("Tip:");
    m_pNote->setObjectName(QStringLiteral("ctl1076"));
    m_pNote->setWordWrap(true);
    m_pNote->setFixedWidth(DluX(kNoteWidth));
    m_pOrder = AddLabel("");
    m_pOrder->setObjectName(QStringLiteral("ctl1075"));
    m_pOrder->setAlignment(Qt::AlignCenter);

    auto* pGrid = new QGridLayout;
    pGrid->addWidget(AddLabel("&Graph type:", m_pSubtype), 0, 0);
    pGrid->addWidget(m_pSubtype, 0, 1);
    pGrid->addWidget(AddLabel("Show gridlines:"), 0, 2);
    pGrid->addWidget(AddLabel("Graph &title:", m_pTitle), 1, 0);
    pGrid->addWidget(m_pTitle, 1, 1);
    pGrid->addWidget(m_pXGrid, 1, 2);
    pGrid->addWidget(AddLabel("&Category (X) axis:", m_pXLabel), 2, 0);
    pGrid->addWidget(m_pXLabel, 2, 1);
    pGrid->addWidget(m_pYGrid, 2, 2);
    pGrid->addWidget(AddLabel("&Value (Y) axis:", m_pYLabel), 3, 0);
    pGrid->addWidget(m_pYLabel, 3, 1);
    pGrid->addWidget(m_pBorder, 3, 2);
    pGrid->addWidget(m_pNote, 4, 0, 1, 3);
    pGrid->addWidget(AddLabel("Arrange your data in this order..."), 5, 0, 1, 3);
    pGrid->addWidget(m_pOrder, 6, 0, 1, 3);
    SetBody(pGrid);
    SetTabOrder({m_pSubtype, m_pTitle, m_pXLabel, m_pYLabel, m_pBorder, m_pXGrid, m_pYGrid});

    // A choice the user settles on, by the list or by keys.
    connect(m_pSubtype, &QComboBox::activated, this, [this] { UpdateTip(); });
}

void CStockPropertiesDlg::SetOptions(CStockOptions* pOptions)
{
    m_pOptions = pOptions;
    SetRecord(pOptions);
}

void CStockPropertiesDlg::OnInitDialog()
{
    CPropertiesDialog::OnInitDialog();
    // Emptied first, so opening the dialog again does not add the entries twice.
    m_pSubtype->clear();
    for (const StockSubtype& subtype : kSubtypes)
        m_pSubtype->addItem(QString::fromUtf8(subtype.text));
    const uint32_t options = m_pOptions->Options;
    ShowFlags(options);
    m_pSubtype->setCurrentIndex(SubtypeOfOptions(options));
    ShowTitles();
    UpdateTip();
}

void CStockPropertiesDlg::UpdateTip()
{
    const int entry = m_pSubtype->currentIndex();
    // Skips an empty combo's index of -1.
    if (entry < 0 || entry >= int(std::size(kSubtypes)))
        return;
    const int columns = kSubtypes[entry].columns;
    m_pNote->setText(QString::fromStdString(
        FillText(LoadText(kTextColumnsNote), {std::to_string(columns), std::to_string(columns + 1)})));
    m_pOrder->setText(QString::fromStdString(LoadText(kSubtypes[entry].orderText)));
}

bool CStockPropertiesDlg::OnOK()
{
    uint32_t options = ReadFlags();
    const int entry = m_pSubtype->currentIndex();
    // The checks' flags get exactly one subtype bit. An index outside the table falls back to
    // High-Low-Close.
    options |= entry >= 0 && entry < int(std::size(kSubtypes)) ? kSubtypes[entry].bit : kStockHighLowClose;
    m_pOptions->Options = options;
    StoreTitles();
    // Always accepts, since nothing here can be invalid.
    return true;
}

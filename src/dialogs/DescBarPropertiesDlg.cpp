/*
 * Edits a Descriptive Bar record: series orientation, titles, border, gridlines, coloured bars and
 * an X-axis range. The constructor creates the controls, registering each check box with its
 * option bit. OnInitDialog then shows the record, which SetOptions must have supplied first. OnOK
 * checks both range entries and writes the bits and the ordered range back into the record. It
 * returns false to keep the dialog open when an entry holds no number.
 */
#include "dialogs/DescBarPropertiesDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/Help.h"
#include "settings/DescBarOptions.h"

namespace {

constexpr int kTitleWidth = 106;
constexpr int kEntryWidth = 36;

}   // namespace

CDescBarPropertiesDlg::CDescBarPropertiesDlg(QWidget* pParent) : CPropertiesDialog(153, pParent, 4004, kHelpDescBar)
{
    // Radio ids follow list order, so Rows is 0 and Columns 1; likewise Auto-ranging is 0 and Use
    // specified range 1 below.
    QRadioButton* pRows = AddRadio(1011, "&Rows");
    QRadioButton* pColumns = AddRadio(1012, "Co&lumns");
    m_pSeries = AddRadioGroup({pRows, pColumns});
    m_pTitle = AddEdit(1028, kTitleWidth);
    m_pValueLabel = AddEdit(1029, kTitleWidth);
    m_pCategoryLabel = AddEdit(1007, kTitleWidth);
    SetTitleEntries(m_pTitle, m_pValueLabel, m_pCategoryLabel);
    // Flag checks are shown and read through their bits by ShowFlags and ReadFlags, so
    // OnInitDialog and OnOK need no code of their own for them.
    m_pBorder = AddFlagCheck(1013, "Show &border", kDescBarBorder);
    QRadioButton* pAuto = AddRadio(1009, "A&uto-ranging");
    QRadioButton* pSpecified = AddRadio(1010, "Use s&pecified range");
    m_pRange = AddRadioGroup({pAuto, pSpecified});
    m_pXGrid = AddFlagCheck(1018, "X &axis", kDescBarXGrid);
    m_pYGrid = AddFlagCheck(1017, "Y ax&is", kDescBarYGrid);
    m_pMin = AddEdit(1000, kEntryWidth);
    m_pMax = AddEdit(1006, kEntryWidth);
    // A maximum equal to the minimum that AddEdit set keeps the entries at one width however the
    // grid stretches.
    m_pMin->setMaximumWidth(DluX(kEntryWidth));
    m_pMax->setMaximumWidth(DluX(kEntryWidth));
    m_pColored = AddFlagCheck(1014, "C&olored bars", kDescBarColored);

    // Columns: left labels and check boxes | entries and radios | "X min:" | X min and the
    // gridlines block.
    auto* pGrid = new QGridLayout;
    auto* pSeries = new QHBoxLayout;
    pSeries->addWidget(pRows);
    pSeries->addWidget(pColumns);
    pSeries->addStretch();
    pGrid->addWidget(AddLabel("Series in:"), 0, 0);
    pGrid->addLayout(pSeries, 0, 1, 1, 2);
    pGrid->addWidget(AddLabel("Graph &title:", m_pTitle), 1, 0);
    pGrid->addWidget(m_pTitle, 1, 1, 1, 2);
    pGrid->addWidget(AddLabel("&Value label:", m_pValueLabel), 2, 0);
    pGrid->addWidget(m_pValueLabel, 2, 1, 1, 2);
    pGrid->addWidget(AddLabel("&Category label:", m_pCategoryLabel), 3, 0);
    pGrid->addWidget(m_pCategoryLabel, 3, 1, 1, 2);
    pGrid->addWidget(AddLabel("Show gridlines:"), 0, 3);
    pGrid->addWidget(m_pXGrid, 1, 3);
    pGrid->addWidget(m_pYGrid, 2, 3);
    pGrid->addWidget(m_pBorder, 4, 0);
    pGrid->addWidget(pAuto, 4, 1);
    pGrid->addWidget(AddLabel("X min:"), 4, 2, Qt::AlignRight);
    pGrid->addWidget(m_pMin, 4, 3);
    pGrid->addWidget(m_pColored, 5, 0);
    pGrid->addWidget(pSpecified, 5, 1);
    pGrid->addWidget(AddLabel("X max:"), 5, 2, Qt::AlignRight);
    pGrid->addWidget(m_pMax, 5, 3);
    SetBody(pGrid);
    // The order runs down the left columns before the gridline checks, then the range entries; the
    // button row follows.
    SetTabOrder({pRows, pColumns, m_pTitle, m_pValueLabel, m_pCategoryLabel, m_pBorder, pAuto, pSpecified, m_pXGrid,
                 m_pYGrid, m_pMin, m_pMax, m_pColored});

    // Only user clicks arrive here, because setChecked from SetRadioValue does not emit clicked.
    connect(pAuto, &QRadioButton::clicked, this, [this] { OnRangeClicked(); });
    connect(pSpecified, &QRadioButton::clicked, this, [this] { OnRangeClicked(); });
}

void CDescBarPropertiesDlg::SetOptions(CDescBarOptions* pOptions)
{
    m_pOptions = pOptions;
    SetRecord(pOptions);
}

void CDescBarPropertiesDlg::OnInitDialog()
{
    CPropertiesDialog::OnInitDialog();
    const uint32_t options = m_pOptions->Options;
    ShowFlags(options);
    SetRadioValue(m_pSeries, (options & kDescBarSeriesInColumns) ? 1 : 0);
    SetRadioValue(m_pRange, (options & kDescBarAutoRange) ? 0 : 1);
    // Called directly because setting the radio in code emits no click; the entries are enabled
    // only for a specified range.
    OnRangeClicked();
    ShowNumber(m_pMin, m_pOptions->RangeMin);
    ShowNumber(m_pMax, m_pOptions->RangeMax);
    ShowTitles();
}

void CDescBarPropertiesDlg::OnRangeClicked()
{
    const bool specified = RadioValue(m_pRange) == 1;
    m_pMin->setEnabled(specified);
    m_pMax->setEnabled(specified);
}

bool CDescBarPropertiesDlg::OnOK()
{
    // The first entry that holds no number stops OK, with ReadNumber's message shown and that
    // entry focused.
    const std::optional<double> min = ReadNumber(m_pMin, "X min");
    if (!min)
        return false;
    const std::optional<double> max = ReadNumber(m_pMax, "X max");
    if (!max)
        return false;

    uint32_t options = ReadFlags();
    // Exactly one series bit is set, since ReadFlags returns only the bits of registered check
    // boxes.
    options |= RadioValue(m_pSeries) == 1 ? kDescBarSeriesInColumns : kDescBarSeriesInRows;
    if (RadioValue(m_pRange) == 0)
        options |= kDescBarAutoRange;
    m_pOptions->Options = options;
    // StoreRange orders the pair, so X min 50 and X max 10 are stored as 10 and 50.
    StoreRange(*min, *max, m_pOptions->RangeMin, m_pOptions->RangeMax);
    StoreTitles();
    return true;
}

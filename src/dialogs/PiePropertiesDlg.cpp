/*
 * Lays out the Pie properties page and moves a pie options record to and from it. The constructor
 * builds the controls, ties each check box to its option bit, and sets the layout and tab order.
 * SetOptions must give the record before the dialog opens. OnInitDialog fills the controls from
 * the record and the shared title, and OnOK writes the flags, series, title, subtitle and label
 * kind back; neither step refuses. The label-kind radios follow the data-labels box through
 * ApplyLabelRule.
 */
#include "dialogs/PiePropertiesDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Help.h"
#include "settings/PieOptions.h"

namespace {

// Entry width passed to AddEdit for both the title and the subtitle.
constexpr int kTitleWidth = 106;
// The label radios sit under "Data labels", indented as in the template.
constexpr int kRadioIndent = 9;

}   // namespace

CPiePropertiesDlg::CPiePropertiesDlg(QWidget* pParent) : CPropertiesDialog(144, pParent, 4003, kHelpPie)
{
    QRadioButton* pRows = AddRadio(1011, "&Rows");
    QRadioButton* pColumns = AddRadio(1012, "&Columns");
    // Rows is radio value 0 and columns is 1, as OnInitDialog and OnOK read them.
    m_pSeries = AddRadioGroup({pRows, pColumns});
    m_pTitle = AddEdit(1028, kTitleWidth);
    m_pSubTitle = AddEdit(1039, kTitleWidth);
    // Only the title is shared with other graph types; the subtitle is shown and stored by hand in
    // OnInitDialog and OnOK.
    SetTitleEntries(m_pTitle, nullptr, nullptr);
    // Each flag check carries its option bit, so ShowFlags and ReadFlags move these five boxes
    // without naming them.
    m_pBorder = AddFlagCheck(1013, "Show &border", kPieBorder);
    m_pLegend = AddFlagCheck(1014, "&Show legend", kPieLegend);
    m_pNoFill = AddFlagCheck(1073, "&No fill", kPieNoFill);
    m_pCircular = AddFlagCheck(1035, "&Always circular", kPieCircular);
    m_pDataLabels = AddFlagCheck(1016, "&Data labels", kPieDataLabels);
    QRadioButton* pPercent = AddRadio(1037, "Show &percent");
    QRadioButton* pValue = AddRadio(1038, "Show &value");
    QRadioButton* pLabel = AddRadio(1006, "Show &label");
    m_pLabelKind = AddRadioGroup({pPercent, pValue, pLabel});

    auto* pTop = new QGridLayout;
    auto* pSeries = new QHBoxLayout;
    pSeries->addWidget(pRows);
    pSeries->addWidget(pColumns);
    pSeries->addStretch();
    pTop->addWidget(AddLabel("Series in:"), 0, 0);
    pTop->addLayout(pSeries, 0, 1);
    pTop->addWidget(AddLabel("Graph &title:", m_pTitle), 1, 0);
    pTop->addWidget(m_pTitle, 1, 1);
    pTop->addWidget(AddLabel("S&ubtitle:", m_pSubTitle), 2, 0);
    pTop->addWidget(m_pSubTitle, 2, 1);

    // Two columns of four rows: the check boxes, and data labels over its three kinds.
    auto* pBottom = new QGridLayout;
    pBottom->addWidget(m_pBorder, 0, 0);
    pBottom->addWidget(m_pLegend, 1, 0);
    pBottom->addWidget(m_pCircular, 2, 0);
    pBottom->addWidget(m_pNoFill, 3, 0);
    pBottom->addWidget(m_pDataLabels, 0, 1);
    // The label radios take rows 1 to 3 of column 1, under the data-labels box in row 0.
    int row = 1;
    for (QRadioButton* pRadio : {pPercent, pValue, pLabel})
        pBottom->addLayout(IndentedRow(pRadio, kRadioIndent), row++, 1);
    // An empty stretching column 2 keeps the two used columns at their natural width on the left.
    pBottom->setColumnStretch(2, 1);

    auto* pBody = new QVBoxLayout;
    pBody->addLayout(pTop);
    pBody->addLayout(pBottom);
    SetBody(pBody);
    // No fill comes before Always circular in the tab order, though the grid shows it below.
    SetTabOrder({pRows, pColumns, m_pTitle, m_pSubTitle, m_pBorder, m_pLegend, m_pNoFill, m_pCircular, m_pDataLabels,
                 pPercent, pValue, pLabel});

    // clicked fires only on the user's click, not on setChecked, so OnInitDialog applies the rule
    // itself.
    connect(m_pDataLabels, &QCheckBox::clicked, this, [this] { ApplyLabelRule(); });
}

void CPiePropertiesDlg::SetOptions(CPieOptions* pOptions)
{
    m_pOptions = pOptions;
    SetRecord(pOptions);
}

void CPiePropertiesDlg::OnInitDialog()
{
    CPropertiesDialog::OnInitDialog();
    ShowTitles();
    m_pSubTitle->setText(QString::fromStdString(m_pOptions->SubTitle));
    // A stored kind with no matching radio leaves none checked, which OnOK then keeps.
    SetRadioValue(m_pLabelKind, m_pOptions->Labels);
    const uint32_t options = m_pOptions->Options;
    ShowFlags(options);
    SetRadioValue(m_pSeries, (options & kPieSeriesInColumns) ? 1 : 0);
    // Called last, so the radios' state follows the data-labels bit just shown.
    ApplyLabelRule();
}

void CPiePropertiesDlg::ApplyLabelRule()
{
    const bool enable = m_pDataLabels->isChecked();
    for (QAbstractButton* pButton : m_pLabelKind->buttons())
        pButton->setEnabled(enable);
}

bool CPiePropertiesDlg::OnOK()
{
    uint32_t options = ReadFlags();
    // Exactly one series bit is added to the flags read from the check boxes.
    options |= RadioValue(m_pSeries) == 1 ? kPieSeriesInColumns : kPieSeriesInRows;
    m_pOptions->Options = options;
    StoreTitles();
    m_pOptions->SubTitle = ShownText(m_pSubTitle);
    // A stored kind that no radio shows (only an outside edit of the store makes one) is kept.
    if (const int labels = RadioValue(m_pLabelKind); labels >= 0)
        m_pOptions->Labels = labels;
    return true;
}

#include "dialogs/ColumnBarPropertiesDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include "settings/ColumnOptions.h"

namespace {

// Column and Bar records use the same bits (see ColumnFlag and BarFlag).
constexpr uint32_t kAutoRange = kColumnAutoRange, kRows = kColumnSeriesInRows, kColumns = kColumnSeriesInColumns;

}   // namespace

CColumnBarPropertiesDlg::CColumnBarPropertiesDlg(ValueAxis axis, QWidget* pParent, int captionId, int helpTopic)
    : CAxisPropertiesDlg(Template::ColumnBar, pParent, captionId, helpTopic), m_axis(axis)
{}

void CColumnBarPropertiesDlg::SetOptions(CColumnBarOptions* pOptions)
{
    m_pOptions = pOptions;
    SetRecord(pOptions);
}

void CColumnBarPropertiesDlg::OnInitDialog()
{
    CAxisPropertiesDlg::OnInitDialog();
    const uint32_t options = m_pOptions->Options;
    m_pOriginX->setEnabled(false);
    m_pOriginY->setEnabled(false);
    if (m_axis == ValueAxis::Y)
        EnableEntries({kXMin, kXMax}, false);
    else
        EnableEntries({kYMin, kYMax}, false);

    ShowFlags(options);
    SetRadioValue(m_pSeries, (options & kColumns) ? 1 : 0);

    const int range = (options & kAutoRange) ? 0 : 1;
    SetRadioValue(m_pRange, range);
    EnableEntries({MinEntry(), MaxEntry()}, range == 1);

    ShowNumber(m_pEntries[MinEntry()], m_pOptions->RangeMin);
    ShowNumber(m_pEntries[MaxEntry()], m_pOptions->RangeMax);
    ShowTitles();
    SetRadioValue(m_pLabelKind, m_pOptions->Label);
    ApplyDataLabelRule();
}

bool CColumnBarPropertiesDlg::ReadControls(double (&values)[4])
{
    return ReadEntries({MinEntry(), MaxEntry()}, values);
}

void CColumnBarPropertiesDlg::ApplyDataLabelRule()
{
    // The values are thrown away: reading them tells the user, as the box is clicked, of a
    // range entry that holds no number, and takes them to it.
    double values[4] = {};
    ReadControls(values);
    const bool enable = m_pDataLabels->isChecked();
    for (QAbstractButton* pButton : m_pLabelKind->buttons())
        pButton->setEnabled(enable);
}

void CColumnBarPropertiesDlg::OnBottomCheckClicked() { ApplyDataLabelRule(); }

void CColumnBarPropertiesDlg::OnRangeClicked() { EnableEntries({MinEntry(), MaxEntry()}, RadioValue(m_pRange) == 1); }

bool CColumnBarPropertiesDlg::OnOK()
{
    double values[4] = {};
    if (!ReadControls(values))
        return false;

    uint32_t options = ReadFlags();
    options |= RadioValue(m_pSeries) == 1 ? kColumns : kRows;
    if (RadioValue(m_pRange) == 0)
        options |= kAutoRange;
    m_pOptions->Options = options;
    // A record whose label kind no radio shows (only an outside edit of the store makes
    // one) keeps it.
    if (const int label = RadioValue(m_pLabelKind); label >= 0)
        m_pOptions->Label = label;
    StoreRange(values[MinEntry()], values[MaxEntry()], m_pOptions->RangeMin, m_pOptions->RangeMax);
    StoreTitles();
    return true;
}

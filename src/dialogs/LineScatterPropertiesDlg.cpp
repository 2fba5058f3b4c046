/*
 * Edits a Line or Scatter options record through the axis dialog's controls, and the kind decides
 * which of them apply. SetOptions must hand over the record before the dialog opens. OnInitDialog
 * then copies the record's bits, ranges, titles and marker into the controls, and the range and
 * marker rules enable what the choices allow. OnOK checks the range entries and writes everything
 * back. For Line, the X range, connect and X = 0 controls stay off and are stored cleared.
 */
#include "dialogs/LineScatterPropertiesDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include "settings/ScatterOptions.h"

namespace {

// Line records use the same bits as Scatter records, less connect and X = 0.
constexpr uint32_t kAutoRange = kScatterAutoRange, kRows = kScatterSeriesInRows, kColumns = kScatterSeriesInColumns,
                   kScatterOnly = kScatterConnect | kScatterOriginX;

// Marker 9 shows as radio 2, marker 7 as radio 1, and any other marker as radio 0.
int SizeRadioOfMarker(int marker) { return marker == 9 ? 2 : marker == 7 ? 1 : 0; }

// The inverse for the shown radios: radio 0, or no radio, stores 5, so a stored marker other than
// 5, 7 or 9 becomes 5 on OK.
int MarkerOfSizeRadio(int radio) { return radio == 2 ? 9 : radio == 1 ? 7 : 5; }

}   // namespace

CLineScatterPropertiesDlg::CLineScatterPropertiesDlg(Kind kind, QWidget* pParent, int captionId, int helpTopic)
    : CAxisPropertiesDlg(Template::Points, pParent, captionId, helpTopic), m_kind(kind)
{}

void CLineScatterPropertiesDlg::SetOptions(CLineScatterOptions* pOptions)
{
    m_pOptions = pOptions;
    SetRecord(pOptions);
}

void CLineScatterPropertiesDlg::OnInitDialog()
{
    CAxisPropertiesDlg::OnInitDialog();
    const uint32_t options = m_pOptions->Options;
    const bool scatter = m_kind == Kind::Scatter;
    // Disabled here, before OnRangeClicked runs, because the Line branch there never enables them
    // again.
    if (!scatter) {
        m_pOriginX->setEnabled(false);
        m_pConnect->setEnabled(false);
        EnableEntries({kXMin, kXMax}, false);
    }

    // Line masks out any scatter-only bit left in its record, so connect and X = 0 show unchecked.
    ShowFlags(scatter ? options : options & ~kScatterOnly);
    SetRadioValue(m_pSeries, (options & kColumns) ? 1 : 0);

    // Radio 0 is automatic range; OnRangeClicked then enables the range entries only for radio 1.
    SetRadioValue(m_pRange, (options & kAutoRange) ? 0 : 1);
    OnRangeClicked();

    if (scatter) {
        ShowNumber(m_pEntries[kXMin], m_pOptions->XMin);
        ShowNumber(m_pEntries[kXMax], m_pOptions->XMax);
    } else {
        ShowNumber(m_pEntries[kXMin], 0.0);
        ShowNumber(m_pEntries[kXMax], 0.0);
    }
    ShowNumber(m_pEntries[kYMin], m_pOptions->YMin);
    ShowNumber(m_pEntries[kYMax], m_pOptions->YMax);
    ShowTitles();
    SetRadioValue(m_pMarkerSize, SizeRadioOfMarker(m_pOptions->Marker));
    ApplyMarkerRule();
}

void CLineScatterPropertiesDlg::OnRangeClicked()
{
    const bool autoRange = RadioValue(m_pRange) == 0;
    m_pOriginY->setEnabled(autoRange);
    if (m_kind == Kind::Scatter) {
        m_pOriginX->setEnabled(autoRange);
        EnableEntries({kXMin, kXMax}, !autoRange);
    } else if (!autoRange) {
        m_pOriginX->setEnabled(false);
    }
    EnableEntries({kYMin, kYMax}, !autoRange);
}

bool CLineScatterPropertiesDlg::ReadControls(double (&values)[4])
{
    // Line reads only the Y entries, so its disabled X entries are never checked.
    if (m_kind == Kind::Scatter)
        return ReadEntries({kXMin, kXMax, kYMin, kYMax}, values);
    return ReadEntries({kYMin, kYMax}, values);
}

void CLineScatterPropertiesDlg::ApplyMarkerRule()
{
    // The values are thrown away: reading them tells the user, as the box is clicked, of a
    // range entry that holds no number, and takes them to it.
    double values[4] = {};
    ReadControls(values);
    const bool enable = m_pMarkers->isChecked();
    for (QAbstractButton* pButton : m_pMarkerSize->buttons())
        pButton->setEnabled(enable);
}

void CLineScatterPropertiesDlg::OnBottomCheckClicked() { ApplyMarkerRule(); }

bool CLineScatterPropertiesDlg::OnOK()
{
    double values[4] = {};
    // A rejected entry returns before any field is written, so the record is left as it was.
    if (!ReadControls(values))
        return false;
    const bool scatter = m_kind == Kind::Scatter;

    m_pOptions->Marker = MarkerOfSizeRadio(RadioValue(m_pMarkerSize));
    // Line stores connect and X = 0 cleared; exactly one of the row and column bits is then added,
    // whatever the record held.
    uint32_t options = scatter ? ReadFlags() : ReadFlags() & ~kScatterOnly;
    options |= RadioValue(m_pSeries) == 1 ? kColumns : kRows;
    if (RadioValue(m_pRange) == 0)
        options |= kAutoRange;
    m_pOptions->Options = options;

    if (scatter) {
        StoreRange(values[kXMin], values[kXMax], m_pOptions->XMin, m_pOptions->XMax);
    } else {
        // Line keeps no X range, so both ends are stored as zero.
        m_pOptions->XMin = 0.0;
        m_pOptions->XMax = 0.0;
    }
    StoreRange(values[kYMin], values[kYMax], m_pOptions->YMin, m_pOptions->YMax);
    StoreTitles();
    return true;
}

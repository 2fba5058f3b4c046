/*
 * Builds the general preferences dialog on CDialog: one wrapped check box and four two-button
 * radio groups in a grid, with a note label below them. OnInitDialog loads the caption, fills the
 * note with the display's colour count and shows the record passed to SetPreferences. OnOK writes
 * the box and each group back into that record. DoModal returns 2 before showing anything when no
 * record was set, so OnInitDialog and OnOK use the record without checking it.
 */
#include "dialogs/GeneralPrefsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

#include "platform/Help.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"
#include "settings/Preferences.h"

namespace {

// String-table number of the window title, loaded in OnInitDialog.
constexpr int kTextCaption = 4007;
// String-table number of the note's text, whose placeholder FillText fills with the colour count.
constexpr int kTextColorNote = 5208;
constexpr const char* kWarnText = "&Warn when pasting data will overwrite existing graph data";
// The check box's width in template units, from which the width its text wraps to is derived.
constexpr int kWarnWidth = 124;
constexpr int kNoteWidth = 258;
constexpr int kRadioIndent = 14;
// The number rule's buttons; their values are those of the Numbers preference.
constexpr int kIdPlainNumbers = 1080;
constexpr int kIdShownNumbers = 1081;
// The labels rule's buttons; their values are those of the Labels preference.
constexpr int kIdLabelsOff = 1090;
constexpr int kIdLabelsAutomatic = 1091;
// The empty-cell rule's buttons; their values are those of the EmptyCells preference.
constexpr int kIdZeroCells = 1092;
constexpr int kIdGapCells = 1093;

}   // namespace

CGeneralPrefsDlg::CGeneralPrefsDlg(QWidget* pParent) : CDialog(135, kHelpGeneral, pParent)
{
    // Made with empty text, because the text is set only once it is wrapped to the width left
    // beside the indicator.
    m_pWarn = AddCheck(1015, "");
    // The box's text wraps within its template width, as a multi-line check box does.
    const int textWidth = DluX(kWarnWidth) - style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    // For example, if DluX gives 186 pixels, the indicator is 13 and the spacing 4, the text
    // breaks at spaces into lines of at most 169 pixels.
    m_pWarn->setText(WrapText(QString::fromUtf8(kWarnText), textWidth));
    QRadioButton* pGreys = AddRadio(1063, "&Solid grayscales/hatch patterns");
    QRadioButton* pColors = AddRadio(1064, "&Colors");
    m_pFill = AddRadioGroup({pGreys, pColors});
    QRadioButton* pPlain = AddRadio(kIdPlainNumbers, "&Plain decimal");
    QRadioButton* pShown = AddRadio(kIdShownNumbers, "&As shown in the spreadsheet");
    // A group's values follow this list, not the screen order: plain is 0 and shown is 1, although
    // shown is placed above plain.
    m_pNumbers = AddRadioGroup({pPlain, pShown});
    QRadioButton* pLabelsOff = AddRadio(kIdLabelsOff, "O&ff");
    QRadioButton* pLabelsAutomatic = AddRadio(kIdLabelsAutomatic, "Au&tomatic");
    m_pLabels = AddRadioGroup({pLabelsOff, pLabelsAutomatic});
    QRadioButton* pZero = AddRadio(kIdZeroCells, "&Zero");
    QRadioButton* pGaps = AddRadio(kIdGapCells, "&Gaps");
    m_pEmptyCells = AddRadioGroup({pZero, pGaps});
    m_pNote = AddLabel("");
    // AddLabel gives no object name, so the template's name is set by hand.
    m_pNote->setObjectName(QStringLiteral("ctl1077"));
    m_pNote->setWordWrap(true);
    m_pNote->setFixedWidth(DluX(kNoteWidth));
    m_pNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* pGrid = new QGridLayout;
    pGrid->addWidget(AddLabel("Filled areas use:"), 0, 0);
    // Each addIndented call takes the next row. Traced: heading 0, greys 1, colours 2, Numbers 3,
    // shown 4, plain 5, Labels 6, automatic 7, off 8, Empty cells 9, gaps 10, zero 11, and the
    // note 12.
    int row = 1;
    const auto addIndented = [&](QRadioButton* pRadio, int columns) {
        pGrid->addLayout(IndentedRow(pRadio, kRadioIndent), row++, 0, 1, columns);
    };
    addIndented(pGreys, 1);
    addIndented(pColors, 1);
    // The check box sits in column 1 beside the heading and the fill radios, rows 0 to 2, and is
    // held at their top.
    pGrid->addWidget(m_pWarn, 0, 1, 3, 1, Qt::AlignTop);
    // The later headings and radios span both columns, so they may also use the width under the
    // check box.
    pGrid->addWidget(AddLabel("Numbers:"), row++, 0, 1, 2);
    addIndented(pShown, 2);
    addIndented(pPlain, 2);
    pGrid->addWidget(AddLabel("Labels from the first row and column:"), row++, 0, 1, 2);
    addIndented(pLabelsAutomatic, 2);
    addIndented(pLabelsOff, 2);
    pGrid->addWidget(AddLabel("Empty cells:"), row++, 0, 1, 2);
    addIndented(pGaps, 2);
    addIndented(pZero, 2);
    pGrid->addWidget(m_pNote, row, 0, 1, 2);
    // The note is empty when the layout is built and filled only in OnInitDialog, so its row is
    // given a height in advance.
    pGrid->setRowMinimumHeight(row, DluY(50));
    SetBody(pGrid);
    SetTabOrder({m_pWarn, pGreys, pColors, pShown, pPlain, pLabelsAutomatic, pLabelsOff, pGaps, pZero});
}

int CGeneralPrefsDlg::ColorCountOfDepth(int bitsPerPixel)
{
    // Depths of 32 or more count 24 bits of colour. Any other depth is held between 1 and 30, so
    // the shift stays within int: 8 gives 256, 16 gives 65536, and 0 or less gives 2.
    const int colorBits = bitsPerPixel >= 32 ? 24 : std::clamp(bitsPerPixel, 1, 30);
    return 1 << colorBits;
}

int CGeneralPrefsDlg::DoModal() { return m_pPrefs == nullptr ? 2 : CDialog::DoModal(); }

void CGeneralPrefsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(LoadText(kTextCaption)));
    const int colors = ColorCountOfDepth(ThePlatform().DisplayBitsPerPixel());
    m_pNote->setText(QString::fromStdString(FillText(LoadText(kTextColorNote), {std::to_string(colors)})));
    // Any non-zero stored value shows the box checked.
    m_pWarn->setChecked(m_pPrefs->WarnOnPaste != 0);
    // A stored value other than 0 or 1 chooses neither button, and OnOK then keeps that value.
    SetRadioValue(m_pFill, m_pPrefs->FillType);
    SetRadioValue(m_pNumbers, m_pPrefs->Numbers);
    SetRadioValue(m_pLabels, m_pPrefs->Labels);
    SetRadioValue(m_pEmptyCells, m_pPrefs->EmptyCells);
}

bool CGeneralPrefsDlg::OnOK()
{
    // Written back as 1 or 0, whatever non-zero value was stored before.
    m_pPrefs->WarnOnPaste = m_pWarn->isChecked() ? 1 : 0;
    // A stored style that neither radio shows (only an outside edit of the store makes one)
    // is kept.
    if (const int fill = RadioValue(m_pFill); fill >= 0)
        m_pPrefs->FillType = fill;
    if (const int numbers = RadioValue(m_pNumbers); numbers >= 0)
        m_pPrefs->Numbers = numbers;
    if (const int labels = RadioValue(m_pLabels); labels >= 0)
        m_pPrefs->Labels = labels;
    if (const int emptyCells = RadioValue(m_pEmptyCells); emptyCells >= 0)
        m_pPrefs->EmptyCells = emptyCells;
    // Nothing here refuses, so OK always closes the dialog.
    return true;
}

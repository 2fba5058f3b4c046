/*
 * Edits the axis scaling flags and digit count through a three-way style choice, three word check
 * boxes and an editable list of digit counts. SetValues must come first; OnInitDialog shows the
 * values, and OnOK writes the chosen flags and digits back into the same two members. The style
 * radios enable the word boxes only under the default style and the digit list only under no
 * scaling. m_nListEntry records whether the digits came from the list (its index) or from typing
 * (-1), and typed text is filtered as it is entered.
 */
#include "dialogs/ScalingPrefsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/SettingsMirrors.h"
#include "platform/Help.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace {

constexpr int kTextCaption = 4008;
// Radio values, in the order the radios are grouped in the constructor.
constexpr int kStyleDefault = 0, kStyleScientific = 1, kStyleNone = 2;
constexpr int kWordIndent = 14;
constexpr int kNoteIndent = 12;
constexpr int kNoteWidth = 172;
constexpr int kComboWidth = 28;

// Default wins over scientific and scientific over none, and no style bit at all reads as default;
// for example, flags with both the scientific and none bits show as scientific.
int StyleOfFlags(int flags)
{
    if (flags & kScaleDefault)
        return kStyleDefault;
    if (flags & kScaleScientific)
        return kStyleScientific;
    if (flags & kScaleNone)
        return kStyleNone;
    return kStyleDefault;
}

}   // namespace

CScalingPrefsDlg::CScalingPrefsDlg(QWidget* pParent) : CDialog(130, kHelpScale, pParent)
{
    QRadioButton* pDefault = AddRadio(1055, "Use &Tallyplot's default method of auto scaling/labeling.");
    QRadioButton* pScientific = AddRadio(1056, "Always use &scientific notation.   i.e. \"<axis label> (x 10^5)\"");
    QRadioButton* pNone = AddRadio(1006, "Do &not perform auto scaling/labeling.  Display up to");
    m_pStyle = AddRadioGroup({pDefault, pScientific, pNone});
    m_pDigits = AddCombo(1065, kComboWidth);
    // Digits may be typed, but NoInsert and the missing completer keep the list fixed and stop it
    // from suggesting entries.
    m_pDigits->setEditable(true);
    m_pDigits->setInsertPolicy(QComboBox::NoInsert);
    m_pDigits->setCompleter(nullptr);
    m_pDigits->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The label names the list as its buddy, so its mnemonic moves focus there.
    QLabel* pDigitsLabel = AddLabel("&digits.", m_pDigits);
    QLabel* pNote = AddLabel(
        "Note: this option will reduce the size of the graph area to accommodate the specified number of digits.  "
        "Axis values that exceed this will be truncated.");
    pNote->setWordWrap(true);
    pNote->setFixedWidth(DluX(kNoteWidth));
    m_pThousands = AddFlagCheck(1050, "(x 1,000) expressed as \"&thousands\"", kScaleWordThousands);
    m_pMillions = AddFlagCheck(1051, "(x 1,000,000) expressed as \"&millions\"", kScaleWordMillions);
    m_pBillions = AddFlagCheck(1052, "(x 1,000,000,000) expressed as \"&billions\"", kScaleWordBillions);

    // The word boxes sit under the first radio, indented; the note under the third.
    auto* pBody = new QVBoxLayout;
    pBody->addWidget(pDefault);
    for (QCheckBox* pCheck : {m_pThousands, m_pMillions, m_pBillions})
        pBody->addLayout(IndentedRow(pCheck, kWordIndent));
    pBody->addWidget(pScientific);
    auto* pNoneRow = new QHBoxLayout;
    pNoneRow->addWidget(pNone);
    pNoneRow->addWidget(m_pDigits);
    pNoneRow->addWidget(pDigitsLabel);
    pNoneRow->addStretch();
    pBody->addLayout(pNoneRow);
    pBody->addLayout(IndentedRow(pNote, kNoteIndent));
    SetBody(pBody);
    SetTabOrder({pDefault, pScientific, pNone, m_pDigits, m_pThousands, m_pMillions, m_pBillions});

    // Only a user click changes the style here, so OnInitDialog applies the rule itself.
    for (QRadioButton* pRadio : {pDefault, pScientific, pNone})
        connect(pRadio, &QRadioButton::clicked, this, [this] { ApplyEnablingRule(); });
    // activated comes only from a user pick, so the picked index stands for the value until the
    // user types.
    connect(m_pDigits, &QComboBox::activated, this, [this](int entry) { m_nListEntry = entry; });
    connect(m_pDigits->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        // What the user types replaces the list's choice.
        m_nListEntry = -1;
        // setText does not emit textEdited, so the filter's own rewrite of the text does not run
        // it again.
        FilterDigits(typed);
    });
}

void CScalingPrefsDlg::SetValues(int flags, int digits)
{
    m_nFlags = flags;
    m_nDigits = digits;
}

void CScalingPrefsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(LoadText(kTextCaption)));
    // Shows only the word bits that have checks; the style bit is shown through the radios below.
    ShowFlags(uint32_t(m_nFlags));
    SetRadioValue(m_pStyle, StyleOfFlags(m_nFlags));
    // Cleared first, so opening the dialog again does not fill the list twice.
    m_pDigits->clear();
    for (int digits = kMinDigits; digits <= kMaxDigits; ++digits)
        m_pDigits->addItem(QString::number(digits));
    // An out-of-range stored count is clamped, and the list index is the count minus kMinDigits;
    // for example, kMinDigits + 2 gives entry 2.
    m_nDigits = std::clamp(m_nDigits, kMinDigits, kMaxDigits);
    m_nListEntry = m_nDigits - kMinDigits;
    m_pDigits->setCurrentIndex(m_nListEntry);
    m_pDigits->lineEdit()->setMaxLength(2);
    ApplyEnablingRule();
}

void CScalingPrefsDlg::ApplyEnablingRule()
{
    const int style = RadioValue(m_pStyle);
    for (QCheckBox* pCheck : {m_pThousands, m_pMillions, m_pBillions})
        pCheck->setEnabled(style == kStyleDefault);
    m_pDigits->setEnabled(style == kStyleNone);
}

void CScalingPrefsDlg::FilterDigits(const QString& typed)
{
    if (m_nListEntry >= 0)
        return;
    QLineEdit* pField = m_pDigits->lineEdit();
    QString kept = typed;
    // Everything from the first non-digit on is cut with a beep; for example, "1a2" becomes "1".
    const auto firstOther = std::find_if(kept.begin(), kept.end(), [](QChar c) { return !(c >= '0' && c <= '9'); });
    if (firstOther != kept.end()) {
        kept.truncate(int(firstOther - kept.begin()));
        ThePlatform().Beep();
        pField->setText(kept);
        pField->setCursorPosition(int(kept.size()));
    }
    // A value past kMaxDigits loses its last character with a beep; for example, "45" becomes "4"
    // when 45 is too many.
    if (kept.toInt() > kMaxDigits) {
        ThePlatform().Beep();
        kept.chop(1);
        pField->setText(kept);
        pField->setCursorPosition(int(kept.size()));
    }
}

int CScalingPrefsDlg::DigitsValue() const
{
    if (m_nListEntry >= 0)
        return m_nListEntry + kMinDigits;
    // Unreadable text reads as 0, which gives the fewest digits.
    return std::clamp(m_pDigits->currentText().toInt(), kMinDigits, kMaxDigits);
}

bool CScalingPrefsDlg::OnOK()
{
    // ReadFlags gives only the bits of the word checks; exactly one style bit is added, and the
    // default bit is used when no radio is checked.
    int flags = int(ReadFlags());
    switch (RadioValue(m_pStyle)) {
    case kStyleScientific: flags |= kScaleScientific; break;
    case kStyleNone: flags |= kScaleNone; break;
    default: flags |= kScaleDefault; break;
    }
    m_nFlags = flags;
    // The results stay in m_nFlags and m_nDigits; OK never refuses.
    m_nDigits = DigitsValue();
    return true;
}

/*
 * Base for the modal dialogs and the helpers they share. The constructor builds the OK, Cancel and
 * optional Help row. A subclass then creates controls with the Add helpers and passes its layout
 * to SetBody. DoModal calls OnInitDialog, fixes the focus chain, then runs the event loop, and
 * accept closes only when OnOK returns true. m_flagBoxes maps a whole bit mask to and from check
 * boxes, and sizes are given in dialog units taken from the font.
 */
#include "dialogs/Dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/NumberEntry.h"
#include "platform/Help.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace {

constexpr const char* kNumberCaption = "Tallyplot";
constexpr const char* kNotANumber = "Please enter a number for \"%s\".";

// A function-local static, so one hook is shared by every dialog and exists before the first is
// built.
CDialog::CreationHook& Hook()
{
    static CDialog::CreationHook s_hook;
    return s_hook;
}

}   // namespace

CDialog::CDialog(int dialogId, int helpTopic, QWidget* pParent)
    : QDialog(pParent), m_nDialogId(dialogId), m_nHelpTopic(helpTopic)
{
    // The hook sees each dialog's id before any of its widgets are made.
    if (Hook())
        Hook()(dialogId);
    setObjectName(QStringLiteral("dlg%1").arg(dialogId));
    setModal(true);
    // A caption with a close button only: the dialog keeps the size its controls need.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Help appears only with a help topic; keyPressEvent applies the same test to F1.
    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (helpTopic != kNoHelpTopic)
        buttons |= QDialogButtonBox::Help;
    m_pButtons = new QDialogButtonBox(buttons, this);
    m_pButtons->setObjectName(QStringLiteral("buttons"));
    m_pButtons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CDialog::reject);
    connect(m_pButtons, &QDialogButtonBox::helpRequested, this, [this] { OnHelp(); });
}

void CDialog::FocusFirstControl()
{
    // The row is made before the controls, so left alone it would come first in the focus
    // chain, and OK would take the focus: Space after the key that opened the dialog would
    // accept it.
    const auto inBody = [this](QWidget* pWidget) {
        // Only visible, focusable widgets of this window outside the button row count as body
        // controls.
        return pWidget->window() == this && pWidget != m_pButtons && !m_pButtons->isAncestorOf(pWidget) &&
               pWidget->focusPolicy() != Qt::NoFocus && pWidget->isVisibleTo(this);
    };
    QWidget* pFirst = nullptr;
    QWidget* pLast = nullptr;
    for (QWidget* pWidget = nextInFocusChain(); pWidget != this; pWidget = pWidget->nextInFocusChain()) {
        if (!inBody(pWidget))
            continue;
        // The first target must also be enabled and reachable by Tab, while the last body control
        // need not be, so the buttons follow the whole body.
        if (pFirst == nullptr && pWidget->isEnabled() && (pWidget->focusPolicy() & Qt::TabFocus))
            pFirst = pWidget;
        pLast = pWidget;
    }
    if (pLast == nullptr)
        return;
    QWidget* pPrevious = pLast;
    for (QAbstractButton* pButton : m_pButtons->buttons()) {
        setTabOrder(pPrevious, pButton);
        pPrevious = pButton;
    }
    QWidget* pFocus = focusWidget();
    // Focus that OnInitDialog already placed inside the body is left alone.
    if (pFirst != nullptr && (pFocus == nullptr || pFocus == this || m_pButtons->isAncestorOf(pFocus)))
        pFirst->setFocus(Qt::TabFocusReason);
}

void CDialog::SetCreationHook(CreationHook hook) { Hook() = std::move(hook); }

int CDialog::DoModal()
{
    OnInitDialog();
    FocusFirstControl();
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CDialog::accept()
{
    // A false OnOK keeps the dialog open, as when ReadNumber rejects an entry.
    if (OnOK())
        QDialog::accept();
}

void CDialog::OnHelp() { ShowHelpTopic(m_nHelpTopic); }

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // Only a bare F1 opens help; every other key goes on to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && m_nHelpTopic != kNoHelpTopic) {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::SetBody(QLayout* pBody)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pBody);
    pLayout->addWidget(m_pButtons);
    // Keep the dialog at the size its controls ask for, on any font and screen.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}

int CDialog::DluX(int dlu) const
{
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52-letter width over 26 is twice the average letter width, and +1 then /2 rounds it. A
    // 364-pixel alphabet gives 14, then 7, so DluX(171) = 171 * 7 / 4 = 299.
    const int baseX = (QFontMetrics(font()).horizontalAdvance(kAlphabet) / 26 + 1) / 2;
    return dlu * baseX / 4;
}

// Eight vertical units make one line of the font: a 16-pixel line gives DluY(3) = 6.
int CDialog::DluY(int dlu) const { return dlu * QFontMetrics(font()).height() / 8; }

void CDialog::ShowNumber(QLineEdit* pEdit, double value)
{
    pEdit->setText(QString::fromStdString(FormatEntryNumber(value)));
}

std::optional<double> CDialog::ReadNumber(QLineEdit* pEdit, const std::string& entryName)
{
    // On failure the message is built from kNotANumber and entryName, and the edit is focused with
    // its text selected so typing replaces it.
    std::optional<double> value = ParseEntryNumber(pEdit->text().toStdString());
    if (value)
        return value;
    ThePlatform().MessageBox(this, FillText(kNotANumber, {entryName}), kNumberCaption, kMbOk, kMbIconExclamation);
    pEdit->setFocus(Qt::OtherFocusReason);
    pEdit->selectAll();
    return std::nullopt;
}

namespace {

QString ControlName(int id) { return QStringLiteral("ctl%1").arg(id); }

}   // namespace

QRadioButton* CDialog::AddRadio(int id, const char* text)
{
    auto* pRadio = new QRadioButton(QString::fromUtf8(text), this);
    pRadio->setObjectName(ControlName(id));
    return pRadio;
}

QCheckBox* CDialog::AddCheck(int id, const char* text)
{
    auto* pCheck = new QCheckBox(QString::fromUtf8(text), this);
    pCheck->setObjectName(ControlName(id));
    return pCheck;
}

QCheckBox* CDialog::AddFlagCheck(int id, const char* text, uint32_t bit)
{
    QCheckBox* pCheck = AddCheck(id, text);
    m_flagBoxes.push_back({pCheck, bit});
    return pCheck;
}

void CDialog::ShowFlags(uint32_t flags)
{
    for (const FlagBox& box : m_flagBoxes)
        box.pCheck->setChecked((flags & box.bit) != 0);
}

uint32_t CDialog::ReadFlags() const
{
    uint32_t flags = 0;
    // Bits with no flag box come back as 0, so callers OR in the bits their radio groups stand
    // for.
    for (const FlagBox& box : m_flagBoxes)
        if (box.pCheck->isChecked())
            flags |= box.bit;
    return flags;
}

QComboBox* CDialog::AddCombo(int id, int widthDlu)
{
    auto* pCombo = new QComboBox(this);
    pCombo->setObjectName(ControlName(id));
    pCombo->setMinimumWidth(DluX(widthDlu));
    return pCombo;
}

QLineEdit* CDialog::AddEdit(int id, int widthDlu)
{
    auto* pEdit = new QLineEdit(this);
    pEdit->setObjectName(ControlName(id));
    pEdit->setMinimumWidth(DluX(widthDlu));
    return pEdit;
}

QLabel* CDialog::AddLabel(const char* text, QWidget* pBuddy)
{
    auto* pLabel = new QLabel(QString::fromUtf8(text), this);
    if (pBuddy != nullptr)
        pLabel->setBuddy(pBuddy);
    return pLabel;
}

QButtonGroup* CDialog::AddRadioGroup(std::initializer_list<QRadioButton*> buttons)
{
    auto* pGroup = new QButtonGroup(this);
    // Ids follow list order from 0; RadioValue and SetRadioValue read and write these ids.
    int value = 0;
    for (QRadioButton* pButton : buttons)
        pGroup->addButton(pButton, value++);
    // Qt moves a group's tab stop only when one of its buttons takes the focus, so a button
    // chosen by the dialog (or the first button, before any focus) would be where Tab lands.
    const auto followChoice = [pGroup] {
        QAbstractButton* pStop = pGroup->checkedButton();
        if (pStop == nullptr && !pGroup->buttons().isEmpty())
            pStop = pGroup->buttons().front();
        for (QAbstractButton* pButton : pGroup->buttons()) {
            const Qt::FocusPolicy policy = pButton->focusPolicy();
            // Tab reaches only the checked button, or the first button when none is checked.
            pButton->setFocusPolicy(pButton == pStop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                     : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    };
    followChoice();
    // Rerun on each toggle, so the tab stop follows changes made in code as well as by the user.
    connect(pGroup, &QButtonGroup::buttonToggled, this, followChoice);
    return pGroup;
}

int CDialog::RadioValue(const QButtonGroup* pGroup) { return pGroup->checkedId(); }

void CDialog::SetRadioValue(QButtonGroup* pGroup, int value)
{
    // An id with no button, such as the -1 that RadioValue gives for an empty group, clears the
    // group instead.
    if (QAbstractButton* pButton = pGroup->button(value)) {
        pButton->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while all buttons are cleared.
    pGroup->setExclusive(false);
    for (QAbstractButton* pButton : pGroup->buttons())
        pButton->setChecked(false);
    pGroup->setExclusive(true);
}

QHBoxLayout* CDialog::IndentedRow(QWidget* pWidget, int indentDlu) const
{
    auto* pRow = new QHBoxLayout;
    pRow->addSpacing(DluX(indentDlu));
    pRow->addWidget(pWidget);
    pRow->addStretch();
    return pRow;
}

void CDialog::StoreRange(double first, double second, double& min, double& max)
{
    // Orders the pair whichever entry is larger: first 10, second 2 gives min 2, max 10.
    const bool swap = first > second;
    min = swap ? second : first;
    max = swap ? first : second;
}

void CDialog::SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* pPrevious = nullptr;
    for (QWidget* pControl : controls) {
        if (pPrevious != nullptr)
            setTabOrder(pPrevious, pControl);
        pPrevious = pControl;
    }
    // FocusFirstControl later chains the buttons again after the last body control.
    for (QAbstractButton* pButton : m_pButtons->buttons()) {
        if (pPrevious != nullptr)
            setTabOrder(pPrevious, pButton);
        pPrevious = pButton;
    }
}

QString CDialog::WrapText(const QString& text, int width) const
{
    const QFontMetrics metrics(font());
    QString wrapped, line;
    // Empty parts are skipped, so runs of spaces collapse to one and edge spaces vanish.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // Width is measured without '&' markers. A line breaks only when it already holds a word,
        // so a word wider than the width still gets a line of its own.
        if (!line.isEmpty() && metrics.horizontalAdvance(QString(candidate).remove(QLatin1Char('&'))) > width) {
            wrapped += line + QLatin1Char('\n');
            line = word;
        } else {
            line = candidate;
        }
    }
    return wrapped + line;
}

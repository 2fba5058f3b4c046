#include "dialogs/ShortcutsDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

const char* const CShortcutsDlg::kIntroText =
    "The following keyboard shortcuts are available to assist you in manipulating your graphs...";
const char* const CShortcutsDlg::kGraphTypeKeys =
    "Selecting Graph Types:\n\nAlt + B\tBar\nAlt + C\tColumn\nAlt + D\tDescriptive Bar\nAlt + K\tStock\n"
    "Alt + L\tLine\nAlt + P\tPie\nAlt + S\tScatter/Line";
const char* const CShortcutsDlg::kDigitKeys =
    "Autoscaling disabled:\n\nCtrl + <=  Decrease digits displayed\nCtrl + =>  Increase digits displayed";
// The desktop's own clipboard and help keys, which the menus do not show.
const char* const CShortcutsDlg::kClipboardKeys =
    "Clipboard:\n\nCtrl + V, Shift + Insert\tPaste data\nCtrl + C, Ctrl + Insert\tSend graph to clipboard";
const char* const CShortcutsDlg::kHelpKeys = "Help:\n\nF1, Alt + H\tHelp topics\nAlt + ?\tAbout Tallyplot";

namespace {

QLabel* Static(const char* text, const char* name, QWidget* parent)
{
    auto* pLabel = new QLabel(QString::fromUtf8(text), parent);
    pLabel->setObjectName(QString::fromLatin1(name));
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return pLabel;
}

}  // namespace

CShortcutsDlg::CShortcutsDlg(QWidget* pParent) : CDialog(151, kNoHelpTopic, pParent)
{
    setWindowTitle(QStringLiteral("Tallyplot Keyboard Shortcuts"));

    QLabel* pIntro = Static(kIntroText, "intro", this);
    pIntro->setWordWrap(true);
    QLabel* pTypes = Static(kGraphTypeKeys, "graphTypeKeys", this);
    QLabel* pDigits = Static(kDigitKeys, "digitKeys", this);
    QLabel* pClipboard = Static(kClipboardKeys, "clipboardKeys", this);
    QLabel* pHelp = Static(kHelpKeys, "helpKeys", this);
    pIntro->setFixedWidth(DluX(206));
    pTypes->setMinimumWidth(DluX(85));
    pDigits->setMinimumWidth(DluX(124));

    // The template's two columns, and below them the desktop's own keys.
    auto* pGrid = new QGridLayout;
    pGrid->setHorizontalSpacing(DluX(9));
    pGrid->setVerticalSpacing(DluY(6));
    pGrid->addWidget(pTypes, 0, 0);
    pGrid->addWidget(pDigits, 0, 1);
    pGrid->addWidget(pClipboard, 1, 0);
    pGrid->addWidget(pHelp, 1, 1);
    auto* pBody = new QVBoxLayout;
    pBody->addWidget(pIntro);
    pBody->addLayout(pGrid);
    SetBody(pBody);
}

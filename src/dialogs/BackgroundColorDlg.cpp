/*
 * Lists the first count palette colours, preselects the one equal to the screen background, and
 * keeps m_nChosen and the name label in step with the list's selection. SetColors must come before
 * the dialog opens, because OnInitDialog fills the list from its values; GetChosen then gives the
 * last selection, or -1.
 */
#include "dialogs/BackgroundColorDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/ColorList.h"
#include "engine/Palette.h"
#include "resources/StringTable.h"
#include "settings/Preferences.h"

CBackgroundColorDlg::CBackgroundColorDlg(QWidget* pParent) : CDialog(158, kNoHelpTopic, pParent)
{
    setWindowTitle(QStringLiteral("Screen Background Color"));

    m_pList = CreateColorList(this, QSize(DluX(83), DluY(83)));
    QLabel* pListLabel = AddLabel("Available &colors:", m_pList);
    QLabel* pNote = AddLabel("Select your preferred color for the display area bordering the graph image.");
    pNote->setWordWrap(true);
    pNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pNote->setFixedWidth(DluX(124));
    QLabel* pSelectedLabel = AddLabel("Selected color: ");
    m_pName = AddLabel(".");
    m_pName->setObjectName(QStringLiteral("ctl1086"));
    m_pName->setMinimumWidth(DluX(67));

    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(pListLabel);
    pLeft->addWidget(m_pList, 1);
    auto* pRight = new QGridLayout;
    pRight->addWidget(pNote, 0, 0, 1, 2);
    pRight->addWidget(pSelectedLabel, 1, 0);
    pRight->addWidget(m_pName, 1, 1);
    pRight->setColumnStretch(1, 1);
    pRight->setRowStretch(2, 1);
    auto* pBody = new QHBoxLayout;
    pBody->addLayout(pLeft);
    pBody->addSpacing(DluX(4));
    pBody->addLayout(pRight);
    SetBody(pBody);
    SetTabOrder({m_pList});

    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CBackgroundColorDlg::UpdateName);
}

void CBackgroundColorDlg::SetColors(int count, const Preferences* pPrefs)
{
    // Keeps the loop within the palette: 20 gives 16, and -3 gives 0, an empty list with nothing
    // chosen.
    m_nCount = std::clamp(count, 0, kPaletteSize);
    m_pPrefs = pPrefs;
}

void CBackgroundColorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
}

void CBackgroundColorDlg::FillList()
{
    m_pList->clear();
    // The entry of the current colour (the last, should two match), else the first.
    int current = 0;
    for (int i = 0; i < m_nCount; ++i) {
        AddColorItem(m_pList, i);
        // Without preferences nothing matches, so the first entry stays selected.
        if (m_pPrefs != nullptr && PaletteColor(i) == m_pPrefs->ScreenBkg)
            current = i;
    }
    SelectRow(m_pList, current);
    m_pList->setFocus();
    // Called directly so the label and m_nChosen are set even when the selection emits no change,
    // as with an empty list.
    UpdateName();
}

void CBackgroundColorDlg::UpdateName()
{
    // Runs on every selection change, so a click on the list's empty part sets -1 and blanks the
    // name.
    m_nChosen = SelectedRow(m_pList);
    m_pName->setText(m_nChosen < 0 ? QString() : QString::fromStdString(LoadText(PaletteNameId(m_nChosen))));
}

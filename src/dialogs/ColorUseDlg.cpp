/*
 * Shows the colour order string as a list with one item per letter, each item carrying its letter
 * under kLetterRole so the letter moves with it. Move Up and Move Down take the selected item out
 * and reinsert it one row away; Reset rebuilds the list from the default order. OK copies the
 * letters back into m_strOrder, top to bottom. SetOrder must come before the dialog opens, since
 * OnInitDialog builds the list from m_strOrder.
 */
#include "dialogs/ColorUseDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ColorList.h"
#include "engine/Palette.h"
#include "engine/SettingsMirrors.h"

namespace {

constexpr int kEntryCount = kPaletteSize;
constexpr int kLetterRole = Qt::UserRole;

QPushButton* PushButton(int id, const char* text, QWidget* parent)
{
    auto* pButton = new QPushButton(QString::fromUtf8(text), parent);
    // Object names such as "ctl3" carry the template's control IDs.
    pButton->setObjectName(QStringLiteral("ctl%1").arg(id));
    // A focused move button does not become the default, so Enter keeps going to the dialog's
    // default button.
    pButton->setAutoDefault(false);
    return pButton;
}

}   // namespace

CColorUseDlg::CColorUseDlg(QWidget* pParent) : CDialog(156, kNoHelpTopic, pParent), m_strOrder(kDefaultColorOrder)
{
    setWindowTitle(QStringLiteral("Color Use"));

    m_pList = CreateColorList(this, QSize(DluX(83), DluY(83)));
    QLabel* pListLabel = AddLabel("Available &colors:", m_pList);
    QLabel* pNote = AddLabel("To change the order in which display colors are used, select a color and use "
                             "'move up' or 'move down' to reposition it in the order.\n\n"
                             "Colors are used in the order from top to bottom.");
    pNote->setWordWrap(true);
    pNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pNote->setFixedWidth(DluX(124));
    m_pMoveUp = PushButton(3, "Move &Up", this);
    m_pMoveDown = PushButton(4, "Move &Down", this);
    m_pReset = PushButton(5, "&Reset order", this);
    for (QPushButton* pButton : {m_pMoveUp, m_pMoveDown, m_pReset})
        pButton->setMinimumWidth(DluX(57));

    // Two columns as the template has them: the list on the left; the note, then the
    // move buttons, with "Reset order" beside "Move Down", on the right.
    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(pListLabel);
    pLeft->addWidget(m_pList, 1);
    auto* pRight = new QGridLayout;
    pRight->addWidget(pNote, 0, 0, 1, 2);
    pRight->setRowStretch(0, 1);
    pRight->addWidget(m_pMoveUp, 1, 0);
    pRight->addWidget(m_pMoveDown, 2, 0);
    pRight->addWidget(m_pReset, 2, 1);
    auto* pBody = new QHBoxLayout;
    pBody->addLayout(pLeft);
    pBody->addSpacing(DluX(4));
    pBody->addLayout(pRight);
    SetBody(pBody);
    SetTabOrder({m_pList, m_pMoveUp, m_pMoveDown, m_pReset});

    connect(m_pMoveUp, &QPushButton::clicked, this, &CColorUseDlg::OnMoveUp);
    connect(m_pMoveDown, &QPushButton::clicked, this, &CColorUseDlg::OnMoveDown);
    connect(m_pReset, &QPushButton::clicked, this, &CColorUseDlg::OnResetOrder);
    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CColorUseDlg::ApplyButtonRule);
}

void CColorUseDlg::SetOrder(const std::string& order)
{
    // Any order IsValidColorOrder rejects falls back to the palette order.
    m_strOrder = IsValidColorOrder(order) ? order : std::string(kDefaultColorOrder);
}

void CColorUseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
}

void CColorUseDlg::FillList()
{
    m_pList->clear();
    for (size_t i = 0; i < m_strOrder.size(); ++i) {
        const char letter = m_strOrder[i];
        // The letter's offset from 'A' is the palette index: 'C' shows entry 2.
        AddColorItem(m_pList, letter - 'A');
        // Kept on the item because moves reorder the items, and OK reads the order from them.
        m_pList->item(int(i))->setData(kLetterRole, QChar(letter));
    }
    SelectRow(m_pList, 0);
    m_pList->setFocus();
    ApplyButtonRule();
}

void CColorUseDlg::ApplyButtonRule()
{
    const int selected = SelectedRow(m_pList);
    m_pMoveUp->setEnabled(selected > 0);
    // Assumes the list holds all 16 entries: row 15 is the last, so its Move Down is disabled.
    m_pMoveDown->setEnabled(selected >= 0 && selected < kEntryCount - 1);
}

void CColorUseDlg::MoveSelected(int step)
{
    const int from = SelectedRow(m_pList);
    const int to = from + step;
    // Moving the top row up (to -1) or the bottom row down (to 16) does nothing.
    if (from < 0 || to < 0 || to >= kEntryCount)
        return;
    // takeItem hands the item back without deleting it, so its letter data survives the
    // reinsertion.
    QListWidgetItem* pItem = m_pList->takeItem(from);
    m_pList->insertItem(to, pItem);
    SelectRow(m_pList, to);
    ApplyButtonRule();
}

void CColorUseDlg::OnMoveUp() { MoveSelected(-1); }

void CColorUseDlg::OnMoveDown() { MoveSelected(+1); }

void CColorUseDlg::OnResetOrder()
{
    // Overwrites m_strOrder at once, before OK.
    m_strOrder = kDefaultColorOrder;
    FillList();
}

bool CColorUseDlg::OnOK()
{
    // The order as the list shows it, top to bottom.
    for (int i = 0; i < m_pList->count() && i < int(m_strOrder.size()); ++i)
        m_strOrder[size_t(i)] = char(m_pList->item(i)->data(kLetterRole).toChar().unicode());
    // OK always closes the dialog; positions past the list's count keep their earlier letters.
    return true;
}

#include "dialogs/GraphTypeDlg.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/GraphType.h"
#include "platform/Help.h"
#include "platform/Icons.h"
#include "resources/StringTable.h"

namespace {

// The command bar's graph-type pictures serve as the list's icons, in type order.
constexpr int kFirstTypeImage = 6;

}   // namespace

CGraphTypeDlg::CGraphTypeDlg(QWidget* pParent) : CDialog(139, kHelpGraphTypes, pParent)
{
    setWindowTitle(QStringLiteral("Select Graph Type"));

    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("ctl1026"));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setIconSize(QSize(16, 16));
    m_pList->setUniformItemSizes(true);
    // The template's size, or taller where the font needs it to show all seven types.
    const int rows = std::max(m_pList->fontMetrics().height(), 16) + 2;
    m_pList->setFixedSize(DluX(180), std::max(DluY(63), 7 * rows + 2 * m_pList->frameWidth() + 2));
    QLabel* pLabel = AddLabel("&Graph type:", m_pList);
    m_pDescription = AddLabel("");
    m_pDescription->setObjectName(QStringLiteral("ctl1028"));
    m_pDescription->setWordWrap(true);
    m_pDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines, so the dialog keeps its size as the description changes.
    m_pDescription->setFixedSize(DluX(182), m_pDescription->fontMetrics().lineSpacing() * 3);

    auto* pBody = new QVBoxLayout;
    pBody->addWidget(pLabel);
    pBody->addWidget(m_pList);
    pBody->addWidget(m_pDescription);
    SetBody(pBody);
    SetTabOrder({m_pList});

    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CGraphTypeDlg::OnItemChanged);
}

void CGraphTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nChosen = 0;
    m_strDescription.clear();
    m_pDescription->clear();
    m_pList->clear();
    for (int type = kGraphColumn; type <= kGraphStock; ++type) {
        auto* pItem = new QListWidgetItem(ToolbarIcon(kFirstTypeImage + type - kGraphColumn, false),
                                          QString::fromStdString(LoadText(GraphTypeNameId(type))));
        pItem->setData(Qt::UserRole, type);
        m_pList->addItem(pItem);
    }
    if (IsGraphType(m_nHandedIn)) {
        m_pList->setCurrentRow(m_nHandedIn - kGraphColumn, QItemSelectionModel::ClearAndSelect);
        m_pList->scrollToItem(m_pList->currentItem());
    }
    m_pList->setFocus();
}

void CGraphTypeDlg::OnItemChanged()
{
    // A change that leaves nothing selected concerns the item just left, whose description
    // and type stay.
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty())
        return;
    const int type = selected.front()->data(Qt::UserRole).toInt();
    if (IsGraphType(type)) {
        m_strDescription = QString::fromStdString(LoadText(GraphTypeDescriptionId(type)));
        m_nChosen = type;
    } else {
        m_strDescription.clear();
    }
    m_pDescription->setText(m_strDescription);
}

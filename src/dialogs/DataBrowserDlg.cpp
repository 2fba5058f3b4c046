#include "dialogs/DataBrowserDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "data/DataTable.h"
#include "dialogs/DataTableModel.h"
#include "platform/Help.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace {

enum : int {
    kTextCaption = 3000,
    kTextIntro = 3003,
};

constexpr int kMaxScreenWidth = 640;
constexpr int kMaxScreenHeight = 480;
constexpr int kRowColumnWidth = 38;
constexpr int kMinDataColumnWidth = 40;

QString Text(int id)
{
    return QString::fromStdString(LoadText(id));
}

}  // namespace

CDataBrowserDlg::CDataBrowserDlg(QWidget* pParent) : CDialog(131, kHelpBrowser, pParent)
{
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("ctl1040"));
    m_pSize = new QLabel(this);
    m_pSize->setObjectName(QStringLiteral("ctl1066"));
    m_pSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_pModel = new CDataTableModel(this);
    m_pList = new QTableView(this);
    m_pList->setObjectName(QStringLiteral("ctl1000"));
    m_pList->setModel(m_pModel);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSortingEnabled(false);
    m_pList->setShowGrid(false);
    m_pList->setWordWrap(false);
    m_pList->setCornerButtonEnabled(false);
    m_pList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* pColumns = m_pList->horizontalHeader();
    pColumns->setSectionsClickable(false);
    pColumns->setHighlightSections(false);
    pColumns->setStretchLastSection(false);
    pColumns->setMinimumSectionSize(1);
    // Every row is one line high: the header keeps no size per row, so a million rows cost
    // nothing to lay out.
    QHeaderView* pRows = m_pList->verticalHeader();
    pRows->hide();
    pRows->setMinimumSectionSize(1);
    pRows->setSectionResizeMode(QHeaderView::Fixed);
    pRows->setDefaultSectionSize(fontMetrics().height() + 4);

    auto* pTop = new QHBoxLayout;
    pTop->addWidget(m_pTitle, 1);
    pTop->addWidget(m_pSize);
    auto* pBody = new QVBoxLayout;
    pBody->addLayout(pTop);
    pBody->addWidget(m_pList, 1);
    SetBody(pBody);
    // Unlike the settings dialogs, the browser takes the size it is given and may be resized.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    SetTabOrder({m_pList});
}

void CDataBrowserDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(Text(kTextCaption));
    m_pTitle->setText(Text(kTextIntro));

    // As large as a small screen allows, near the top left of the window it belongs to.
    const ScreenMetrics screen = ThePlatform().GetScreenMetrics();
    const int sw = std::min(screen.screenWidth, kMaxScreenWidth);
    const int sh = std::min(screen.screenHeight, kMaxScreenHeight);
    resize(std::max(sw - 10, 200), std::max(sh - 32, 150));
    if (QWidget* pOwner = parentWidget()) {
        QPoint topLeft = pOwner->window()->frameGeometry().topLeft() + QPoint(5, 2);
        // Kept on the screen, should the window stand near its edge.
        if (const QScreen* pScreen = pOwner->screen()) {
            const QRect usable = pScreen->availableGeometry();
            topLeft.setX(std::clamp(topLeft.x(), usable.left(), std::max(usable.left(), usable.right() + 1 - width())));
            topLeft.setY(std::clamp(topLeft.y(), usable.top(), std::max(usable.top(), usable.bottom() + 1 - height())));
        }
        move(topLeft);
    }
    layout()->activate();

    FillList();
    m_pList->setFocus();
}

void CDataBrowserDlg::FillList()
{
    QHeaderView* pColumns = m_pList->horizontalHeader();
    const int outerWidth = m_pList->width();
    const bool guide = m_pTable == nullptr || !m_pTable->IsValid();
    const int columns = guide ? 1 : std::max(1, m_pTable->GetColumnCount());
    const int rows = guide ? 0 : m_pTable->GetRowCount();

    if (guide) {
        m_nDataColumnWidth = 0;
    } else {
        const int scrollBar = m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
        m_nDataColumnWidth =
            std::max(kMinDataColumnWidth, (outerWidth - kRowColumnWidth - scrollBar) / columns - columns - 1);
        // Set before the columns exist, so that they are made at this width instead of each
        // being resized afterwards.
        pColumns->setDefaultSectionSize(m_nDataColumnWidth);
    }
    m_pModel->SetTable(m_pTable);

    if (guide) {
        pColumns->hide();
        pColumns->resizeSection(0, outerWidth - kRowColumnWidth);
        m_strSize.clear();
    } else {
        pColumns->show();
        pColumns->resizeSection(0, kRowColumnWidth);
        m_strSize = QStringLiteral("%1R x %2C").arg(rows).arg(columns);
    }
    m_pSize->setText(m_strSize);
}

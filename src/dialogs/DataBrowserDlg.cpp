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
// The Row column's least width; wider when the table's row numbers need it.
constexpr int kRowColumnWidth = 38;
constexpr int kMinDataColumnWidth = 40;

QString Text(int id) { return QString::fromStdString(LoadText(id)); }

}   // namespace

CDataBrowserDlg::CDataBrowserDlg(QWidget* pParent) : CDialog(131, kHelpBrowser, pParent)
{
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("ctl1040"));
    m_pSize = new QLabel(this);
    m_pSize->setObjectName(QStringLiteral("ctl1066"));
    m_pSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_pModel = new CDataTableModel(this);
    m_pList = NewCellTableView(m_pModel, this);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSortingEnabled(false);
    m_pList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* pColumns = m_pList->horizontalHeader();
    pColumns->setHighlightSections(false);
    pColumns->setStretchLastSection(false);
    pColumns->setMinimumSectionSize(1);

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
    const int rowWidth = guide ? kRowColumnWidth : RowColumnWidth(rows);

    if (guide) {
        m_nDataColumnWidth = 0;
    } else {
        const int scrollBar = m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
        m_nDataColumnWidth = std::max(kMinDataColumnWidth, (outerWidth - rowWidth - scrollBar) / columns - columns - 1);
        // Set before the columns exist, so that they are made at this width instead of each
        // being resized afterwards.
        pColumns->setDefaultSectionSize(m_nDataColumnWidth);
    }
    m_pModel->SetTable(m_pTable, m_headings);

    if (guide) {
        pColumns->hide();
        pColumns->resizeSection(0, outerWidth - kRowColumnWidth);
        m_strSize.clear();
    } else {
        pColumns->show();
        pColumns->resizeSection(0, rowWidth);
        m_strSize = QStringLiteral("%1R x %2C").arg(rows).arg(columns);
    }
    m_pSize->setText(m_strSize);
}

int CDataBrowserDlg::RowColumnWidth(int rows) const
{
    // Room for as many of the widest digit as the last row number has, inside the margins
    // the style keeps around a cell's text.
    const QFontMetrics metrics = m_pList->fontMetrics();
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    const int margin = m_pList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pList) + 1;
    const int digits = int(QString::number(std::max(rows, 1)).size());
    return std::max(kRowColumnWidth, digits * digit + 2 * margin);
}

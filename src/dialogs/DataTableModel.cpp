/*
 * Serves a data table, or a guide when there is none, to Qt views without copying cells. SetTable
 * records the table and its counts inside a model reset, and data and headerData then read each
 * cell or heading on request. Column 0 carries 1-based row numbers, so model column c shows table
 * column c - 1. NewCellTableView wires a model into a read-only view with fixed-height rows.
 */
#include "dialogs/DataTableModel.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>

#include "data/DataTable.h"
#include "dialogs/HeadingView.h"
#include "resources/StringTable.h"

namespace {

enum : int {
    kTextRow = 3001,
    kTextColumn = 3002,
    kTextNoValidData = 3004,
    kTextGuideIntro = 3005,
    kTextGuideFirst = 3006,
    kTextGuideLast = 3015,
};

QString Text(int id) { return QString::fromStdString(LoadText(id)); }

}   // namespace

CDataTableModel::CDataTableModel(QObject* parent) : QAbstractTableModel(parent), m_guide(GuideLines()) {}

QStringList CDataTableModel::GuideLines()
{
    // The guide opens with the no-data line, the intro and an empty spacer row, then the lines
    // from kTextGuideFirst to kTextGuideLast inclusive: thirteen rows in all.
    QStringList lines{Text(kTextNoValidData), Text(kTextGuideIntro), QString()};
    for (int id = kTextGuideFirst; id <= kTextGuideLast; ++id)
        lines.append(Text(id));
    return lines;
}

QString CDataTableModel::ColumnHeading(int c)
{
    // Only the first heading carries the column word; c = 2 gives u'A' + 2, "C".
    if (c == 0)
        return Text(kTextColumn) + QStringLiteral(" A");
    // One 16-bit character code, as the headings have always been made: past "Z" come "[",
    // "\", "]" ... and the letters a to z.
    return QString(QChar(char16_t(u'A' + c)));
}

void CDataTableModel::SetTable(const CDataTable* pTable, const TableHeadings& headings)
{
    // The reset makes attached views drop their cached rows and sizes and ask for the counts
    // again.
    beginResetModel();
    m_pTable = pTable;
    m_bGuide = pTable == nullptr || !pTable->IsValid();
    // The guide has no label shading, so the headings are cleared with it.
    m_headings = m_bGuide ? TableHeadings{} : headings;
    m_nRows = m_bGuide ? int(m_guide.size()) : pTable->GetRowCount();
    // A table that reports no columns still gets one data column beside the Row column.
    m_nColumns = m_bGuide ? 1 : 1 + std::max(1, pTable->GetColumnCount());
    endResetModel();
}

bool CDataTableModel::IsLabelCell(int row, int column) const
{
    if (m_bGuide || column < 1)
        return false;
    // Model column 1 is the table's first column, so it is the name column; row 0 is the heading
    // row. Either flag alone makes the corner cell a label.
    return (m_headings.headingRow && row == 0) || (m_headings.nameColumn && column == 1);
}

int CDataTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nRows; }

int CDataTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nColumns; }

QVariant CDataTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    if (role == Qt::DisplayRole) {
        if (m_bGuide)
            return m_guide.value(row);
        if (column == 0)
            return QString::number(row + 1);
        // Model column c reads table column c - 1; rows map one to one.
        return QString::fromStdString(m_pTable->GetText(column - 1, row));
    }
    if (role == Qt::TextAlignmentRole) {
        if (m_bGuide)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int((column == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    }
    if (role == Qt::FontRole && IsLabelCell(row, column)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::BackgroundRole && IsLabelCell(row, column))
        return QBrush(QColor(0xE8, 0xE8, 0xE8));
    return {};
}

QVariant CDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no header text, and the guide has no header text at all.
    if (orientation != Qt::Horizontal || m_bGuide)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? Text(kTextRow) : ColumnHeading(section - 1);
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags CDataTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QTableView* NewCellTableView(CDataTableModel* pModel, QWidget* pParent)
{
    auto* pList = new QTableView(pParent);
    pList->setObjectName(QStringLiteral("ctl1000"));
    pList->setHorizontalHeader(new CHeadingView(pList));
    pList->setModel(pModel);
    pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pList->setShowGrid(false);
    pList->setWordWrap(false);
    pList->setCornerButtonEnabled(false);
    pList->horizontalHeader()->setSectionsClickable(false);
    QHeaderView* pRows = pList->verticalHeader();
    pRows->hide();
    pRows->setMinimumSectionSize(1);
    pRows->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is one line of the list's font plus 4 pixels, so 16-pixel text gives 20-pixel
    // rows.
    pRows->setDefaultSectionSize(pList->fontMetrics().height() + 4);
    return pList;
}

#pragma once
// A read-only table model over the view's data table, for the data browser: column 0 numbers
// the rows, columns 1 to C hold the cells' texts as pasted. Cells are read only when a view
// asks for them, so a table of millions of cells costs nothing until it is scrolled.
// With no valid table the model holds the guide to getting data in, one line per row.
// Cells taken as labels (the heading row, the name column) are set apart: bold on a shade.
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include "data/TableHeadings.h"

class CDataTable;

class CDataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CDataTableModel(QObject* parent = nullptr);

    // Reads the table afresh; nullptr or an invalid table gives the guide. headings says which
    // of its edges the graph takes as labels.
    void SetTable(const CDataTable* pTable, const TableHeadings& headings = {});
    // Whether the cell shown at (row, column) of the model is a label.
    bool IsLabelCell(int row, int column) const;
    bool IsShowingGuide() const { return m_bGuide; }

    // The heading of data column c (0-based): "Column A", then "B", "C", ... and past "Z" the
    // characters that follow it.
    static QString ColumnHeading(int c);
    // The guide's lines, in order.
    static QStringList GuideLines();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const CDataTable* m_pTable = nullptr;
    bool m_bGuide = true;
    TableHeadings m_headings;
    int m_nRows = 0;
    int m_nColumns = 0;
    QStringList m_guide;
};

// The read-only view of the model that the data browser and the sheet chooser show: cut
// headings, no editing, grid or word wrap, unclickable headings, every row one line high (the
// header keeps no size per row, so a million rows cost nothing to lay out). Its selection is
// the dialog's to set.
QTableView* NewCellTableView(CDataTableModel* pModel, QWidget* pParent);

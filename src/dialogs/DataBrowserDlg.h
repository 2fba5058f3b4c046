#pragma once
// The data browser (template 131): the cells the graph is made from, as a read-only
// spreadsheet-like list, or a short guide to getting data in while there is none. It changes
// nothing.
#include "data/TableHeadings.h"
#include "dialogs/Dialog.h"

class CDataTable;
class CDataTableModel;
class QLabel;
class QTableView;

class CDataBrowserDlg : public CDialog {
public:
    explicit CDataBrowserDlg(QWidget* pParent);

    // The table to show; read when the dialog is initialised.
    void SetDataTable(const CDataTable* pTable) { m_pTable = pTable; }
    // Which of the table's edges the graph takes as labels; they are shown set apart.
    void SetHeadings(const TableHeadings& headings) { m_headings = headings; }
    // Sizes and places the dialog and fills the list (DoModal runs it).
    void OnInitDialog() override;

    QTableView* List() const { return m_pList; }
    // The width given to each data column by the last fill.
    int DataColumnWidth() const { return m_nDataColumnWidth; }

private:
    void FillList();
    // The Row column's width for a table of rows rows, in the list's font.
    int RowColumnWidth(int rows) const;

    const CDataTable* m_pTable = nullptr;
    TableHeadings m_headings;
    QLabel* m_pTitle = nullptr;      // 1040
    QTableView* m_pList = nullptr;   // 1000
    QLabel* m_pSize = nullptr;       // 1066
    CDataTableModel* m_pModel = nullptr;
    QString m_strSize;
    int m_nDataColumnWidth = 0;
};

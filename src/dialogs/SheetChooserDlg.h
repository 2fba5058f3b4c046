#pragma once
// The sheet chooser: after Open Table picks a workbook of several sheets, which sheet to draw
// and, optionally, which of its cells, with a preview of them as the data browser shows a
// table. The preview is read as the table will be, so OK can hand it over as it is.
#include <memory>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "dialogs/Dialog.h"
#include "dialogs/SheetChoice.h"

class CDataTableModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;

class CSheetChooserDlg : public CDialog {
public:
    // path is the workbook, sheetNames its sheets; the preview's tables take rule.
    CSheetChooserDlg(QWidget* pParent, std::string path, std::vector<std::string> sheetNames, NumberRule rule);

    // The first sheet's used range, when the caller has read it already (spares a reading).
    void SetFirstSheetTable(std::unique_ptr<CDataTable> table);
    void OnInitDialog() override;

    // After OK: the cells chosen, and their table as read.
    WorkbookSelection Selection() const { return m_choice.Selection(); }
    std::unique_ptr<CDataTable> TakeTable() { return std::move(m_pTable); }

    QListWidget* SheetList() const { return m_pSheets; }
    QLineEdit* CellsEntry() const { return m_pCells; }
    QTableView* Preview() const { return m_pList; }
    // The line under the preview: its size, or why the cells could not be read.
    QString PreviewNote() const;

protected:
    bool OnOK() override;

private:
    // Reads the chosen cells into the preview unless they are the ones shown; false with the
    // reason in m_strProblem when they cannot be read.
    bool ReadPreview();
    void ShowPreview();
    // Shows the choice in the controls, once a checked range has named its sheet.
    void ShowChoice();

    std::string m_strPath;
    CSheetChoice m_choice;
    NumberRule m_rule;
    std::unique_ptr<CDataTable> m_pTable;   // the cells of m_shown; null when they failed
    WorkbookSelection m_shown;
    bool m_bShownRead = false;   // m_shown has been read (well or not)
    std::string m_strProblem;
    QListWidget* m_pSheets = nullptr;   // 1001
    QLineEdit* m_pCells = nullptr;      // 1002
    QTableView* m_pList = nullptr;      // 1000
    QLabel* m_pNote = nullptr;          // 1066
    CDataTableModel* m_pModel = nullptr;
};

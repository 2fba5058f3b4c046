#pragma once
// The Stock graph's properties (template 154): the stock subtype, titles, border and
// gridlines, with a note on how to arrange the data columns for the chosen subtype.
#include "dialogs/PropertiesDialog.h"

class CStockOptions;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CStockPropertiesDlg : public CPropertiesDialog {
public:
    explicit CStockPropertiesDlg(QWidget* pParent);
    // The record edited in place on OK; not owned.
    void SetOptions(CStockOptions* pOptions);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    // The note and the column order of the chosen subtype.
    void UpdateTip();

    CStockOptions* m_pOptions = nullptr;
    QComboBox* m_pSubtype;   // 1074
    QLineEdit* m_pTitle;     // 1028
    QLineEdit* m_pXLabel;    // 1029
    QLineEdit* m_pYLabel;    // 1007
    QCheckBox* m_pBorder;    // 1013
    QCheckBox* m_pXGrid;     // 1018
    QCheckBox* m_pYGrid;     // 1017
    QLabel* m_pNote;         // 1076
    QLabel* m_pOrder;        // 1075
};

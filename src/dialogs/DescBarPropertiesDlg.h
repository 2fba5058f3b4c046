#pragma once
// The Descriptive Bar graph's properties (template 153): titles, border, gridlines,
// coloured bars, and the range of its value (X) axis.
#include "dialogs/PropertiesDialog.h"

class CDescBarOptions;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

class CDescBarPropertiesDlg : public CPropertiesDialog {
public:
    explicit CDescBarPropertiesDlg(QWidget* pParent);
    // The record edited in place on OK; not owned.
    void SetOptions(CDescBarOptions* pOptions);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void OnRangeClicked();

    CDescBarOptions* m_pOptions = nullptr;
    QButtonGroup* m_pSeries;       // 1011 rows, 1012 columns
    QLineEdit* m_pTitle;           // 1028
    QLineEdit* m_pValueLabel;      // 1029, the X axis label
    QLineEdit* m_pCategoryLabel;   // 1007, the Y axis label
    QCheckBox* m_pBorder;          // 1013
    QButtonGroup* m_pRange;        // 1009 auto-ranging, 1010 specified
    QCheckBox* m_pXGrid;           // 1018
    QCheckBox* m_pYGrid;           // 1017
    QLineEdit* m_pMin;             // 1000
    QLineEdit* m_pMax;             // 1006
    QCheckBox* m_pColored;         // 1014
};

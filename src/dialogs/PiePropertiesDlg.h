#pragma once
// The Pie graph's properties (template 144): series, title and subtitle, border, legend,
// fill, shape, and the kind of the slices' data labels.
#include "dialogs/PropertiesDialog.h"

class CPieOptions;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

class CPiePropertiesDlg : public CPropertiesDialog {
public:
    explicit CPiePropertiesDlg(QWidget* pParent);
    // The record edited in place on OK; not owned.
    void SetOptions(CPieOptions* pOptions);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    // The label radios are live only while data labels are on.
    void ApplyLabelRule();

    CPieOptions* m_pOptions = nullptr;
    QButtonGroup* m_pSeries;      // 1011 rows, 1012 columns
    QLineEdit* m_pTitle;          // 1028
    QLineEdit* m_pSubTitle;       // 1039
    QCheckBox* m_pBorder;         // 1013
    QCheckBox* m_pLegend;         // 1014
    QCheckBox* m_pNoFill;         // 1073
    QCheckBox* m_pCircular;       // 1035
    QCheckBox* m_pDataLabels;     // 1016
    QButtonGroup* m_pLabelKind;   // 1037 percent, 1038 value, 1006 label
};

#pragma once
// The Column graph's properties (template 149): its range entries bound the Y axis.
#include "dialogs/ColumnBarPropertiesDlg.h"

class CColumnPropertiesDlg : public CColumnBarPropertiesDlg {
public:
    explicit CColumnPropertiesDlg(QWidget* pParent);
};

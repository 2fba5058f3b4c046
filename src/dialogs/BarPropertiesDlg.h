#pragma once
// The Bar graph's properties (template 149): its range entries bound the X axis.
#include "dialogs/ColumnBarPropertiesDlg.h"

class CBarPropertiesDlg : public CColumnBarPropertiesDlg {
public:
    explicit CBarPropertiesDlg(QWidget* pParent);
};

#pragma once
// The Bar graph's properties (template 149): its range entries bound the X axis.
#include "dialogs/ColumnBarPropertiesDlg.h"

class CBarOptions;

class CBarPropertiesDlg : public CColumnBarPropertiesDlg {
public:
    explicit CBarPropertiesDlg(QWidget* pParent);
    // The record edited in place on OK; not owned.
    void SetOptions(CBarOptions* pOptions);
};

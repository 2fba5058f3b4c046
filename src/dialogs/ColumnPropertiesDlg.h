#pragma once
// The Column graph's properties (template 149): its range entries bound the Y axis.
#include "dialogs/ColumnBarPropertiesDlg.h"

class CColumnOptions;

class CColumnPropertiesDlg : public CColumnBarPropertiesDlg {
public:
    explicit CColumnPropertiesDlg(QWidget* pParent);
    // The record edited in place on OK; not owned.
    void SetOptions(CColumnOptions* pOptions);
};

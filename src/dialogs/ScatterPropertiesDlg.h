#pragma once
// The XY Scatter/Line graph's properties (template 141): both ranges, connected points and both origins.
#include "dialogs/LineScatterPropertiesDlg.h"

class CScatterOptions;

class CScatterPropertiesDlg : public CLineScatterPropertiesDlg {
public:
    explicit CScatterPropertiesDlg(QWidget* pParent);
    // The record edited in place on OK; not owned.
    void SetOptions(CScatterOptions* pOptions);
};

#pragma once
// The XY Scatter/Line graph's properties (template 141): both ranges, connected points and both origins.
#include "dialogs/LineScatterPropertiesDlg.h"

class CScatterPropertiesDlg : public CLineScatterPropertiesDlg {
public:
    explicit CScatterPropertiesDlg(QWidget* pParent);
};

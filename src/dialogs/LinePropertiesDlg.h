#pragma once
// The Line graph's properties (template 141): a category X axis, so only the Y range.
#include "dialogs/LineScatterPropertiesDlg.h"

class CLinePropertiesDlg : public CLineScatterPropertiesDlg {
public:
    explicit CLinePropertiesDlg(QWidget* pParent);
};

#include "dialogs/ColumnPropertiesDlg.h"

#include "platform/Help.h"
#include "settings/ColumnOptions.h"

CColumnPropertiesDlg::CColumnPropertiesDlg(QWidget* pParent)
    : CColumnBarPropertiesDlg(ValueAxis::Y, pParent, 4001, kHelpColumn)
{
}

void CColumnPropertiesDlg::SetOptions(CColumnOptions* pOptions)
{
    if (pOptions == nullptr)
        SetRecord({});
    else
        SetRecord({pOptions, &pOptions->Options, &pOptions->RangeMin, &pOptions->RangeMax, &pOptions->Label});
}

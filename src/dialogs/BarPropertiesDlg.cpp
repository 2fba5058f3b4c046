#include "dialogs/BarPropertiesDlg.h"

#include "platform/Help.h"
#include "settings/BarOptions.h"

CBarPropertiesDlg::CBarPropertiesDlg(QWidget* pParent)
    : CColumnBarPropertiesDlg(ValueAxis::X, pParent, 4002, kHelpBar)
{
}

void CBarPropertiesDlg::SetOptions(CBarOptions* pOptions)
{
    if (pOptions == nullptr)
        SetRecord({});
    else
        SetRecord({pOptions, &pOptions->Options, &pOptions->RangeMin, &pOptions->RangeMax, &pOptions->Label});
}

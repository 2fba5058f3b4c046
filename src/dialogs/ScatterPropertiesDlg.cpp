#include "dialogs/ScatterPropertiesDlg.h"

#include "platform/Help.h"
#include "settings/ScatterOptions.h"

CScatterPropertiesDlg::CScatterPropertiesDlg(QWidget* pParent)
    : CLineScatterPropertiesDlg(Kind::Scatter, pParent, 4006, kHelpScatter)
{
}

void CScatterPropertiesDlg::SetOptions(CScatterOptions* pOptions)
{
    if (pOptions == nullptr)
        SetRecord({});
    else
        SetRecord({pOptions, &pOptions->Options, &pOptions->Marker, &pOptions->XMin, &pOptions->XMax, &pOptions->YMin,
                   &pOptions->YMax});
}

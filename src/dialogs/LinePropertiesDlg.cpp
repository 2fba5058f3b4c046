#include "dialogs/LinePropertiesDlg.h"

#include "platform/Help.h"
#include "settings/LineOptions.h"

CLinePropertiesDlg::CLinePropertiesDlg(QWidget* pParent)
    : CLineScatterPropertiesDlg(Kind::Line, pParent, 4000, kHelpLine)
{
}

void CLinePropertiesDlg::SetOptions(CLineOptions* pOptions)
{
    if (pOptions == nullptr)
        SetRecord({});
    else
        SetRecord({pOptions, &pOptions->Options, &pOptions->Marker, &pOptions->XMin, &pOptions->XMax, &pOptions->YMin,
                   &pOptions->YMax});
}

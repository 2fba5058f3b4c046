/*
 * Builds the Scatter properties dialog from the shared line-and-scatter properties dialog.
 */
#include "dialogs/ScatterPropertiesDlg.h"

#include "platform/Help.h"

CScatterPropertiesDlg::CScatterPropertiesDlg(QWidget* pParent)
    : CLineScatterPropertiesDlg(Kind::Scatter, pParent, 4006, kHelpScatter)
{}

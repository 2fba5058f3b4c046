/*
 * Sets up the shared line/scatter properties dialog as its Line kind.
 */
#include "dialogs/LinePropertiesDlg.h"

#include "platform/Help.h"

CLinePropertiesDlg::CLinePropertiesDlg(QWidget* pParent)
    : CLineScatterPropertiesDlg(Kind::Line, pParent, 4000, kHelpLine)
{}

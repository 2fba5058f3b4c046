/*
 * Column graph properties dialog, whose range entries bound the Y axis.
 */
#include "dialogs/ColumnPropertiesDlg.h"

#include "platform/Help.h"

CColumnPropertiesDlg::CColumnPropertiesDlg(QWidget* pParent)
    : CColumnBarPropertiesDlg(ValueAxis::Y, pParent, 4001, kHelpColumn)
{}

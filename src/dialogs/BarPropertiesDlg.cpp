/*
 * The bar graph's dialog: the column/bar layout, with X as the value axis, caption 4002 and the
 * bar help topic.
 */
#include "dialogs/BarPropertiesDlg.h"

#include "platform/Help.h"

CBarPropertiesDlg::CBarPropertiesDlg(QWidget* pParent) : CColumnBarPropertiesDlg(ValueAxis::X, pParent, 4002, kHelpBar)
{}

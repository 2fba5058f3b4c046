#pragma once
// "Contact Information" (template 155): where to reach the maker. It only shows information.
#include "dialogs/Dialog.h"

class QLabel;

class CContactDlg : public CDialog {
public:
    explicit CContactDlg(QWidget* pParent);

protected:
    void OnInitDialog() override;

private:
    QLabel* m_pWebsite = nullptr;   // 1079
    QLabel* m_pVisit = nullptr;     // 1080
    QLabel* m_pOr = nullptr;        // 1081
    QLabel* m_pValues = nullptr;    // 1082
};

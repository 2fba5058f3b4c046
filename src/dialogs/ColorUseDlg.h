#pragma once
// "Color Use" (template 156): reorders the 16 palette colours into the order in which series
// take them.
#include <string>

#include "dialogs/Dialog.h"

class QListWidget;
class QPushButton;

class CColorUseDlg : public CDialog {
public:
    explicit CColorUseDlg(QWidget* pParent);

    // Hand in before running: 16 letters A to P (anything else starts from the palette order).
    void SetOrder(const std::string& order);
    // The order read back from the list by OK.
    const std::string& GetOrder() const { return m_strOrder; }

    void OnMoveUp();
    void OnMoveDown();
    void OnResetOrder();

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void FillList();
    void MoveSelected(int step);
    void ApplyButtonRule();

    std::string m_strOrder;
    QListWidget* m_pList = nullptr;       // 1085
    QPushButton* m_pMoveUp = nullptr;     // 3
    QPushButton* m_pMoveDown = nullptr;   // 4
    QPushButton* m_pReset = nullptr;      // 5
};

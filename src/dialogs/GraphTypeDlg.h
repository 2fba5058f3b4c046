#pragma once
// "Select Graph Type" (template 139): the seven graph types with an icon each, and a line
// describing the one chosen.
#include "dialogs/Dialog.h"

class QLabel;
class QListWidget;

class CGraphTypeDlg : public CDialog {
public:
    explicit CGraphTypeDlg(QWidget* pParent);

    // Hand in the current type before running; take out the chosen one after OK (0 when
    // none was ever chosen).
    void SetGraphType(int type) { m_nHandedIn = type; }
    int GetGraphType() const { return m_nChosen; }
    QString GetDescription() const { return m_strDescription; }

protected:
    void OnInitDialog() override;

private:
    void OnItemChanged();

    QListWidget* m_pList = nullptr;     // 1026
    QLabel* m_pDescription = nullptr;   // 1028
    QString m_strDescription;
    int m_nHandedIn = 0;
    int m_nChosen = 0;
};

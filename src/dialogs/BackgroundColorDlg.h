#pragma once
// "Screen Background Color" (template 158): picks the colour of the view area around the
// graph image.
#include "dialogs/Dialog.h"

class Preferences;
class QLabel;
class QListWidget;

class CBackgroundColorDlg : public CDialog {
public:
    explicit CBackgroundColorDlg(QWidget* pParent);

    // Hand in before running: the number of palette entries and the preferences (for the
    // current screen background).
    void SetColors(int count, const Preferences* pPrefs);
    // The chosen palette index, -1 when none is selected.
    int GetChosen() const { return m_nChosen; }

protected:
    void OnInitDialog() override;

private:
    void FillList();
    void UpdateName();

    int m_nCount = 0;
    const Preferences* m_pPrefs = nullptr;
    int m_nChosen = -1;
    QListWidget* m_pList = nullptr;   // 1085
    QLabel* m_pName = nullptr;        // 1086
};

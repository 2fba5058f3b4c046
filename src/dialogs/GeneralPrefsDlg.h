#pragma once
// General preferences (template 135): whether a paste asks before it replaces data, whether
// filled areas use colours or grey shades and hatches, how pasted numbers are read and whether
// a table's first row and column may be labels; an empty cell is a gap or zero; a note
// tells how many colours the display has.
#include "dialogs/Dialog.h"

class Preferences;
class QButtonGroup;
class QCheckBox;
class QLabel;

class CGeneralPrefsDlg : public CDialog {
public:
    explicit CGeneralPrefsDlg(QWidget* pParent);
    // The record whose WarnOnPaste, FillType, Numbers, Labels and EmptyCells OK writes; not owned.
    void SetPreferences(Preferences* pPrefs) { m_pPrefs = pPrefs; }
    // Without a record nothing is shown and the result is 2.
    int DoModal() override;

    // The colours a display of this depth shows: 2 to the bits, 16777216 for 24 bits and
    // for 32 (24 of colour).
    static int ColorCountOfDepth(int bitsPerPixel);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    Preferences* m_pPrefs = nullptr;
    QCheckBox* m_pWarn;            // 1015
    QButtonGroup* m_pFill;         // 1063 greys and hatches, 1064 colours
    QButtonGroup* m_pNumbers;      // 1080 plain decimals, 1081 as shown
    QButtonGroup* m_pLabels;       // 1090 off, 1091 automatic
    QButtonGroup* m_pEmptyCells;   // 1092 zero, 1093 gaps
    QLabel* m_pNote;               // 1077
};

#pragma once
// Autoscaling preferences (template 130): the axis scaling style (ScalingFlags), the words
// for thousands, millions and billions, and the digits shown when scaling is off.
#include "dialogs/Dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

class CScalingPrefsDlg : public CDialog {
public:
    static constexpr int kMinDigits = 3;
    static constexpr int kMaxDigits = 20;

    explicit CScalingPrefsDlg(QWidget* pParent);
    // Handed in before DoModal; read back after OK.
    void SetValues(int flags, int digits);
    int Flags() const { return m_nFlags; }
    int Digits() const { return m_nDigits; }

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    // The word boxes are live with the default method, the digits with no scaling.
    void ApplyEnablingRule();
    // Typing keeps the field to a whole number of at most 20, beeping at what it cuts.
    void FilterDigits(const QString& typed);
    int DigitsValue() const;

    int m_nFlags = 0;
    int m_nDigits = 0;
    int m_nListEntry = -1;     // the list entry chosen, or -1 once the user types
    QButtonGroup* m_pStyle;    // 1055 default, 1056 scientific, 1006 none
    QCheckBox* m_pThousands;   // 1050
    QCheckBox* m_pMillions;    // 1051
    QCheckBox* m_pBillions;    // 1052
    QComboBox* m_pDigits;      // 1065
};

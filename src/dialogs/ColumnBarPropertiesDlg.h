#pragma once
// Template 149, the properties of the Column and Bar graphs. Their records have the same
// fields; the two differ only in which axis the range entries bound (Y for Column, X for
// Bar).
#include "dialogs/AxisPropertiesDlg.h"

class CColumnBarOptions;

class CColumnBarPropertiesDlg : public CAxisPropertiesDlg {
public:
    // The record edited in place on OK; not owned.
    void SetOptions(CColumnBarOptions* pOptions);

protected:
    enum class ValueAxis { X, Y };

    CColumnBarPropertiesDlg(ValueAxis axis, QWidget* pParent, int captionId, int helpTopic);

    void OnInitDialog() override;
    bool OnOK() override;
    void OnRangeClicked() override;
    void OnBottomCheckClicked() override;

private:
    // The entries of the value axis, as (min, max).
    Entry MinEntry() const { return m_axis == ValueAxis::Y ? kYMin : kXMin; }
    Entry MaxEntry() const { return m_axis == ValueAxis::Y ? kYMax : kXMax; }
    bool ReadControls(double (&values)[4]);
    void ApplyDataLabelRule();

    ValueAxis m_axis;
    CColumnBarOptions* m_pOptions = nullptr;
};

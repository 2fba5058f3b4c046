#pragma once
// Template 141, the properties of the Line and XY Scatter/Line graphs. The Line page leaves
// the X range, connected points and X = 0 off (its X axis is a category axis); the Scatter
// page uses them all.
#include "dialogs/AxisPropertiesDlg.h"

class CLineScatterOptions;

class CLineScatterPropertiesDlg : public CAxisPropertiesDlg {
public:
    // The record edited in place on OK; not owned.
    void SetOptions(CLineScatterOptions* pOptions);

protected:
    enum class Kind { Line, Scatter };

    CLineScatterPropertiesDlg(Kind kind, QWidget* pParent, int captionId, int helpTopic);

    void OnInitDialog() override;
    bool OnOK() override;
    void OnRangeClicked() override;
    void OnBottomCheckClicked() override;

private:
    bool ReadControls(double (&values)[4]);
    void ApplyMarkerRule();

    Kind m_kind;
    CLineScatterOptions* m_pOptions = nullptr;
};

#pragma once
// Template 141, the properties of the Line and XY Scatter/Line graphs. The Line page leaves
// the X range, connected points and X = 0 off (its X axis is a category axis); the Scatter
// page uses them all.
#include <cstdint>

#include "dialogs/AxisPropertiesDlg.h"

class CLineScatterPropertiesDlg : public CAxisPropertiesDlg {
protected:
    // The fields of the record being edited.
    struct Record {
        CGraphOptions* pTitles;
        uint32_t* pOptions;
        int* pMarker;
        double* pXMin;
        double* pXMax;
        double* pYMin;
        double* pYMax;
    };
    enum class Kind { Line, Scatter };

    CLineScatterPropertiesDlg(Kind kind, QWidget* pParent, int captionId, int helpTopic);
    void SetRecord(const Record& record);

    void OnInitDialog() override;
    bool OnOK() override;
    void OnRangeClicked() override;
    void OnBottomCheckClicked() override;

private:
    bool ReadControls(double (&values)[4]);
    void ApplyMarkerRule();

    Kind m_kind;
    Record m_record{};
};

#pragma once
// What the properties dialogs of the axis graphs share (templates 149 and 141): the series
// and range radios, the three titles, border, legend, gridlines, the origin boxes and the
// four range entries, laid out in the templates' rows and columns. The bottom row differs:
// stacking and data labels on 149, connected points and markers on 141.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "dialogs/PropertiesDialog.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class CAxisPropertiesDlg : public CPropertiesDialog {
protected:
    enum class Template { ColumnBar, Points };   // 149, 141
    enum Entry { kXMin, kXMax, kYMin, kYMax };   // 1000, 1006, 1001, 1008

    CAxisPropertiesDlg(Template layout, QWidget* pParent, int captionId, int helpTopic);

    void EnableEntries(std::initializer_list<Entry> entries, bool enable);
    // Reads the listed entries into values; at the first that holds no number the user is
    // told and nothing more is read (false).
    bool ReadEntries(std::initializer_list<Entry> entries, double (&values)[4]);

    // Click of 1009 / 1010: only what is enabled changes.
    virtual void OnRangeClicked() = 0;
    // Click of the bottom row's check box (1044 or 1031): reads every control, then enables
    // the radios that belong to it.
    virtual void OnBottomCheckClicked() = 0;

    QButtonGroup* m_pSeries;   // 1011 rows, 1012 columns
    QLineEdit* m_pTitle;       // 1028
    QLineEdit* m_pXLabel;      // 1029
    QLineEdit* m_pYLabel;      // 1007
    QCheckBox* m_pBorder;      // 1013
    QCheckBox* m_pLegend;      // 1014
    QButtonGroup* m_pRange;    // 1009 auto-ranging, 1010 specified
    QCheckBox* m_pXGrid;       // 1018
    QCheckBox* m_pYGrid;       // 1017
    QCheckBox* m_pOriginX;     // 1015
    QCheckBox* m_pOriginY;     // 1016
    QLineEdit* m_pEntries[4];
    // Template 149.
    QCheckBox* m_pStack = nullptr;          // 1045
    QCheckBox* m_pDataLabels = nullptr;     // 1044
    QButtonGroup* m_pLabelKind = nullptr;   // 1046 value, 1047 label
    // Template 141.
    QCheckBox* m_pConnect = nullptr;         // 1019
    QCheckBox* m_pMarkers = nullptr;         // 1031
    QButtonGroup* m_pMarkerSize = nullptr;   // 1033 5x5, 1034 7x7, 1020 9x9
};

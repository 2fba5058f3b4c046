#pragma once
// "Define Graph Size" (template 132): the width and height of the graph image in pixels,
// each with a slider and a number field, limited to what the screen can show.
#include "dialogs/Dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class CGraphSizeDlg : public CDialog {
public:
    static constexpr int kSmallestSize = 100;

    explicit CGraphSizeDlg(QWidget* pParent);

    // Hand in before running; after OK, the sliders' positions.
    void SetSize(int width, int height);
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int MaxWidth() const { return m_nMaxWidth; }
    int MaxHeight() const { return m_nMaxHeight; }

    void OnSetMaximumSize();
    void done(int result) override;

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSliderUpdate();
    void OnEditLeft(QLineEdit* pEdit, QSlider* pSlider);

    QSlider* m_pWidthSlider = nullptr;    // 1001
    QSlider* m_pHeightSlider = nullptr;   // 1002
    QLineEdit* m_pWidthEdit = nullptr;    // 1005
    QLineEdit* m_pHeightEdit = nullptr;   // 1006
    QLabel* m_pMaxHeight = nullptr;       // 1008
    QLabel* m_pMaxWidth = nullptr;        // 1007
    QLabel* m_pMinHeight = nullptr;       // 1009
    QLabel* m_pMinWidth = nullptr;        // 1010
    QPushButton* m_pMaximum = nullptr;    // 1019
    bool m_bClosing = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nMinHeight = kSmallestSize;
    int m_nMaxHeight = kSmallestSize;
    int m_nMinWidth = kSmallestSize;
    int m_nMaxWidth = kSmallestSize;
};

#pragma once
// "About Tallyplot..." (template 100): the logo on white, and the maker's name and slogan.
#include <QImage>

#include "dialogs/Dialog.h"

class CAboutDlg : public CDialog {
public:
    // Where the logo's top-left corner lies in the dialog.
    static constexpr QPoint kLogoOrigin{34, 0};

    explicit CAboutDlg(QWidget* pParent);

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_logo;
};

#include "dialogs/AboutDlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/Logo.h"
#include "platform/BitmapImage.h"

namespace {

constexpr const char* kMakerText =
    "Quorvane, Inc.\u2122\nBusiness graphs from the numbers you already have:\ncopy, paste, and see them.";

}   // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : CDialog(100, kNoHelpTopic, pParent), m_logo(BitmapToQImage(LogoBitmap()))
{
    setWindowTitle(QStringLiteral("About Tallyplot..."));
    // The texts sit on the same white as the painted background.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    QLabel* pMaker = AddLabel(kMakerText);
    pMaker->setObjectName(QStringLiteral("maker"));
    pMaker->setTextFormat(Qt::PlainText);
    pMaker->setAlignment(Qt::AlignCenter);
    pMaker->setMinimumWidth(DluX(232));

    // The texts below the logo; the dialog as wide as the logo with as much white right of
    // it as left of it.
    auto* pBody = new QVBoxLayout;
    pBody->addSpacing(kLogoOrigin.y() + m_logo.height() + DluY(4));
    pBody->addWidget(pMaker);
    pBody->addSpacing(DluY(4));
    const int margins =
        style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    pBody->addStrut(kLogoOrigin.x() * 2 + m_logo.width() - margins);
    SetBody(pBody);
}

void CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Centred on the screen.
    adjustSize();
    const QScreen* pScreen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (pScreen != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(pScreen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void CAboutDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // On a dense screen each logo pixel becomes a block of screen pixels, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(kLogoOrigin, m_logo);
}

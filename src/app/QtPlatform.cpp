/*
 * Carries out the platform interface with Qt: message boxes, the save dialog, help links, screen
 * sizes, the beep and images on the clipboard. ThePlatform returns the object that SetPlatform
 * installed, or else one built-in CQtPlatform, so tests can put in their own and restore the
 * default with nullptr.
 */
#include "app/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStyle>
#include <QUrl>

namespace {

// Set by SetPlatform; null selects the built-in Qt platform.
IPlatform* g_pPlatform = nullptr;

// The widget's screen, else the primary screen, which can still be null when Qt knows no screen.
QScreen* ScreenOf(QWidget* widget)
{
    if (widget != nullptr && widget->screen() != nullptr)
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

IPlatform& ThePlatform()
{
    // Built on first use and kept until the program ends, even while another platform is set.
    static CQtPlatform s_qtPlatform;
    return g_pPlatform != nullptr ? *g_pPlatform : s_qtPlatform;
}

void SetPlatform(IPlatform* platform)
{
    g_pPlatform = platform;
}

int CQtPlatform::MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                            MessageButtons buttons, MessageIcon icon)
{
    // Only the exclamation icon maps to a Qt icon; every other icon shows none.
    QMessageBox box(icon == kMbIconExclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    owner);
    switch (buttons) {
    case kMbOk:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case kMbYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Escape gives No, the same answer as the fallback below.
        box.setEscapeButton(QMessageBox::No);
        break;
    case kMbYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return kIdYes;
    case QMessageBox::No:
        return kIdNo;
    case QMessageBox::Ok:
        return kIdOk;
    default:
        // Closing the box without a button gives Ok for the Ok box, No for Yes/No, and Cancel for
        // Yes/No/Cancel.
        return buttons == kMbOk ? kIdOk : buttons == kMbYesNo ? kIdNo : kIdCancel;
    }
}

std::optional<std::string> CQtPlatform::GetSaveFileName(QWidget* owner, const std::string& title,
                                                        const std::string& initialPath,
                                                        const std::string& filter)
{
    QString qFilter = QString::fromStdString(filter);
    QString path = QFileDialog::getSaveFileName(owner, QString::fromStdString(title),
                                                QString::fromStdString(initialPath), qFilter, &qFilter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

void CQtPlatform::OpenHelp(const std::string& url)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

ScreenMetrics CQtPlatform::GetScreenMetrics()
{
    ScreenMetrics metrics;
    // Sizes come from the active window's screen; with no screen they keep ScreenMetrics'
    // defaults.
    if (QScreen* screen = ScreenOf(QApplication::activeWindow())) {
        metrics.screenWidth = screen->geometry().width();
        metrics.screenHeight = screen->geometry().height();
        metrics.workWidth = screen->availableGeometry().width();
        metrics.workHeight = screen->availableGeometry().height();
    }
    // The caption height comes from the style's title bar metric whatever the screen.
    metrics.captionHeight = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return metrics;
}

int CQtPlatform::DisplayBitsPerPixel()
{
    QScreen* screen = ScreenOf(QApplication::activeWindow());
    // Gives 24 when no screen is known.
    return screen != nullptr ? screen->depth() : 24;
}

void CQtPlatform::Beep()
{
    QApplication::beep();
}

bool CQtPlatform::SetClipboardImage(const std::vector<uint8_t>& bmpFile, const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // With no clipboard nothing changes and the call returns false.
    if (clipboard == nullptr)
        return false;
    // The clipboard takes ownership of the mime data. Both a BMP file under image/bmp and the
    // image itself are offered, so a program can take whichever kind it reads.
    auto* pData = new QMimeData;
    pData->setData("image/bmp",
                   QByteArray(reinterpret_cast<const char*>(bmpFile.data()), qsizetype(bmpFile.size())));
    pData->setImageData(image);
    clipboard->setMimeData(pData);
    return true;
}

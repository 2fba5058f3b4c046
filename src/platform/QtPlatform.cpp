/*
 * Puts IPlatform on Qt Widgets. Message boxes map Qt's buttons back to the kId values, and the
 * save dialog is a QFileDialog subclass that reads its name box as typed. Screen queries use the
 * active window's screen, or else the primary one. ThePlatform hands out whatever SetPlatform
 * installed, else a function-local CQtPlatform, so a fake must be installed before the calls it
 * should answer; SetPlatform(nullptr) goes back to the Qt one.
 */
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {

// Not owned: whoever calls SetPlatform keeps the object alive while it is installed.
IPlatform* g_pPlatform = nullptr;

QScreen* ScreenOf(QWidget* widget)
{
    if (widget != nullptr && widget->screen() != nullptr)
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

// Qt's save dialog, reading its name box as typed: Qt's own reading takes quotes as a list of
// names and '*' or '?' as a filter. A folder typed or chosen opens, as in any file dialog;
// anything else is joined to the folder shown and handed back for the program's name rules.
// The name box is found by what it does, through public signals: it is the entry whose text
// changes as a name is typed or a file is picked. Without one, Qt's own reading is used.
class CLiteralSaveDialog : public QFileDialog {
public:
    CLiteralSaveDialog(QWidget* owner, const QString& title) : QFileDialog(owner, title)
    {
        // Qt's own widgets, whose name box can be read as typed; the program asks about
        // replacing a file once the name is final.
        setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        // Every line edit present at construction is watched, and the last one whose text changed
        // becomes the name box; entries the dialog creates later are not seen.
        for (QLineEdit* pEdit : findChildren<QLineEdit*>())
            connect(pEdit, &QLineEdit::textChanged, this, [this, pEdit] { m_pNameEdit = pEdit; });
    }
    const QString& Chosen() const { return m_strChosen; }

protected:
    void accept() override
    {
        // No entry has changed yet, so Qt's own reading decides; an empty selection leaves Chosen
        // empty, which GetSaveFileName treats as a cancel.
        if (m_pNameEdit == nullptr) {
            const QStringList files = selectedFiles();
            m_strChosen = files.isEmpty() ? QString() : files.first();
            QDialog::accept();
            return;
        }
        const QString typed = m_pNameEdit->text();
        // A blank name keeps the dialog open instead of accepting.
        if (typed.trimmed().isEmpty())
            return;
        // QDir::filePath keeps an absolute typed path as it is and joins a relative one to the
        // folder shown.
        const QString path = QDir(directory()).filePath(typed);
        // Example: typing "sub", where "sub" is a folder under the shown one, moves the dialog
        // into it, empties the box and leaves the dialog open.
        if (QFileInfo(path).isDir()) {
            setDirectory(QFileInfo(path).absoluteFilePath());
            m_pNameEdit->clear();
            return;
        }
        m_strChosen = path;
        QDialog::accept();
    }

private:
    // QPointer reads as null if the dialog destroys that entry, so accept falls back to Qt's
    // reading rather than touching a dead widget.
    QPointer<QLineEdit> m_pNameEdit;
    QString m_strChosen;
};

}   // namespace

IPlatform& ThePlatform()
{
    // Built on the first call even when a fake is installed, and kept until the process ends.
    static CQtPlatform s_qtPlatform;
    return g_pPlatform != nullptr ? *g_pPlatform : s_qtPlatform;
}

void SetPlatform(IPlatform* platform) { g_pPlatform = platform; }

int CQtPlatform::MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MessageButtons buttons,
                            MessageIcon icon)
{
    QMessageBox box(icon == kMbIconExclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton, owner);
    switch (buttons) {
    case kMbOk: box.setStandardButtons(QMessageBox::Ok); break;
    case kMbYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Escape, and so closing the box, answers No where there is no Cancel.
        box.setEscapeButton(QMessageBox::No);
        break;
    case kMbYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return kIdYes;
    case QMessageBox::No: return kIdNo;
    case QMessageBox::Ok: return kIdOk;
    // Any other result, such as Cancel or a box closed some other way, maps to what closing means
    // for that set of buttons.
    default: return buttons == kMbOk ? kIdOk : buttons == kMbYesNo ? kIdNo : kIdCancel;
    }
}

std::optional<std::string> CQtPlatform::GetSaveFileName(QWidget* owner, const std::string& title,
                                                        const std::string& initialPath, const std::string& filter,
                                                        std::string* pSelectedFilter)
{
    CLiteralSaveDialog dialog(owner, QString::fromStdString(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(filter));
    const QFileInfo initial(QString::fromStdString(initialPath));
    // Example: "/home/u/plot.bmp" opens in "/home/u" with "plot.bmp" in the name box; a relative
    // path is resolved against the current folder.
    dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty())
        return std::nullopt;
    if (pSelectedFilter != nullptr)
        *pSelectedFilter = dialog.selectedNameFilter().toStdString();
    return dialog.Chosen().toStdString();
}

std::optional<std::string> CQtPlatform::GetOpenFileName(QWidget* owner, const std::string& title,
                                                        const std::string& initialFolder, const std::string& filter)
{
    const QString path = QFileDialog::getOpenFileName(
        owner, QString::fromStdString(title), QString::fromStdString(initialFolder), QString::fromStdString(filter));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

bool CQtPlatform::OpenHelp(const std::string& url)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool CQtPlatform::IsSystemTrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

ScreenMetrics CQtPlatform::GetScreenMetrics()
{
    ScreenMetrics metrics;
    if (QScreen* screen = ScreenOf(QApplication::activeWindow())) {
        metrics.screenWidth = screen->geometry().width();
        metrics.screenHeight = screen->geometry().height();
        metrics.workWidth = screen->availableGeometry().width();
        metrics.workHeight = screen->availableGeometry().height();
    }
    // The caption height comes from the style, so it is set even when no screen is found.
    metrics.captionHeight = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return metrics;
}

int CQtPlatform::DisplayBitsPerPixel()
{
    QScreen* screen = ScreenOf(QApplication::activeWindow());
    return screen != nullptr ? screen->depth() : 24;
}

void CQtPlatform::Beep() { QApplication::beep(); }

bool CQtPlatform::SetClipboardImage(const std::vector<uint8_t>& bmpFile, const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    // setMimeData takes ownership of the object; carrying both forms lets a paste target take
    // either the BMP bytes or the image.
    auto* pData = new QMimeData;
    pData->setData("image/bmp", QByteArray(reinterpret_cast<const char*>(bmpFile.data()), qsizetype(bmpFile.size())));
    pData->setImageData(image);
    clipboard->setMimeData(pData);
    return true;
}

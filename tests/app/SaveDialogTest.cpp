// The desktop's save dialog, headless: the name reaches the program as typed.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "AppFixture.h"
#include "platform/QtPlatform.h"

namespace {

// Runs the real dialog, typing each text into its name box followed by Enter; a dialog or a
// box still open a few seconds later (a question, or a dialog that took no name) is closed and
// counted.
struct DialogRun {
    std::optional<std::string> chosen;
    int leftOpen = 0;
};

// The save dialog on the screen, if any.
QFileDialog* OpenFileDialog()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (auto* pDialog = qobject_cast<QFileDialog*>(pWidget); pDialog != nullptr && pDialog->isVisible())
            return pDialog;
    return nullptr;
}

DialogRun RunSaveDialog(const QString& initialPath, const QStringList& typed)
{
    DialogRun run;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        QFileDialog* pDialog = OpenFileDialog();
        auto* pEdit = pDialog != nullptr ? pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (pEdit == nullptr || !pEdit->isVisible())
            return;   // not shown yet
        typist.stop();
        for (const QString& text : typed) {
            pEdit->clear();
            QTest::keyClicks(pEdit, text);
            QTest::keyClick(pEdit, Qt::Key_Return);
        }
    });
    typist.start(20);
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget* pOpen = QApplication::activeModalWidget()) {
            ++run.leftOpen;
            pOpen->close();
        }
    });
    watchdog.start(3000);
    CQtPlatform platform;
    run.chosen =
        platform.GetSaveFileName(nullptr, "Save Tallyplot Image As", initialPath.toStdString(), "Bitmap Image (*.bmp)");
    return run;
}

}   // namespace

TEST_F(AppTest, TheSaveDialogHandsBackTheNameAsTyped)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    QFile existing(dir.filePath(QStringLiteral("graph.bmp")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString initial = dir.filePath(QStringLiteral("GraphImage"));
    const struct {
        QStringList typed;
        QString chosen;   // relative to the folder
    } kCases[] = {
        {{"a:b\"c<d>e|f"}, "a:b\"c<d>e|f"},   // quotes are not a list of names
        {{"a:b?c"}, "a:b?c"},                 // '?' and '*' are not a filter
        {{"x*y"}, "x*y"},
        {{"graph"}, "graph"},           // no question: the name is not final yet
        {{"graph.bmp"}, "graph.bmp"},   // nor here: the program asks
        {{"sub", "g"}, "sub/g"},        // a folder opens
    };
    for (const auto& c : kCases) {
        const DialogRun run = RunSaveDialog(initial, c.typed);
        EXPECT_EQ(run.leftOpen, 0) << c.typed.join('|').toStdString();
        EXPECT_EQ(run.chosen, QDir(dir.path()).filePath(c.chosen).toStdString()) << c.typed.join('|').toStdString();
    }
}

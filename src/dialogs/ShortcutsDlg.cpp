/*
 * Shows the keyboard shortcuts as fixed texts in labels laid out in a two-by-two grid under an
 * intro. Each key list is a CKeyListLabel, which splits its lines at the tab. It measures and
 * paints the keys at the left and every description in one column just past the widest key of that
 * label. The text is never altered, so the statics keep their strings exactly.
 */
#include "dialogs/ShortcutsDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

const char* const CShortcutsDlg::kIntroText =
    "The following keyboard shortcuts are available to assist you in manipulating your graphs...";
const char* const CShortcutsDlg::kGraphTypeKeys =
    "Selecting Graph Types:\n\nAlt + B\tBar\nAlt + C\tColumn\nAlt + D\tDescriptive Bar\nAlt + K\tStock\n"
    "Alt + L\tLine\nAlt + P\tPie\nAlt + S\tScatter/Line";
const char* const CShortcutsDlg::kDigitKeys =
    "Autoscaling disabled:\n\nCtrl + <=  Decrease digits displayed\nCtrl + =>  Increase digits displayed";
// The desktop's own clipboard and help keys, which the menus do not show.
const char* const CShortcutsDlg::kClipboardKeys =
    "Clipboard:\n\nCtrl + V, Shift + Insert\tPaste data\nCtrl + C, Ctrl + Insert\tSend graph to clipboard";
const char* const CShortcutsDlg::kHelpKeys = "Help:\n\nF1, Alt + H\tHelp topics\nAlt + ?\tAbout Tallyplot";

namespace {

// A static whose lines hold a key and, after a tab, what it does: the descriptions of a
// static stand in one column, just right of its widest key. The text stays as given.
class CKeyListLabel : public QLabel {
public:
    CKeyListLabel(const char* text, QWidget* parent) : QLabel(QString::fromUtf8(text), parent)
    {
        // Plain text, so the '<' in the digit keys is never taken as markup.
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // A line with a tab is as wide as the description column plus its description; a line without
    // one is measured whole. The height is one line spacing per line, including blank ones.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        const QStringList lines = text().split(u'\n');
        const int column = DescriptionColumn();
        int width = 0;
        for (const QString& line : lines) {
            const qsizetype tab = line.indexOf(u'\t');
            width = std::max(width, tab < 0 ? metrics.horizontalAdvance(line)
                                            : column + metrics.horizontalAdvance(line.mid(tab + 1)));
        }
        const QMargins margins = contentsMargins();
        return {width + margins.left() + margins.right(),
                int(lines.size()) * metrics.lineSpacing() + margins.top() + margins.bottom()};
    }
    // Equal to the hint, so the grid never squeezes a list below the width its columns need.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Draws each line itself, with no wrapping or eliding. Key and description share a baseline
    // that moves down one line spacing per line.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics = fontMetrics();
        const QRect area = contentsRect();
        const int column = DescriptionColumn();
        // drawText takes a baseline, so the first line starts one ascent below the top.
        int y = area.top() + metrics.ascent();
        for (const QString& line : text().split(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            painter.drawText(area.left(), y, tab < 0 ? line : line.left(tab));
            if (tab >= 0)
                painter.drawText(area.left() + column, y, line.mid(tab + 1));
            y += metrics.lineSpacing();
        }
    }

private:
    // The widest text before a tab, plus the width of two spaces. Lines without a tab, such as the
    // headings, leave the column alone.
    int DescriptionColumn() const
    {
        const QFontMetrics metrics = fontMetrics();
        int widest = 0;
        for (const QString& line : text().split(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            if (tab >= 0)
                widest = std::max(widest, metrics.horizontalAdvance(line.left(tab)));
        }
        return widest + metrics.horizontalAdvance(QStringLiteral("  "));
    }
};

// Creates a key list named for lookup by its object name.
QLabel* Static(const char* text, const char* name, QWidget* parent)
{
    auto* pLabel = new CKeyListLabel(text, parent);
    pLabel->setObjectName(QString::fromLatin1(name));
    return pLabel;
}

}   // namespace

CShortcutsDlg::CShortcutsDlg(QWidget* pParent) : CDialog(151, kNoHelpTopic, pParent)
{
    setWindowTitle(QStringLiteral("Tallyplot Keyboard Shortcuts"));

    QLabel* pIntro = AddLabel(kIntroText);
    pIntro->setObjectName(QStringLiteral("intro"));
    pIntro->setWordWrap(true);
    QLabel* pTypes = Static(kGraphTypeKeys, "graphTypeKeys", this);
    QLabel* pDigits = Static(kDigitKeys, "digitKeys", this);
    QLabel* pClipboard = Static(kClipboardKeys, "clipboardKeys", this);
    QLabel* pHelp = Static(kHelpKeys, "helpKeys", this);
    // The intro wraps at a fixed width, while the first two lists only get minimum widths and may
    // grow with their text.
    pIntro->setFixedWidth(DluX(206));
    pTypes->setMinimumWidth(DluX(85));
    pDigits->setMinimumWidth(DluX(124));

    // The template's two columns, and below them the desktop's own keys.
    auto* pGrid = new QGridLayout;
    pGrid->setHorizontalSpacing(DluX(9));
    pGrid->setVerticalSpacing(DluY(6));
    pGrid->addWidget(pTypes, 0, 0);
    pGrid->addWidget(pDigits, 0, 1);
    pGrid->addWidget(pClipboard, 1, 0);
    pGrid->addWidget(pHelp, 1, 1);
    auto* pBody = new QVBoxLayout;
    pBody->addWidget(pIntro);
    pBody->addLayout(pGrid);
    SetBody(pBody);
}

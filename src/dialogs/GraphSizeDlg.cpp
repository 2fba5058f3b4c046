/*
 * Lets the user set the graph image's width and height by slider or by typed field, within limits
 * taken from the screen. The sliders hold the size: OnSliderUpdate copies both positions into
 * m_nWidth, m_nHeight and the fields. A typed value is clamped into its slider when its field
 * loses the focus, which the event filter reports. The maximum button moves both sliders to their
 * ends. SetSize must come before DoModal; OnInitDialog computes the limits and places the sliders,
 * and done takes the final positions while m_bClosing stops late focus-outs.
 */
#include "dialogs/GraphSizeDlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Help.h"
#include "platform/Platform.h"

namespace {

// Single steps of the sliders: an arrow key moves the width by 10 pixels and the height by 5.
constexpr int kWidthStep = 10;
constexpr int kHeightStep = 5;

// A centred label for one slider limit, named as the template names it. Its "100" stands until
// OnInitDialog writes the computed limit.
QLabel* LimitLabel(const char* name, QWidget* parent)
{
    auto* pLabel = new QLabel(QStringLiteral("100"), parent);
    pLabel->setObjectName(QString::fromLatin1(name));
    pLabel->setAlignment(Qt::AlignCenter);
    return pLabel;
}

// A whole number as typed; text that is no number reads as 0.
long long ReadWholeNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 640 " reads 640, while "64a" or a number beyond long long
    // reads 0, which the slider's range then raises to its minimum.
    const long long value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

}   // namespace

CGraphSizeDlg::CGraphSizeDlg(QWidget* pParent) : CDialog(132, kHelpSize, pParent)
{
    setWindowTitle(QStringLiteral("Define Graph Size"));

    m_pWidthSlider = new QSlider(Qt::Horizontal, this);
    m_pWidthSlider->setObjectName(QStringLiteral("ctl1001"));
    QLabel* pWidthLabel = AddLabel("Graph &width", m_pWidthSlider);
    pWidthLabel->setAlignment(Qt::AlignCenter);
    m_pHeightSlider = new QSlider(Qt::Horizontal, this);
    m_pHeightSlider->setObjectName(QStringLiteral("ctl1002"));
    QLabel* pHeightLabel = AddLabel("Graph &height", m_pHeightSlider);
    pHeightLabel->setAlignment(Qt::AlignCenter);
    m_pMaximum = new QPushButton(QStringLiteral("Set to &maximum size"), this);
    m_pMaximum->setObjectName(QStringLiteral("ctl1019"));
    // Without auto-default, Enter still accepts through OK while this button has the focus.
    m_pMaximum->setAutoDefault(false);
    m_pWidthEdit = AddEdit(1005, 22);
    m_pHeightEdit = AddEdit(1006, 22);
    m_pMinWidth = LimitLabel("ctl1010", this);
    m_pMaxWidth = LimitLabel("ctl1007", this);
    m_pMinHeight = LimitLabel("ctl1009", this);
    m_pMaxHeight = LimitLabel("ctl1008", this);
    QLabel* pWidthUnit = AddLabel("&pixels", m_pWidthEdit);
    QLabel* pHeightUnit = AddLabel("pi&xels", m_pHeightEdit);
    for (QSlider* pSlider : {m_pWidthSlider, m_pHeightSlider}) {
        pSlider->setTickPosition(QSlider::NoTicks);
        pSlider->setMinimumWidth(DluX(100));
    }
    m_pWidthSlider->setSingleStep(kWidthStep);
    m_pHeightSlider->setSingleStep(kHeightStep);
    // Wide enough for four digits whatever the font.
    const int editWidth =
        std::max(DluX(22), m_pWidthEdit->fontMetrics().horizontalAdvance(QStringLiteral("88888")) + 10);
    for (QLineEdit* pEdit : {m_pWidthEdit, m_pHeightEdit}) {
        pEdit->setFixedWidth(editWidth);
        // Routes the fields' focus-out events to eventFilter.
        pEdit->installEventFilter(this);
    }
    for (QLabel* pLimit : {m_pMinWidth, m_pMaxWidth, m_pMinHeight, m_pMaxHeight})
        pLimit->setMinimumWidth(DluX(25));

    // As the template: each slider with its limits below it, its field and unit to the right.
    auto* pWidthLimits = new QHBoxLayout;
    pWidthLimits->addWidget(m_pMinWidth);
    pWidthLimits->addStretch(1);
    pWidthLimits->addWidget(m_pMaxWidth);
    auto* pHeightLimits = new QHBoxLayout;
    pHeightLimits->addWidget(m_pMinHeight);
    pHeightLimits->addStretch(1);
    pHeightLimits->addWidget(m_pMaxHeight);
    auto* pGrid = new QGridLayout;
    pGrid->addWidget(pWidthLabel, 0, 0);
    pGrid->addWidget(m_pWidthSlider, 1, 0);
    pGrid->addWidget(m_pWidthEdit, 1, 1);
    pGrid->addWidget(pWidthUnit, 1, 2);
    pGrid->addLayout(pWidthLimits, 2, 0);
    // Rows 3 and 7 hold no widget and serve only as gaps.
    pGrid->setRowMinimumHeight(3, DluY(4));
    pGrid->addWidget(pHeightLabel, 4, 0);
    pGrid->addWidget(m_pHeightSlider, 5, 0);
    pGrid->addWidget(m_pHeightEdit, 5, 1);
    pGrid->addWidget(pHeightUnit, 5, 2);
    pGrid->addLayout(pHeightLimits, 6, 0);
    pGrid->setRowMinimumHeight(7, DluY(4));
    pGrid->addWidget(m_pMaximum, 8, 0, Qt::AlignHCenter);
    // Only column 0 stretches, so the sliders take any extra width while the fields and units keep
    // theirs.
    pGrid->setColumnStretch(0, 1);
    SetBody(pGrid);
    SetTabOrder({m_pWidthSlider, m_pHeightSlider, m_pMaximum, m_pWidthEdit, m_pHeightEdit});

    // Every slider move, including setValue from code, runs OnSliderUpdate, which reads both
    // sliders.
    connect(m_pWidthSlider, &QSlider::valueChanged, this, &CGraphSizeDlg::OnSliderUpdate);
    connect(m_pHeightSlider, &QSlider::valueChanged, this, &CGraphSizeDlg::OnSliderUpdate);
    connect(m_pMaximum, &QPushButton::clicked, this, &CGraphSizeDlg::OnSetMaximumSize);
}

void CGraphSizeDlg::SetSize(int width, int height)
{
    // Only stored here; OnInitDialog clamps the values into the screen's limits when it places the
    // sliders.
    m_nWidth = width;
    m_nHeight = height;
}

void CGraphSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Focus-outs of the fields count from here until done sets the flag.
    m_bClosing = false;
    // The largest image the screen can show: its usable width, and the height of its work
    // area (counted with both edges) less one window caption.
    const ScreenMetrics screen = ThePlatform().GetScreenMetrics();
    m_nMinWidth = kSmallestSize;
    // The maximum is never below the minimum, so even a very small screen gives a range of 100 to
    // 100.
    m_nMaxWidth = std::max(m_nMinWidth, screen.workWidth);
    m_nMinHeight = kSmallestSize;
    // The work height counts both edges and loses one caption. For example, a work area 1040 high
    // with a caption of 23 gives 1040 + 1 - 23 = 1018; SetSize(50, 5000) then shows 100 by 1018.
    m_nMaxHeight = std::max(m_nMinHeight, screen.workHeight + 1 - screen.captionHeight);

    // The handed-in size is read before any slider changes, since a slider update would overwrite
    // m_nWidth and m_nHeight.
    const int width = m_nWidth, height = m_nHeight;
    // Blocks valueChanged while the ranges and positions are set, so no update runs with only one
    // slider placed. The blockers release at the end of the function.
    QSignalBlocker blockWidth(m_pWidthSlider), blockHeight(m_pHeightSlider);
    m_pWidthSlider->setRange(m_nMinWidth, m_nMaxWidth);
    m_pWidthSlider->setValue(std::clamp(width, m_nMinWidth, m_nMaxWidth));
    m_pHeightSlider->setRange(m_nMinHeight, m_nMaxHeight);
    m_pHeightSlider->setValue(std::clamp(height, m_nMinHeight, m_nMaxHeight));
    m_pMinWidth->setText(QString::number(m_nMinWidth));
    m_pMaxWidth->setText(QString::number(m_nMaxWidth));
    m_pMinHeight->setText(QString::number(m_nMinHeight));
    m_pMaxHeight->setText(QString::number(m_nMaxHeight));
    // Called directly because the signals are blocked: the members and fields take the clamped
    // positions.
    OnSliderUpdate();
}

void CGraphSizeDlg::OnSliderUpdate()
{
    m_nWidth = m_pWidthSlider->value();
    m_pWidthEdit->setText(QString::number(m_nWidth));
    m_nHeight = m_pHeightSlider->value();
    m_pHeightEdit->setText(QString::number(m_nHeight));
}

void CGraphSizeDlg::OnEditLeft(QLineEdit* pEdit, QSlider* pSlider)
{
    const long long typed = ReadWholeNumber(pEdit->text());
    // Clamped in long long before narrowing to int, so a huge typed number becomes the slider's
    // maximum: "5000" with a maximum of 1920 gives 1920.
    pSlider->setValue(int(std::clamp<long long>(typed, pSlider->minimum(), pSlider->maximum())));
    // Rewrites the field even when the slider did not move. For example, "abc" typed while the
    // slider is at 100 reads 0, clamps to 100, emits no signal, and the field shows "100" again.
    OnSliderUpdate();
}

void CGraphSizeDlg::OnSetMaximumSize()
{
    // Each setValue updates through the signal when a position changes; the final call rewrites
    // the fields even when both sliders were already at their ends.
    m_pHeightSlider->setValue(m_nMaxHeight);
    m_pWidthSlider->setValue(m_nMaxWidth);
    OnSliderUpdate();
}

void CGraphSizeDlg::done(int result)
{
    // The result is the sliders' positions now; a field losing the focus as the dialog
    // closes changes nothing.
    m_nWidth = m_pWidthSlider->value();
    m_nHeight = m_pHeightSlider->value();
    // Set before the base call, during which the dialog closes and a field may lose the focus.
    m_bClosing = true;
    CDialog::done(result);
}

bool CGraphSizeDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A typed size counts when its field loses the focus; until then the slider holds the size.
    if (event->type() == QEvent::FocusOut && !m_bClosing) {
        if (watched == m_pWidthEdit)
            OnEditLeft(m_pWidthEdit, m_pWidthSlider);
        else if (watched == m_pHeightEdit)
            OnEditLeft(m_pHeightEdit, m_pHeightSlider);
    }
    // The event is always passed on to the base class, so the field still gets its own focus-out
    // handling.
    return CDialog::eventFilter(watched, event);
}

#include "dialogs/PointInfoDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/Canvas.h"
#include "engine/NumberFormat.h"
#include "platform/BitmapImage.h"
#include "platform/Platform.h"

namespace {

constexpr Color kPopupYellow = Color::FromRgb(255, 255, 0);
constexpr int kMarkSize = 8;
// Room left of the texts for the corner marks, and around the button.
constexpr int kTextIndent = 12;
constexpr int kMaxNumberChars = 20;

// A black right triangle filling the corner of an 8 x 8 yellow cell that the mark stands in.
QPixmap CornerMarkPixmap(bool top, bool left)
{
    Canvas canvas(kMarkSize, kMarkSize);
    canvas.FillSolidRect({0, 0, kMarkSize, kMarkSize}, kPopupYellow);
    for (int i = 0; i < kMarkSize - 1; ++i) {
        const int length = kMarkSize - 1 - i;
        const int y = top ? i : kMarkSize - 1 - i;
        const Rect row = left ? Rect{0, y, length, y + 1} : Rect{kMarkSize - length, y, kMarkSize, y + 1};
        canvas.FillSolidRect(row, kBlack);
    }
    return QPixmap::fromImage(BitmapToQImage(canvas.GetBitmap()));
}

struct MarkSpec {
    CPointInfoDlg::CornerMark id;
    bool top;
    bool left;
};

constexpr MarkSpec kMarks[] = {
    {CPointInfoDlg::kMarkTopRight, true, false},
    {CPointInfoDlg::kMarkBottomRight, false, false},
    {CPointInfoDlg::kMarkTopLeft, true, true},
    {CPointInfoDlg::kMarkBottomLeft, false, true},
};

}   // namespace

CPointInfoDlg::Placement CPointInfoDlg::PlacePopup(QPoint point, QSize size, const QRect& usable, int captionHeight)
{
    QPoint topLeft = point;
    const bool above = topLeft.y() + size.height() > usable.y() + usable.height() - captionHeight;
    if (above)
        topLeft.ry() -= size.height();
    const bool leftOf = topLeft.x() + size.width() > usable.x() + usable.width();
    if (leftOf)
        topLeft.rx() -= size.width();
    // In a view smaller than the popup it keeps its top-left corner in sight.
    topLeft.setX(std::max(topLeft.x(), usable.x()));
    topLeft.setY(std::max(topLeft.y(), usable.y()));
    CornerMark mark = above ? (leftOf ? kMarkBottomRight : kMarkBottomLeft) : (leftOf ? kMarkTopRight : kMarkTopLeft);
    return {topLeft, mark};
}

CPointInfoDlg::CPointInfoDlg(QWidget* pView) : QDialog(pView)
{
    setObjectName(QStringLiteral("dlg152"));
    // A child of the view, not a window of its own: it moves with the view and needs no
    // global positions, which a Wayland client never learns.
    setWindowFlags(Qt::Widget);
    setModal(false);
    // The view keeps the keyboard: the graph-type keys still work while the popup is up.
    setFocusPolicy(Qt::NoFocus);
    hide();
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    setPalette(yellow);
    setAutoFillBackground(true);

    m_pX = new QLabel(this);
    m_pX->setObjectName(QStringLiteral("ctl1067"));
    m_pY = new QLabel(this);
    m_pY->setObjectName(QStringLiteral("ctl1068"));
    // Wide enough for the longest number, so the popup keeps the size it was placed by.
    const int textWidth = fontMetrics().horizontalAdvance(QStringLiteral("x: ") + QString(kMaxNumberChars, u'8'));
    for (QLabel* pLabel : {m_pX, m_pY}) {
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setFixedWidth(textWidth);
    }
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QStringLiteral("ctl1"));
    m_pOk->setAutoDefault(false);
    m_pOk->setFixedWidth(m_pOk->fontMetrics().horizontalAdvance(QStringLiteral("OK")) + 14);
    connect(m_pOk, &QPushButton::clicked, this, &CPointInfoDlg::accept);

    auto* pTexts = new QVBoxLayout;
    pTexts->setSpacing(0);
    pTexts->addWidget(m_pX);
    pTexts->addWidget(m_pY);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(kTextIndent, 2, kMarkSize, 2);
    pLayout->setSpacing(4);
    pLayout->addLayout(pTexts);
    pLayout->addWidget(m_pOk);

    for (size_t i = 0; i < m_marks.size(); ++i) {
        auto* pMark = new QLabel(this);
        pMark->setObjectName(QStringLiteral("ctl%1").arg(kMarks[i].id));
        pMark->setPixmap(CornerMarkPixmap(kMarks[i].top, kMarks[i].left));
        pMark->setFixedSize(kMarkSize, kMarkSize);
        pMark->hide();
        m_marks[i] = pMark;
    }
}

int CPointInfoDlg::ShownMark() const
{
    for (size_t i = 0; i < m_marks.size(); ++i)
        if (!m_marks[i]->isHidden())
            return kMarks[i].id;
    return 0;
}

void CPointInfoDlg::EnsurePopup()
{
    if (!m_bCreated) {
        m_bCreated = true;
        adjustSize();
        m_nPopupWidth = width();
        m_nPopupHeight = height();
        m_nCaptionHeight = ThePlatform().GetScreenMetrics().captionHeight;
    }
    PositionPopup(m_ptLast.x(), m_ptLast.y());
}

void CPointInfoDlg::PositionPopup(int x, int y)
{
    if (x < 0 || y < 0)
        return;
    m_ptLast = QPoint(x, y);
    if (!m_bCreated)
        return;
    const QPoint point = m_toView ? m_toView(m_ptLast) : m_ptLast;
    // The popup shows only inside the view, so the view is the area it must fit in.
    const QRect usable = parentWidget() != nullptr ? parentWidget()->rect() : QRect(point, QSize(1, 1));
    const Placement place = PlacePopup(point, QSize(m_nPopupWidth, m_nPopupHeight), usable, m_nCaptionHeight);

    move(place.topLeft);
    show();
    raise();
    for (size_t i = 0; i < m_marks.size(); ++i)
        m_marks[i]->setVisible(kMarks[i].id == place.mark);
}

void CPointInfoDlg::ShowValues(double x, double y, const std::string& series)
{
    if (!m_bCreated)
        return;
    const QString number = QString::fromStdString(FormatNumber(y));
    m_strX = QStringLiteral("x: ") + QString::fromStdString(FormatNumber(x));
    m_strY = QStringLiteral("y: ") + number;
    if (!series.empty()) {
        // The series' name stands for "y", cut to the room the number leaves; with no room for
        // a letter and "…" the line stays "y: ".
        const QFontMetrics metrics = m_pY->fontMetrics();
        const int room = m_pY->width() - metrics.horizontalAdvance(QStringLiteral(": ") + number);
        const QString name = metrics.elidedText(QString::fromStdString(series), Qt::ElideRight, room);
        if (m_pY->width() <= 0 || (name != QStringLiteral("\u2026") && !name.isEmpty()))
            m_strY = (m_pY->width() > 0 ? name : QString::fromStdString(series)) + QStringLiteral(": ") + number;
    }
    m_pX->setText(m_strX);
    m_pY->setText(m_strY);
}

void CPointInfoDlg::ClosePopup()
{
    if (!m_bCreated)
        return;
    hide();
    m_bCreated = false;
}

void CPointInfoDlg::accept()
{
    QDialog::accept();
    ClosePopup();
}

void CPointInfoDlg::reject()
{
    QDialog::reject();
    ClosePopup();
}

void CPointInfoDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceMarks();
}

void CPointInfoDlg::PlaceMarks()
{
    for (size_t i = 0; i < m_marks.size(); ++i) {
        const int x = kMarks[i].left ? 0 : width() - kMarkSize;
        const int y = kMarks[i].top ? 0 : height() - kMarkSize;
        m_marks[i]->move(x, y);
        m_marks[i]->raise();
    }
}

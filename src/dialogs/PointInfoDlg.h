#pragma once
// The point information popup: a small yellow panel beside a clicked point of the XY
// scatter graph with the data coordinates of that point. It is a child of the view, placed
// in the view's coordinates (Wayland tells no client where its windows are); it lives as
// long as the view, shows from the first click until OK, Escape or a switch to another
// graph type, and follows every further click.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

class CPointInfoDlg : public QDialog {
    Q_OBJECT
public:
    // The corner marks, by control number; the shown one touches the clicked point.
    enum CornerMark : int {
        kMarkTopRight = 1069,
        kMarkBottomRight = 1070,
        kMarkTopLeft = 1071,
        kMarkBottomLeft = 1072,
    };
    struct Placement {
        QPoint topLeft;
        CornerMark mark;
    };
    // Where a popup of size goes for a point of the area it is shown in: below and right of
    // the point; above it when it would end within one caption height of the bottom of
    // usable; left of it when it would pass the right edge.
    static Placement PlacePopup(QPoint point, QSize size, const QRect& usable, int captionHeight);

    explicit CPointInfoDlg(QWidget* pView);

    // Maps a point of the view's canvas to the view's own coordinates; unchanged unless set.
    void SetPointMapper(std::function<QPoint(QPoint)> toView) { m_toView = std::move(toView); }

    bool IsCreated() const { return m_bCreated; }
    QPoint LastPoint() const { return m_ptLast; }
    // The mark now shown, or 0 while none is.
    int ShownMark() const;

    // Makes the window when there is none, and shows it at the last point, if there is one.
    void EnsurePopup();
    // Records (x, y) of the view and, when the window exists, moves it there and shows it.
    // Negative points are ignored.
    void PositionPopup(int x, int y);
    // With a series name (of the point clicked) the y line reads "North: 120" for "y: 120".
    void ShowValues(double x, double y, const std::string& series = {});
    void ClosePopup();

    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceMarks();

    std::function<QPoint(QPoint)> m_toView;
    bool m_bCreated = false;
    QPoint m_ptLast{-1, -1};
    int m_nPopupWidth = 0;
    int m_nPopupHeight = 0;
    int m_nCaptionHeight = 0;
    QLabel* m_pX = nullptr;             // 1067
    QLabel* m_pY = nullptr;             // 1068
    QPushButton* m_pOk = nullptr;       // 1
    std::array<QLabel*, 4> m_marks{};   // 1069 to 1072
    QString m_strX;
    QString m_strY;
};

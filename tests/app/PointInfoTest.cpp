// The point popup: its placement beside the clicked point, the values it shows, and what
// closes it.
#include <QLabel>
#include <QPushButton>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "dialogs/PointInfoDlg.h"
#include "engine/NumberFormat.h"
#include "graphs/PlotEngine.h"
#include "graphs/ScatterGraph.h"
#include "graphs/ScatterPainter.h"

namespace {

constexpr const char* kScatterData = "1\t10\r\n2\t30\r\n3\t20\r\n4\t40";

}   // namespace

TEST(PointInfoPlacement, TheCornerThatTouchesThePointCarriesTheMark)
{
    const QRect screen(0, 0, 800, 600);
    const QSize popup(150, 30);
    const struct {
        QRect usable;
        QPoint point;
        QPoint topLeft;
        int mark;
        const char* what;
    } kCases[] = {
        {screen, {100, 100}, {100, 100}, CPointInfoDlg::kMarkTopLeft, "room everywhere: below and right"},
        {screen, {700, 100}, {550, 100}, CPointInfoDlg::kMarkTopRight, "near the right edge: left of the point"},
        {screen, {100, 580}, {100, 550}, CPointInfoDlg::kMarkBottomLeft, "near the bottom: above the point"},
        {screen, {700, 580}, {550, 550}, CPointInfoDlg::kMarkBottomRight, "near the bottom right corner: above, left"},
        {screen, {650, 570}, {650, 570}, CPointInfoDlg::kMarkTopLeft, "exactly fits: still below and right"},
        {QRect(1920, 40, 1280, 984),
         {3100, 1000},
         {2950, 970},
         CPointInfoDlg::kMarkBottomRight,
         "a second screen below a top panel"},
    };
    for (const auto& c : kCases) {
        const CPointInfoDlg::Placement place = CPointInfoDlg::PlacePopup(c.point, popup, c.usable);
        EXPECT_EQ(place.topLeft, c.topLeft) << c.what;
        EXPECT_EQ(place.mark, c.mark) << c.what;
    }
}

TEST_F(AppTest, ClickOnTheScatterGraphShowsThePointsValuesUntilOkOrAnotherType)
{
    Start();
    Key(Qt::Key_S, Qt::AltModifier);
    PasteText(kScatterData);
    Paint();
    CPointInfoDlg& popup = View().PointInfo();
    EXPECT_FALSE(popup.IsCreated());

    const Rect image = View().GetGraphRect();
    const QPoint click(image.left + image.Width() / 2, image.top + image.Height() / 2);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, click);
    ASSERT_TRUE(popup.IsCreated());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.LastPoint(), click);
    EXPECT_NE(popup.ShownMark(), 0);

    double x = 0, y = 0;
    const auto* pScatter = static_cast<const CScatterGraph*>(View().GetPlotEngine().Lookup(5));
    ASSERT_TRUE(pScatter->PixelToData({click.x(), click.y()}, x, y));
    EXPECT_EQ(Ctl<QLabel>(popup, 1067).text().toStdString(), "x: " + FormatNumber(x));
    EXPECT_EQ(Ctl<QLabel>(popup, 1068).text().toStdString(), "y: " + FormatNumber(y));
    EXPECT_GT(x, 1.0);
    EXPECT_LT(x, 4.0);

    // A click outside the plot shows values beyond the axes, as they are.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(pScatter->PixelToData({2, 2}, x, y));
    EXPECT_EQ(Ctl<QLabel>(popup, 1067).text().toStdString(), "x: " + FormatNumber(x));
    EXPECT_EQ(popup.LastPoint(), QPoint(2, 2));

    // OK closes it; the next click opens it again at the new point.
    Ctl<QPushButton>(popup, 1).click();
    EXPECT_FALSE(popup.IsCreated());
    EXPECT_FALSE(popup.isVisible());
    QTest::mouseClick(&View(), Qt::LeftButton, {}, click);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.LastPoint(), click);

    // Another graph type closes it, and its clicks show nothing.
    Key(Qt::Key_C, Qt::AltModifier);

    EXPECT_FALSE(popup.IsCreated());
    Paint();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, click);
    EXPECT_FALSE(popup.IsCreated());
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(AppTest, EscapeClosesThePointPopup)
{
    Start();
    Key(Qt::Key_S, Qt::AltModifier);
    PasteText(kScatterData);
    Paint();
    CPointInfoDlg& popup = View().PointInfo();
    const QPoint click(View().width() / 2, View().height() / 2);

    // Over the view, which keeps the keyboard.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, click);
    ASSERT_TRUE(popup.isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(popup.IsCreated());

    // In the popup itself, once the user has clicked into it.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, click);
    ASSERT_TRUE(popup.isVisible());
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.IsCreated());
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(AppTest, ThePointPopupStaysBesideItsPointWhenTheWindowMoves)
{
    Start();
    Key(Qt::Key_S, Qt::AltModifier);
    PasteText(kScatterData);
    Paint();
    CPointInfoDlg& popup = View().PointInfo();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(View().width() / 2, View().height() / 2));
    ASSERT_TRUE(popup.isVisible());
    const QPoint before = popup.pos();
    frame->move(frame->pos() + QPoint(40, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(popup.pos(), before + QPoint(40, 30));
}

TEST_F(AppTest, NoPopupWithoutData)
{
    Start();
    Key(Qt::Key_S, Qt::AltModifier);
    Paint();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(View().PointInfo().IsCreated());
    // The point is not even recorded: the click never reached the popup.
    EXPECT_EQ(View().PointInfo().LastPoint(), QPoint(-1, -1));
}

// The popup maps the click through the graph drawn from the cells inside the headings: a table
// with a heading row gives the same values as its numbers alone.
TEST_F(AppTest, ThePointPopupReadsTheGraphOfTheCellsInsideTheHeadings)
{
    Start();
    Key(Qt::Key_S, Qt::AltModifier);
    const auto valuesAtCentre = [this](const char* cells) {
        SetClipboardText(cells);
        View().OnPaste();
        Paint();
        const Rect image = View().GetGraphRect();
        const QPoint click(image.left + image.Width() / 2, image.top + image.Height() / 2);
        QTest::mouseClick(&View(), Qt::LeftButton, {}, click);
        return std::pair{Ctl<QLabel>(View().PointInfo(), 1067).text(), Ctl<QLabel>(View().PointInfo(), 1068).text()};
    };
    const auto plain = valuesAtCentre(kScatterData);
    EXPECT_EQ(valuesAtCentre("Day\tSales\r\n1\t10\r\n2\t30\r\n3\t20\r\n4\t40"), plain);
}

// With named series, a click on a point names its series in place of "y"; a click away from
// every point, or on a table without names, shows "y:".
TEST_F(AppTest, ThePointPopupNamesTheSeriesOfTheClickedPoint)
{
    Start();
    Key(Qt::Key_S, Qt::AltModifier);
    SetClipboardText("X\tNorth\tSouth\r\n1\t10\t50\r\n2\t30\t5\r\n3\t20\t45");
    View().OnPaste();
    Paint();
    const auto& painter = static_cast<const CScatterPainter&>(View().GetPlotEngine().Lookup(kGraphScatter)->Painter());
    const auto click = [this](int x, int y) {
        QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(x, y));
        return Ctl<QLabel>(View().PointInfo(), 1068).text().toStdString();
    };
    EXPECT_EQ(click(painter.MapX(2), painter.MapY(5)).substr(0, 7), "South: ");
    EXPECT_EQ(click(painter.MapX(2) + 3, painter.MapY(30) - 2).substr(0, 7), "North: ");
    EXPECT_EQ(click(painter.MapX(1), painter.MapY(30)).substr(0, 3), "y: ");   // no point near

    SetClipboardText(kScatterData);
    View().OnPaste();
    Paint();
    EXPECT_EQ(click(painter.MapX(1), painter.MapY(1)).substr(0, 3), "y: ");
}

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
    const QRect view(0, 0, 800, 600);
    const QSize popup(150, 30);
    constexpr int kCaption = 20;
    const struct {
        QRect usable;
        QPoint point;
        QPoint topLeft;
        int mark;
        const char* what;
    } kCases[] = {
        {view, {100, 100}, {100, 100}, CPointInfoDlg::kMarkTopLeft, "room everywhere: below and right"},
        {view, {700, 100}, {550, 100}, CPointInfoDlg::kMarkTopRight, "near the right edge: left of the point"},
        {view, {100, 580}, {100, 550}, CPointInfoDlg::kMarkBottomLeft, "near the bottom: above the point"},
        {view, {700, 580}, {550, 550}, CPointInfoDlg::kMarkBottomRight, "near the bottom right corner: above, left"},
        {view, {650, 550}, {650, 550}, CPointInfoDlg::kMarkTopLeft, "ends one caption above the bottom: below"},
        {view, {100, 551}, {100, 521}, CPointInfoDlg::kMarkBottomLeft, "ends within a caption of the bottom: above"},
        {view, {100, 570}, {100, 540}, CPointInfoDlg::kMarkBottomLeft, "ends exactly at the bottom: above"},
        {view, {650, 100}, {650, 100}, CPointInfoDlg::kMarkTopLeft, "exactly fits the width: right of the point"},
        {QRect(0, 0, 100, 40), {20, 20}, {0, 0}, CPointInfoDlg::kMarkBottomRight, "a view smaller than the popup"},
    };
    for (const auto& c : kCases) {
        const CPointInfoDlg::Placement place = CPointInfoDlg::PlacePopup(c.point, popup, c.usable, kCaption);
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

// The popup is a child of the view placed in the view's coordinates, so it lands at the
// click wherever the window is, with no global positions (which Wayland never gives).
TEST_F(AppTest, ThePointPopupIsAChildOfTheViewAtTheClick)
{
    Start();
    Key(Qt::Key_S, Qt::AltModifier);
    PasteText(kScatterData);
    Paint();
    CPointInfoDlg& popup = View().PointInfo();
    EXPECT_FALSE(popup.isWindow());
    EXPECT_EQ(popup.parentWidget(), &View());

    const QPoint click(View().width() / 3, View().height() / 3);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, click);
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.pos(), click);
    EXPECT_EQ(popup.ShownMark(), CPointInfoDlg::kMarkTopLeft);

    // Near the view's bottom right corner: above and left of the point, still inside the view.
    const QPoint corner(View().width() - 5, View().height() - 5);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(popup.geometry().bottomRight() + QPoint(1, 1), corner);
    EXPECT_EQ(popup.ShownMark(), CPointInfoDlg::kMarkBottomRight);
    EXPECT_TRUE(View().rect().contains(popup.geometry()));

    // Moving the window moves the popup with it, nothing more.
    const QPoint before = popup.pos();
    frame->move(frame->pos() + QPoint(40, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(popup.pos(), before);
}

// A resize that moves the centred graph by whole pattern tiles moves the kept image instead
// of drawing again; a click must still be measured against the graph where it now shows.
TEST_F(AppTest, AClickAfterTheKeptImageMovedReadsTheGraphWhereItShows)
{
    Start();
    Key(Qt::Key_S, Qt::AltModifier);
    PasteText("-6\t-10\r\n2\t5\r\n6\t10");
    frame->resize(760, 560);
    Paint();
    const auto& painter = static_cast<const CScatterPainter&>(View().GetPlotEngine().Lookup(kGraphScatter)->Painter());
    const double xMin = painter.Layout().xAxis.axisMin, yMin = painter.Layout().yAxis.axisMin;
    // The first tick crossing, at the plot's lower left corner: the axes' minimums exactly.
    const QPoint corner(painter.Layout().rcPlot.left, painter.Layout().rcPlot.bottom);
    const auto click = [this](QPoint at) {
        QTest::mouseClick(&View(), Qt::LeftButton, {}, at);
        return std::pair{Ctl<QLabel>(View().PointInfo(), 1067).text().toStdString(),
                         Ctl<QLabel>(View().PointInfo(), 1068).text().toStdString()};
    };
    const auto expected = std::pair{"x: " + FormatNumber(xMin), "y: " + FormatNumber(yMin)};
    ASSERT_EQ(click(corner), expected);

    const int renders = View().RenderCount();
    const Rect before = View().GetGraphRect();
    frame->resize(frame->width() + 12, frame->height());
    Paint();
    frame->resize(frame->width(), frame->height() + 12);
    Paint();
    const Rect after = View().GetGraphRect();
    ASSERT_EQ(View().RenderCount(), renders) << "the kept image was not moved";
    ASSERT_EQ(after.left - before.left, 6);
    ASSERT_EQ(after.top - before.top, 6);
    EXPECT_EQ(click(corner + QPoint(6, 6)), expected);
}

// Each canvas pixel is a square block of whole device pixels, the multiple nearest the
// device pixel ratio; the canvas is centred in the device pixels.
TEST(CanvasFit, WholeBlocksNearestTheRatioCentredInTheDevicePixels)
{
    const struct {
        int deviceWidth, deviceHeight;
        double ratio;
        CTallyplotView::CanvasFit fit;
        const char* what;
    } kCases[] = {
        {800, 600, 1.0, {1, 800, 600, 0, 0}, "one to one"},
        {1000, 750, 1.25, {1, 1000, 750, 0, 0}, "1.25 keeps one device pixel a pixel"},
        {1199, 899, 1.49, {1, 1199, 899, 0, 0}, "just below 1.5"},
        {1201, 901, 1.5, {2, 600, 450, 0, 0}, "1.5 takes blocks of two; the odd pixel left over"},
        {1402, 1051, 1.75, {2, 701, 525, 0, 0}, "1.75"},
        {1600, 1200, 2.0, {2, 800, 600, 0, 0}, "2"},
        {2000, 1500, 2.5, {3, 666, 500, 1, 0}, "2.5 takes blocks of three, centred"},
        {3, 2, 3.0, {3, 1, 1, 0, 0}, "never less than one pixel"},
    };
    for (const auto& c : kCases) {
        const CTallyplotView::CanvasFit fit = CTallyplotView::FitCanvas(c.deviceWidth, c.deviceHeight, c.ratio);
        EXPECT_EQ(fit.multiple, c.fit.multiple) << c.what;
        EXPECT_EQ(fit.width, c.fit.width) << c.what;
        EXPECT_EQ(fit.height, c.fit.height) << c.what;
        EXPECT_EQ(fit.offsetX, c.fit.offsetX) << c.what;
        EXPECT_EQ(fit.offsetY, c.fit.offsetY) << c.what;
    }
}

// A click anywhere in a canvas pixel's block of device pixels is that pixel: positions are
// floored in canvas pixels, never rounded to the next one.
TEST_F(AppTest, ClicksAreFlooredInCanvasPixelsAtEveryRatio)
{
    Start();
    frame->resize(400, 300);
    QCoreApplication::processEvents();
    const struct {
        double ratio;
        QPointF pos;   // logical
        Point pixel;
        const char* what;
    } kCases[] = {
        {2.0, {10.0, 20.0}, {10, 20}, "2: the left upper device pixel"},
        {2.0, {10.5, 20.5}, {10, 20}, "2: the right lower half of the pixel"},
        {2.0, {10.99, 20.99}, {10, 20}, "2: the last of the block"},
        {1.5, {2.0, 2.0}, {1, 1}, "1.5: device pixel 3 is the second half of block 1"},
        {1.5, {4.0 / 3.0, 4.0 / 3.0}, {1, 1}, "1.5: device pixel 2 starts block 1"},
        {1.25, {0.8, 0.8}, {1, 1}, "1.25: device pixel 1"},
        {1.0, {7.5, 3.9}, {7, 3}, "1: within the pixel"},
    };
    for (const auto& c : kCases) {
        const Point pixel = View().CanvasPointAt(c.pos, c.ratio);
        EXPECT_EQ(pixel, c.pixel) << c.what;
        // And back: the block's top-left corner, which maps to the same pixel.
        EXPECT_EQ(View().CanvasPointAt(View().WidgetPointOf(pixel, c.ratio), c.ratio), pixel) << c.what;
    }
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

// The view on a dense screen. These run under a scale factor (ctest runs them with
// QT_SCALE_FACTOR 1.5 and 2) and are skipped at 1: the graph shows as square blocks of whole
// device pixels, and a tap anywhere in a block is that block's image pixel.
#include <QLabel>

#include "AppFixture.h"
#include "dialogs/PointInfoDlg.h"
#include "engine/NumberFormat.h"
#include "graphs/PlotEngine.h"
#include "graphs/ScatterGraph.h"
#include "graphs/ScatterPainter.h"

namespace {

class ScaledViewTest : public AppTest {
protected:
    // Starts on a scatter graph, painted; false at a ratio of 1.
    bool StartScaled()
    {
        Start();
        frame->resize(761, 521);   // odd sizes leave a margin to centre in
        Key(Qt::Key_S, Qt::AltModifier);
        PasteText("-4\t9.5\r\n-1\t1.2\r\n3\t8.8");
        Paint();
        return View().devicePixelRatioF() != 1.0;
    }
    CTallyplotView::CanvasFit Fit()
    {
        const double ratio = View().devicePixelRatioF();
        return CTallyplotView::FitCanvas(int(std::lround(View().width() * ratio)),
                                         int(std::lround(View().height() * ratio)), ratio);
    }
};

TEST_F(ScaledViewTest, EachImagePixelIsOneSquareBlockOfDevicePixels)
{
    if (!StartScaled())
        GTEST_SKIP() << "needs QT_SCALE_FACTOR";
    const CTallyplotView::CanvasFit fit = Fit();
    ASSERT_EQ(fit.multiple, 2);
    const QImage shown = View().grab().toImage();
    const Rect image = View().GetGraphRect();
    int dark = 0;
    for (int y = image.top; y < image.bottom; ++y)
        for (int x = image.left; x < image.right; ++x) {
            const int dx = fit.offsetX + x * fit.multiple, dy = fit.offsetY + y * fit.multiple;
            const QRgb block = shown.pixel(dx, dy);
            dark += qGray(block) < 64;
            for (int j = 0; j < fit.multiple; ++j)
                for (int i = 0; i < fit.multiple; ++i)
                    ASSERT_EQ(shown.pixel(dx + i, dy + j), block) << "image pixel " << x << "," << y;
        }
    EXPECT_GT(dark, 1000) << "the graph was drawn";

    // The copy has the image's own pixels, not the screen's blocks.
    View().OnSendToClipboard();
    Paint();
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    const QByteArray file = pData->data("image/bmp");
    ASSERT_GE(file.size(), 26);
    const auto le32 = [&file](int at) {
        return int(uint8_t(file[at]) | uint8_t(file[at + 1]) << 8 | uint8_t(file[at + 2]) << 16 |
                   uint8_t(file[at + 3]) << 24);
    };
    EXPECT_EQ(le32(18), image.Width());
    EXPECT_EQ(std::abs(le32(22)), image.Height());
}

TEST_F(ScaledViewTest, ATapAnywhereInABlockIsThatImagePixel)
{
    if (!StartScaled())
        GTEST_SKIP() << "needs QT_SCALE_FACTOR";
    const CTallyplotView::CanvasFit fit = Fit();
    const double ratio = View().devicePixelRatioF();
    const auto& painter = static_cast<const CScatterPainter&>(View().GetPlotEngine().Lookup(kGraphScatter)->Painter());
    const ScatterLayout& layout = painter.Layout();
    const std::string expected =
        "x: " + FormatNumber(layout.xAxis.axisMin) + " y: " + FormatNumber(layout.yAxis.axisMin);
    // The plot's lower left corner, the first tick crossing, tapped in the middle of each of
    // its block's device pixels.
    const int left = fit.offsetX + layout.rcPlot.left * fit.multiple;
    const int top = fit.offsetY + layout.rcPlot.bottom * fit.multiple;
    for (int j = 0; j < fit.multiple; ++j)
        for (int i = 0; i < fit.multiple; ++i) {
            const QPointF at((left + i + 0.5) / ratio, (top + j + 0.5) / ratio);
            QMouseEvent press(QEvent::MouseButtonPress, at, View().mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&View(), &press);
            const CPointInfoDlg& popup = View().PointInfo();
            EXPECT_EQ(popup.findChild<QLabel*>("ctl1067")->text().toStdString() + " " +
                          popup.findChild<QLabel*>("ctl1068")->text().toStdString(),
                      expected)
                << "device pixel " << i << "," << j << " of the block";
        }
}

}   // namespace

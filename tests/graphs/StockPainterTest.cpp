/*
 * Checks the stock graph painter at two levels. Pure helpers come first: subtype choice from the
 * option word, day numbers to dates, date labels, layout rectangles and label stride. Then whole
 * renders go through the fixture: Opt() and Mirrors() set options before Render() fills the table
 * and paints, and Painter() exposes the painter's layout, axes and period and price coordinates.
 * The later tests use those coordinates to find the pixels they check. Mirrors() is shared state,
 * so a test that changes scaling restores the defaults afterwards.
 */
#include "graphs/StockPainter.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GraphFonts.h"
#include "engine/Palette.h"
#include "engine/PixelMath.h"
#include "engine/SettingsMirrors.h"
#include "graphs/GraphImage.h"
#include "graphs/StockGraph.h"
#include "resources/StringTable.h"
#include "settings/ProfileStore.h"
#include "settings/StockOptions.h"
#include "support/AsciiPicture.h"
#include "support/GoldenImage.h"
#include "support/GraphFixture.h"

namespace {

// Ink (non-white pixels) inside rc.
int InkIn(const Bitmap& bmp, const Rect& rc)
{
    // The loops clamp rc to the bitmap and treat right and bottom as exclusive, so a rectangle
    // partly off the image counts only its inside pixels, and an empty or inverted one gives 0.
    int n = 0;
    for (int y = std::max(rc.top, 0); y < std::min(rc.bottom, bmp.height); ++y)
        for (int x = std::max(rc.left, 0); x < std::min(rc.right, bmp.width); ++x)
            n += bmp.At(x, y) != kWhite;
    return n;
}

using StockGraphTest = GraphFixture<CStockGraph, CStockPainter, CStockOptions>;

// The cases show the subtype bits as 0x08 (high-low-close), 0x10, 0x20 and 0x40. Lower bits such
// as 0x07 choose nothing, so a word like 0x078 picks 0x08 as its lowest set bit and gets three
// columns.
TEST(StockSubtype, LowestSetBitAndHighLowCloseWhenNone)
{
    struct Case {
        uint32_t flags;
        StockSubtype expected;
        int columns;
    } cases[] = {
        {0x0F, StockSubtype::HighLowClose, 3},   // the default word
        {0x010, StockSubtype::OpenHighLowClose, 4},
        {0x020, StockSubtype::VolumeHighLowClose, 4},
        {0x047, StockSubtype::VolumeOpenHighLowClose, 5},
        {0x007, StockSubtype::HighLowClose, 3},         // no subtype bit: what the dialog shows
        {0x060, StockSubtype::VolumeHighLowClose, 4},   // several bits: the lowest
        {0x078, StockSubtype::HighLowClose, 3},
    };
    // Each flag word is checked twice: once for the subtype it maps to, and once for the column
    // count that subtype needs (3, 4, 4 or 5).
    for (const Case& c : cases) {
        EXPECT_EQ(StockSubtypeOf(c.flags), c.expected) << std::hex << c.flags;
        EXPECT_EQ(StockColumnCount(StockSubtypeOf(c.flags)), c.columns) << std::hex << c.flags;
    }
}

// The dates cross month ends and year ends, and both century leap-year rules: 2000 keeps 29
// February and 2100 does not. One date lies before day 25569 and one far after it.
TEST(StockDates, DayNumbersToCalendarDates)
{
    struct Case {
        int day;
        int year, month, dayOfMonth;
    } cases[] = {
        {25569, 1970, 1, 1}, {25570, 1970, 1, 2},  {25568, 1969, 12, 31}, {25627, 1970, 2, 28},
        {25628, 1970, 3, 1}, {36526, 2000, 1, 1},  {36585, 2000, 2, 29},   // 2000 is a leap year (divisible by 400)
        {36586, 2000, 3, 1}, {37315, 2002, 2, 28}, {40908, 2011, 12, 31}, {50423, 2038, 1, 18},
        {73051, 2100, 1, 1}, {73110, 2100, 3, 1},   // 2100 is not a leap year: 28 February is followed by 1 March
        {61, 1900, 3, 1},                           // the first day after the spreadsheet's phantom 29 February 1900
    };
    for (const Case& c : cases) {
        const CalendarDate d = CalendarDateFromDayNumber(c.day);
        EXPECT_EQ(d.year, c.year) << c.day;
        EXPECT_EQ(d.month, c.month) << c.day;
        EXPECT_EQ(d.day, c.dayOfMonth) << c.day;
    }
}

// A single row, one cell per column, each formatted on its own by FormatStockDate(table, column,
// row 0).
TEST(StockDates, LabelsShowDayNumbersAsMonthAndDayAndEverythingElseAsTyped)
{
    CDataTable table;
    ASSERT_EQ(
        table.PasteFromText(Cells(
            "25569\t25570\t36585\t50423\t50424\t25568\t12\tJan-99\t1/15/99\t36526.5\t\t 36526\t99999999999999999999")),
        kPasteOk);
    // Whole numbers from 25569 to 50423 become month/day with no year. One day outside either end
    // (50424, 25568), a small number, text, a fraction, a blank, a leading space and a huge number
    // all come back exactly as typed.
    const char* expected[] = {"1/1",
                              "1/2",
                              "2/29",
                              "1/18",
                              "50424",
                              "25568",
                              "12",
                              "Jan-99",
                              "1/15/99",
                              "36526.5",
                              "",
                              " 36526",
                              "99999999999999999999"};
    for (int c = 0; c < table.GetColumnCount(); ++c)
        EXPECT_EQ(FormatStockDate(table, c, 0), expected[c]) << "column " << c;
}

// The layout is computed from the image rectangle, the width and four switches: titles, X label, Y
// label and volume plot.
TEST(StockLayoutTest, TwoPlotsShareTheWidthAndTheLabelRowsLieBetween)
{
    const Rect image = ImageRectInTarget(480, 180, 480, 180);   // (0, 0, 479, 178)
    struct Case {
        bool titled, xLabel, yLabel, volume;
        Rect price, volumePlot, yTitle, priceTitle;
    } cases[] = {
        // Titles on, volume: bottom 175 - 17 - 3 = 155, hv = trunc(0.4 * (155 - 20 - 19)) = 46.
        {true, true, true, true, {85, 20, 454, 69}, {85, 110, 454, 155}, {6, 20, 26, 156}, {26, 20, 46, 70}},
        // No titles, no volume: the price plot runs from T + 3 to B - 40.
        {false, false, false, false, {65, 6, 454, 135}, {}, {6, 6, 26, 136}, {6, 6, 26, 136}},
    };
    // In the second case, dropping the titles moves the price plot's left edge from 85 to 65, and
    // the Y title and price title rectangles coincide at 6..26.
    for (const Case& c : cases) {
        const StockLayout lo = ComputeStockLayout(image, 480, c.titled, c.xLabel, c.yLabel, c.volume);
        // The inset, the title rectangle and the X title rectangle stay the same whatever the four
        // switches are.
        EXPECT_EQ(lo.rcInset, (Rect{5, 3, 454, 175}));
        EXPECT_EQ(lo.rcPrice, c.price);
        EXPECT_EQ(lo.rcVolume, c.volumePlot);
        EXPECT_EQ(lo.rcYTitle, c.yTitle);
        EXPECT_EQ(lo.rcPriceTitle, c.priceTitle);
        EXPECT_EQ(lo.rcTitle, (Rect{6, 2, 484, 19}));
        EXPECT_EQ(lo.rcXTitle, (Rect{6, 158, 484, 175}));
    }
    // A volume title rectangle only exists with a volume plot. It spans the volume plot's rows 110
    // to 156, one row past the plot's bottom of 155, just as the Y title runs one row past its
    // plot.
    const StockLayout volume = ComputeStockLayout(image, 480, true, true, true, true);
    EXPECT_EQ(volume.rcVolumeTitle, (Rect{26, 110, 46, 156}));
}

// The stride is how many periods separate two labels. The cases pin the threshold at 22 pixels:
// 22.0 labels every period and 21.9 every second one, and 11.0 needs three because two spacings
// give exactly 22.
TEST(StockLayoutTest, LabelStride)
{
    EXPECT_EQ(StockLabelStride(7.5), 3);   // 3 x 7.5 = 22.5 > 22: periods 1, 4, 7 ...
    EXPECT_EQ(StockLabelStride(22.0), 1);
    EXPECT_EQ(StockLabelStride(21.9), 2);
    EXPECT_EQ(StockLabelStride(11.0), 3);   // 2 x 11 is not more than 22
    // A 2-pixel spacing still labels only every tenth period.
    EXPECT_EQ(StockLabelStride(2.0), 10);
}

// A table with fewer columns than the subtype needs gets a four-line text message instead of a
// graph. The required count is 3, 4, 4 or 5, and a word with no subtype bit is treated as
// high-low-close.
TEST_F(StockGraphTest, TooFewColumnsWritesTheFourLineMessageAtFixedCanvasRows)
{
    struct Case {
        uint32_t flags;
        const char* cells;
        int required;
        int arrangementId;
    } cases[] = {
        {kStockHighLowClose, "1\t2\n3\t4", 3, 5200},
        {kStockOpenHighLowClose, "1\t2\t3", 4, 5201},
        {kStockVolumeHighLowClose, "1", 4, 5202},
        {kStockVolumeOpenHighLowClose, "1\t2\t3\t4", 5, 5203},
        {0, "", 3, 5200},   // an empty table
    };
    for (const Case& c : cases) {
        // The border flag is set, yet the expected picture has only the grey target, the white
        // image and the text: no frame is drawn around the message.
        Opt().Options = c.flags | kStockBorder;
        // The rows belong to the canvas, not the image: a smaller image in a larger target.
        const Bitmap& bmp = Render(c.cells, 300, 120, 500, 200);
        Canvas expected(500, 200);
        expected.FillSolidRect({0, 0, 500, 200}, kGrey);
        expected.FillSolidRect(graph.GetImageRect(), kWhite);
        std::string count = LoadText(1016);
        count.replace(count.find("%d"), 2, std::to_string(c.required));
        const std::string lines[] = {LoadText(1015), count, LoadText(5205), LoadText(c.arrangementId)};
        // The rows are fixed canvas rows, each 20 pixels tall, with text centred across the full
        // 500-pixel canvas width rather than across the 300-pixel image.
        const int rows[] = {70, 85, 105, 125};
        for (int i = 0; i < 4; ++i)
            expected.DrawText(lines[i], {0, rows[i], 500, rows[i] + 20}, kDtCenter | kDtTop | kDtNoClip);
        EXPECT_TRUE(bmp == expected.GetBitmap()) << c.cells;
        EXPECT_NE(count.find(std::to_string(c.required)), std::string::npos);
    }

    // Here the painter is used directly, outside the fixture. Begin is called again after each
    // paste so that Paint sees the new table. Paint returns 0 when four columns are short of the
    // five needed, and 1 once a fifth arrives.
    CStockPainter painter;
    CStockOptions options(store);
    options.Options = kStockVolumeOpenHighLowClose;
    table.PasteFromText(Cells("1\t2\t3\t4"));
    Canvas dc(480, 180);
    painter.Begin(options, &table, {0, 0, 480, 180}, dc, 480, 180);
    EXPECT_EQ(painter.Paint(options), 0);
    table.PasteFromText(Cells("1\t2\t3\t4\t5"));
    painter.Begin(options, &table, {0, 0, 480, 180}, dc, 480, 180);
    EXPECT_EQ(painter.Paint(options), 1);
}

// In these cases a leading date column is assumed only when the table has more columns than the
// subtype needs. Any further extra columns count as prices, so 1000 becomes the maximum.
TEST_F(StockGraphTest, ExtentsReadTheirColumns)
{
    struct Case {
        uint32_t flags;
        const char* cells;
        double priceMin, priceMax, volumeMin, volumeMax;
        const char* what;
    } cases[] = {
        {kStockHighLowClose, "12\t8\t10\n14\t9\t13", 8, 14, 0, 0, "no date column: every column is a price"},
        {kStockHighLowClose, "36526\t12\t8\t10\n36527\t14\t9\t13", 8, 14, 0, 0, "the date column is left out"},
        {kStockHighLowClose, "36526\t12\t8\t10\t1000", 8, 1000, 0, 0, "extra columns count in the prices"},
        {kStockHighLowClose, "36526\tx\t8\t10", 0, 10, 0, 0, "a text price counts as 0"},
        {kStockVolumeHighLowClose, "500\t12\t8\t10\n700\t14\t9\t13", 8, 14, 500, 700, "volume apart"},
        {kStockVolumeOpenHighLowClose, "1\t600\t10\t12\t8\t11", 8, 12, 0, 600, "one volume, widened to 0"},
        {kStockHighLowClose, "5\t5\t5", 0, 5, 0, 0, "equal prices widened to 0"},
    };
    for (const Case& c : cases) {
        Opt().Options = c.flags;
        Render(c.cells);
        const StockAxis& price = Painter().PriceAxis();
        EXPECT_EQ(price.axis.dataMin, c.priceMin) << c.what;
        EXPECT_EQ(price.axis.dataMax, c.priceMax) << c.what;
        EXPECT_EQ(Painter().VolumeAxis().axis.dataMin, c.volumeMin) << c.what;
        EXPECT_EQ(Painter().VolumeAxis().axis.dataMax, c.volumeMax) << c.what;
    }
}

// Three columns give no date column, so periods are numbered 1, 2, 3. Four columns make the first
// column the dates, formatted as in FormatStockDate, with text kept as typed.
TEST_F(StockGraphTest, PeriodsAreNumberedWithoutADateColumnAndDatedWithOne)
{
    Opt().Options = kStockHighLowClose;
    struct Case {
        const char* cells;
        const char* labels[3];
        bool dates;
    } cases[] = {
        {"12\t8\t10\n14\t9\t13\n15\t11\t12", {"1", "2", "3"}, false},
        {"25569\t12\t8\t10\n25570\t14\t9\t13\nJan-99\t15\t11\t12", {"1/1", "1/2", "Jan-99"}, true},
    };
    for (const Case& c : cases) {
        const Bitmap& bmp = Render(c.cells);
        ASSERT_EQ(Painter().HasDates(), c.dates);
        const Rect& plot = Painter().Layout().rcPrice;
        const double w = plot.Width() / 3.0;
        Canvas expected(480, 180);
        for (int k = 1; k <= 3; ++k) {
            // Label centres sit at the middle of each third of the plot. For example, a 390-pixel
            // plot gives offsets 65, 195 and 325.
            const int xc = plot.left + TruncPixel((k - 0.5) * w);
            // With dates the first label stands in the lower row, the second in the upper.
            const int top = plot.bottom + (!c.dates || k % 2 == 0 ? 2 : 18);
            // Dated labels use the legend font; numbered ones use the canvas's default font and
            // all stand in the upper row at bottom + 2.
            expected.SelectFont(c.dates ? &TheGraphFonts().legend : nullptr);
            expected.DrawText(c.labels[k - 1], {xc - 200, top, xc + 200, top + 16}, kDtCenter | kDtTop | kDtNoClip);
        }
        // Only black pixels below the axis are compared, from bottom + 4 down 36 rows and to the
        // right of the axis column, so the axis line and its ticks stay out of the comparison.
        const Rect rows{plot.left + 1, plot.bottom + 4, plot.right, plot.bottom + 40};
        EXPECT_EQ(AsciiRows(bmp, rows, kBlack), AsciiRows(expected.GetBitmap(), rows, kBlack)) << c.cells;
    }
}

TEST_F(StockGraphTest, FortyPeriodsOnThreeHundredPixelsLabelEveryThirdInTwoRows)
{
    Opt().Options = kStockHighLowClose;
    std::string cells;
    for (int i = 0; i < 40; ++i)
        cells += (i ? "\n" : "") + std::to_string(25569 + i) + "\t12\t8\t10";
    // Forty periods on 300 pixels gives 7.5 pixels each, which makes the stride 3, as the
    // StockLabelStride test shows.
    const Bitmap& bmp = Render(cells, 411);   // with the default Y label the price plot is W - 111 wide
    const Rect& plot = Painter().Layout().rcPrice;
    ASSERT_EQ(plot.Width(), 300);
    int label = 0;
    for (int k = 1; k <= 40; ++k) {
        const int xc = plot.left + TruncPixel((k - 0.5) * 7.5);
        // The upper band (bottom + 5 to + 15) and the lower band (bottom + 21 to + 31) are each
        // five pixels wide around the period centre.
        const int upper = InkIn(bmp, {xc - 2, plot.bottom + 5, xc + 3, plot.bottom + 15});
        const int lower = InkIn(bmp, {xc - 2, plot.bottom + 21, xc + 3, plot.bottom + 31});
        // Ink is measured for every period, but only labelled periods (1, 4, 7, ...) are checked.
        // The first labelled period goes to the lower row, and they alternate from there.
        if ((k - 1) % 3 != 0)
            continue;
        ++label;
        if (label % 2 == 1) {
            EXPECT_GT(lower, 0) << "period " << k;
            EXPECT_EQ(upper, 0) << "period " << k;
        } else {
            EXPECT_GT(upper, 0) << "period " << k;
            EXPECT_EQ(lower, 0) << "period " << k;
        }
    }
    EXPECT_EQ(label, 14);   // periods 1, 4, ... 40
}

TEST_F(StockGraphTest, HighLowLinesWithCloseTicks)
{
    Opt().Options = kStockHighLowClose;   // no gridlines
    const Bitmap& bmp = Render("20\t10\t12\n30\t20\t28");
    const CStockPainter& p = Painter();
    // PriceY grows as the price falls, so the line runs from the row of the high down to the row
    // of the low.
    const int cw = p.PixelsPerCategory();
    for (int i = 0; i < 2; ++i) {
        const double high = i ? 30 : 20, low = i ? 20 : 10, close = i ? 28 : 12;
        // The high-low line is two pixels wide. Its left column is 2 pixels left of the period's
        // centre.
        const int xc = p.PeriodX(i) + cw / 2 - 2;
        for (int y = p.PriceY(high); y <= p.PriceY(low); ++y) {
            ASSERT_EQ(bmp.At(xc, y), kBlack) << i << "," << y;
            ASSERT_EQ(bmp.At(xc + 1, y), kBlack) << i << "," << y;
        }
        // Nothing is drawn one row above the high, one row below the low or one column to the
        // left: the line ends exactly at its prices.
        EXPECT_EQ(bmp.At(xc, p.PriceY(high) - 1), kWhite);
        EXPECT_EQ(bmp.At(xc, p.PriceY(low) + 1), kWhite);
        EXPECT_EQ(bmp.At(xc - 1, p.PriceY(high)), kWhite);
        const int yc = p.PriceY(close);
        EXPECT_EQ(bmp.At(xc + 4, yc), kBlack);   // the tick runs 5 pixels from the line's left column
        EXPECT_EQ(bmp.At(xc + 5, yc), kWhite);
        // The close tick is a single row, reaching right to xc + 4 and stopping there.
        EXPECT_EQ(bmp.At(xc + 4, yc - 1), kWhite);
    }
}

TEST_F(StockGraphTest, BodiesAreWhiteWhenRisingBlackWhenFallingAndFlatWhenEqual)
{
    Opt().Options = kStockOpenHighLowClose;
    const Bitmap& bmp = Render("10\t14\t6\t12\n12\t14\t6\t10\n11\t14\t6\t11");
    const CStockPainter& p = Painter();
    // Each body is inset by a tenth of the period width on both sides. For example, a 50-pixel
    // period gives pad 5 and a body 40 pixels wide.
    const int cw = p.PixelsPerCategory(), pad = TruncPixel(cw * 0.1), b = cw - 2 * pad;
    // Periods: rising 10 to 12, falling 12 to 10, and flat at 11.
    auto bodyAt = [&](int i) { return p.PeriodX(i) + pad; };
    // Rising: white inside a black frame that covers the rows of close and open.
    EXPECT_EQ(bmp.At(bodyAt(0), p.PriceY(11)), kBlack);
    EXPECT_EQ(bmp.At(bodyAt(0) + 1, p.PriceY(11)), kWhite);
    EXPECT_EQ(bmp.At(bodyAt(0) + b - 1, p.PriceY(11)), kBlack);
    EXPECT_EQ(bmp.At(bodyAt(0) + b, p.PriceY(11)), kWhite);
    // The frame's top row is at the close and its bottom row at the open. Column bodyAt + 1 is
    // away from the central high-low line, so the rows just outside the frame are white there.
    EXPECT_EQ(bmp.At(bodyAt(0) + 1, p.PriceY(12)), kBlack);
    EXPECT_EQ(bmp.At(bodyAt(0) + 1, p.PriceY(10)), kBlack);
    EXPECT_EQ(bmp.At(bodyAt(0) + 1, p.PriceY(12) - 1), kWhite);
    EXPECT_EQ(bmp.At(bodyAt(0) + 1, p.PriceY(10) + 1), kWhite);
    // Falling: black throughout, the high-low line hidden behind it.
    for (int x = bodyAt(1); x < bodyAt(1) + b; ++x)
        EXPECT_EQ(bmp.At(x, p.PriceY(11)), kBlack) << x;
    // Equal: one row of frame.
    EXPECT_EQ(bmp.At(bodyAt(2) + 1, p.PriceY(11)), kBlack);
    EXPECT_EQ(bmp.At(bodyAt(2) + 1, p.PriceY(11) - 1), kWhite);
    EXPECT_EQ(bmp.At(bodyAt(2) + 1, p.PriceY(11) + 1), kWhite);
}

TEST_F(StockGraphTest, VolumeBarsRiseFromTheVolumePlotsBottomWhichNeedNotBeZero)
{
    Opt().Options = kStockVolumeHighLowClose;
    const Bitmap& bmp = Render("1000\t12\t8\t10\n1200\t14\t9\t13\n1100\t13\t9\t12");
    const CStockPainter& p = Painter();
    const Rect& vol = p.Layout().rcVolume;
    // The volume axis starts at the lowest volume, 1000, rather than at 0. That volume therefore
    // maps to the plot's bottom row.
    EXPECT_EQ(p.VolumeAxis().axis.axisMin, 1000);
    EXPECT_EQ(p.VolumeY(1000), vol.bottom);
    const int pad = TruncPixel(p.PixelsPerCategory() * 0.1);
    const int x = p.PeriodX(1) + pad + 2;
    // A bar has a black top edge at its volume's row, series colour 0 inside it, and the black
    // bottom line under it.
    EXPECT_EQ(bmp.At(x, p.VolumeY(1200)), kBlack);
    EXPECT_EQ(bmp.At(x, p.VolumeY(1200) - 1), kWhite);
    EXPECT_EQ(bmp.At(x, p.VolumeY(1200) + 1), SeriesColor(0));
    EXPECT_EQ(bmp.At(x, vol.bottom - 1), SeriesColor(0));
    EXPECT_EQ(bmp.At(x, vol.bottom), kBlack);
    // The lowest volume is a flat box on the bottom line.
    EXPECT_EQ(bmp.At(p.PeriodX(0) + pad + 2, vol.bottom - 1), kWhite);
    // Switching the fill type to 0 re-renders with two periods. The column is recomputed because p
    // now reports the new render's period width.
    Mirrors().fillType = 0;
    const Bitmap& grey = Render("1000\t12\t8\t10\n1200\t14\t9\t13");
    const int x2 = p.PeriodX(1) + TruncPixel(p.PixelsPerCategory() * 0.1) + 2;
    EXPECT_EQ(grey.At(x2, p.VolumeY(1100)), kBlack);   // series 1 in grey mode
}

TEST_F(StockGraphTest, AxisFramesAndGridlines)
{
    Opt().Options = kStockVolumeHighLowClose | kStockXGrid | kStockYGrid;
    const Bitmap& bmp = Render("1000\t12\t8\t10\n1200\t14\t9\t13\n1100\t13\t9\t12");
    const CStockPainter& p = Painter();
    // Both plots get a black left axis and a black bottom line, over inclusive pixel ranges that
    // end at plot.right.
    for (const Rect& plot : {p.Layout().rcPrice, p.Layout().rcVolume}) {
        for (int y = plot.top; y <= plot.bottom; ++y)
            ASSERT_EQ(bmp.At(plot.left, y), kBlack) << y;
        for (int x = plot.left; x <= plot.right; ++x)
            ASSERT_EQ(bmp.At(x, plot.bottom), kBlack) << x;
        EXPECT_NE(bmp.At(plot.right + 1, plot.bottom), kBlack);
        // A vertical gridline at the first period boundary, dashed from 4 pixels above the bottom.
        const int x1 = p.PeriodX(1);
        EXPECT_EQ(bmp.At(x1, plot.bottom - 4), kGrey);
        EXPECT_EQ(bmp.At(x1, plot.bottom - 8), kWhite);   // the gap after four dash pixels
    }
    // Horizontal gridlines at the value ticks but the lowest, from 5 pixels right of the axis.
    const Rect& price = p.Layout().rcPrice;
    const ValueAxis& axis = p.PriceAxis().axis;
    // The first tick above the bottom lies one interval up. For example, a 100-pixel plot with 4
    // intervals puts it 25 rows above the bottom.
    const int y = TruncPixel(price.bottom - double(price.Height()) / axis.nIntervals);
    EXPECT_EQ(bmp.At(price.left + 5, y), kGrey);
    EXPECT_EQ(bmp.At(price.left + 4, y), kWhite);
    EXPECT_EQ(bmp.At(price.left + 3, y), kWhite);   // the tick ends before plot.left + 3
    // The black pixel at left + 2 is the tick mark on the axis. Between the tick and the gridline,
    // which starts at left + 5, there is a two-pixel white gap.
    EXPECT_EQ(bmp.At(price.left + 2, y), kBlack);
}

TEST(StockAxisTitle, WordsBesideTheTitleWhateverThePreferenceAndRaisedExponentsOtherwise)
{
    const Rect rc = Rect::FromCorner(10, 20, 20, 150);
    // yc is the rectangle's vertical centre, which the title is centred on.
    const int yc = rc.bottom - rc.Height() / 2;
    struct Case {
        unsigned scaling;
        bool scaled;
        int exponent;
        const char* word;   // nullptr: plain or scientific
    } cases[] = {
        {kScaleDefault, false, 0, nullptr},        {kScaleDefault, true, 3, "(thousands)"},
        {kScaleScientific, true, 6, "(millions)"}, {kScaleDefault | kScaleWordBillions, true, 9, "(billions)"},
        {kScaleDefault, true, 12, nullptr},        {kScaleDefault, true, -2, nullptr},
    };
    for (const Case& c : cases) {
        Mirrors().scalingFlags = c.scaling;
        Canvas actual(60, 200), expected(60, 200);
        DrawStockAxisTitle(actual, rc, "Stock Price", c.scaled, c.exponent);
        if (!c.scaled) {
            DrawVerticalText(expected, "Stock Price", rc.left + 9, yc, kFontVerticalTitle, true, false);
        } else if (c.word) {
            DrawVerticalText(expected, "Stock Price", rc.left, yc, kFontVerticalTitle, true, false);
            DrawVerticalText(expected, c.word, rc.left + 14, yc, kFontVerticalSmall, true, false);
        } else {
            const std::string power = std::to_string(c.exponent);
            // These two calls, with the last argument true, are used only for their extents: a is
            // the length of the title part and e the length of the exponent.
            const int a = DrawVerticalText(expected, "Stock Price (x 10", 0, 0, kFontVerticalTitle, false, true).cx;
            const int e = DrawVerticalText(expected, power, 0, 0, kFontVerticalSmall, false, true).cx;
            // The title, exponent and closing bracket are stacked upward from y, with gaps of 2
            // and 1 pixels. Starting half their combined length below the centre keeps the run
            // centred. For example, a = 100 and e = 10 give y = yc + 58, the exponent at y - 102
            // and the bracket at y - 113.
            const int y = yc + (a + e + 6) / 2;
            DrawVerticalText(expected, "Stock Price (x 10", rc.left, y, kFontVerticalTitle, false, false);
            DrawVerticalText(expected, power, rc.left, y - a - 2, kFontVerticalSmall, false, false);
            DrawVerticalText(expected, ")", rc.left, y - a - 2 - e - 1, kFontVerticalTitle, false, false);
        }
        EXPECT_TRUE(actual.GetBitmap() == expected.GetBitmap()) << c.exponent;
        EXPECT_GT(InkIn(actual.GetBitmap(), {0, 0, 60, 200}), 0);
    }
    // The scaling flags are restored to their defaults so that later tests do not inherit them.
    Mirrors() = SettingsMirrors{};
}

TEST_F(StockGraphTest, PriceAxisInThousandsTakesTheWord)
{
    Opt().Options = kStockHighLowClose;
    Mirrors().scalingFlags = kScaleScientific;
    // Prices from 4100 to 6100 scale by a thousand, so even under the scientific preference the
    // title takes the word.
    const Bitmap& bmp = Render("5200\t4100\t5000\n6100\t5000\t5900");
    const StockAxis& price = Painter().PriceAxis();
    ASSERT_TRUE(price.scale.scaled);
    ASSERT_EQ(price.scale.exponent, 3);
    const Rect& rc = Painter().Layout().rcPriceTitle;
    Canvas expected(480, 180);
    DrawStockAxisTitle(expected, rc, LoadText(5207), true, 3);
    // Only the price title rectangle is compared, and only its black pixels.
    const Rect area{rc.left, rc.top, rc.right, rc.bottom};
    EXPECT_EQ(AsciiRows(bmp, area, kBlack), AsciiRows(expected.GetBitmap(), area, kBlack));
}

TEST_F(StockGraphTest, OnePeriodSpansTheWholePlot)
{
    Opt().Options = kStockOpenHighLowClose;
    Render("10\t14\t6\t12");
    // With a single period, that period's width is the whole plot width.
    EXPECT_EQ(Painter().PixelsPerCategory(), Painter().Layout().rcPrice.Width());
}

TEST_F(StockGraphTest, BadShapesDrawWithoutFailing)
{
    const char* tables[] = {
        "0\t0\t0",
        "5\t5\t5\t5\t5\t5",
        "-3\t-9\t-4\t-5\t-6\t-7",
        "a\tb\tc\td\te\tf",
        "nan\tinf\t-inf\t1\t2\t3",
        "1e308\t-1e308\t1e308\t-1e308\t0\t1",
        "1\t2\t3\t4\t5\t6\n7\t8\t9\t10\t11\t12",
        "1.7e308\t-1.7e308\t1.7e308\t-1.7e308\t1.7e308\t1e400",
    };
    // The target is filled with a distinct grey before each render. An empty string from
    // RenderFault(true) counts as a clean render.
    targetFill = kUntouchedGrey;
    for (uint32_t subtype :
         {kStockHighLowClose, kStockOpenHighLowClose, kStockVolumeHighLowClose, kStockVolumeOpenHighLowClose}) {
        Opt().Options = subtype | kStockXGrid | kStockYGrid | kStockBorder;
        for (const char* cells : tables) {
            Render(cells);
            EXPECT_EQ(RenderFault(true), "") << cells << " subtype " << subtype;
            // Each table is also drawn as a 16 x 16 image in a 16 x 16 target, and as an 800 x 400
            // image in a 300 x 100 target.
            Render(cells, 16, 16, 16, 16);
            EXPECT_EQ(RenderFault(true), "") << cells << " 16 x 16, subtype " << subtype;
            Render(cells, 800, 400, 300, 100);   // negative offsets
            EXPECT_EQ(RenderFault(true), "") << cells << " 800 x 400, subtype " << subtype;
        }
    }
    std::string many;
    // With 3000 periods the period width comes out as 0 pixels, and drawing must still complete.
    for (int i = 0; i < 3000; ++i)
        many += std::to_string(30000 + i) + "\t1000\t12\t14\t9\t13\n";
    Opt().Options = kStockVolumeOpenHighLowClose;
    Render(many);
    EXPECT_EQ(Painter().PixelsPerCategory(), 0);
}

// Under the gap rule a period missing a price gets no mark, one missing its volume no bar, and
// the ranging leaves missing values out; the periods stay where they are.
TEST_F(StockGraphTest, PeriodsMissingAValueAreSkippedUnderTheGapRule)
{
    // The gap rule treats empty cells as missing instead of as 0. Period indices below count from
    // 0.
    table.SetNumberRule({.emptyGaps = true});
    Opt().Options = kStockVolumeOpenHighLowClose;
    // Volume, open, high, low, close; period 2 misses its low, period 3 its volume.
    const Bitmap& bmp = Render("1000\t10\t14\t6\t12\n1200\t12\t16\t8\t10\n1300\t11\t15\t\t11\n"
                               "\t11\t13\t7\t12\n1100\t12\t15\t9\t13");
    const CStockPainter& p = Painter();
    // The missing low of period 2 is left out of the price range, so the range stays at the 6..16
    // of the other periods.
    EXPECT_EQ(p.PriceAxis().axis.dataMin, 6);
    EXPECT_EQ(p.PriceAxis().axis.dataMax, 16);
    EXPECT_EQ(p.VolumeAxis().axis.dataMin, 1000);
    const int cw = p.PixelsPerCategory();
    // Each period's strip is narrowed by one pixel on each side, so marks of neighbouring periods
    // and gridlines on the boundaries are not counted.
    auto column = [&](int i, const Rect& plot) {
        return Rect{p.PeriodX(i) + 1, plot.top, p.PeriodX(i) + cw - 1, plot.bottom};
    };
    const Rect& price = p.Layout().rcPrice;
    const Rect& volume = p.Layout().rcVolume;
    EXPECT_GT(InkIn(bmp, column(1, price)), 0);
    EXPECT_EQ(InkIn(bmp, column(2, price)), 0) << "no mark for a period missing its low";
    EXPECT_GT(InkIn(bmp, column(2, volume)), 0) << "its volume bar stays";
    EXPECT_GT(InkIn(bmp, column(3, price)), 0);
    EXPECT_EQ(InkIn(bmp, column(3, volume)), 0) << "no bar for a missing volume";

    // The first period missing its volume and its open: the extents start from the next.
    Render("\t\t14\t6\t12\n1200\t12\t16\t8\t10");
    EXPECT_EQ(p.PriceAxis().axis.dataMin, 6);
    EXPECT_EQ(p.PriceAxis().axis.dataMax, 16);
    EXPECT_EQ(p.VolumeAxis().axis.dataMax, 1200);
    EXPECT_EQ(p.VolumeAxis().axis.dataMin, 0) << "one volume, widened to 0";

    // With the default rule the same empty low counts as 0, which pulls the price minimum down to
    // 0.
    table.SetNumberRule({});
    Render("1000\t10\t14\t6\t12\n1300\t11\t15\t\t11");
    EXPECT_EQ(Painter().PriceAxis().axis.dataMin, 0) << "the zero rule";
}

TEST_F(StockGraphTest, GoldenImages)
{
    // The first golden image uses the fixture's default options: high-low-close with a date
    // column, over ten periods.
    Render("36528\t42.4\t40.07\t41.12\n36529\t42.02\t38.3\t38.98\n36530\t39.84\t36.52\t36.77\n"
           "36531\t37.06\t36.12\t36.44\n36532\t37.71\t35.7\t36.06\n36533\t37.08\t33.25\t34.68\n"
           "36534\t35.79\t33.21\t35.07\n36535\t36.39\t32.22\t32.8\n36536\t33.15\t30.42\t31.02\n"
           "36537\t33.03\t30.06\t32.6");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "stock-hlc"));

    // The second uses grey fill with every subtype flag and option set, and text dates that repeat
    // (Mon, Tue ...).
    Mirrors().fillType = 0;
    Opt().Options = kStockVolumeOpenHighLowClose | kStockXGrid | kStockYGrid | kStockBorder;
    Render("Mon\t3100000\t42\t42.9\t41.1\t41.6\nTue\t4400000\t41.6\t42.8\t40.2\t42.5\n"
           "Wed\t1500000\t42.5\t43.8\t42\t43.1\nThu\t4800000\t43.1\t43.4\t39.6\t40.1\n"
           "Fri\t5100000\t40.1\t41.2\t39.8\t40.1\nMon\t3700000\t40.1\t42.4\t39.9\t42.2\n"
           "Tue\t1900000\t42.2\t44.6\t41.8\t44.1\nWed\t2600000\t44.1\t44.3\t42.7\t43");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "stock-vohlc-grey"));

    // High, low, close of four periods; the third misses its low.
    Mirrors().fillType = 1;
    Opt().Options = CStockOptions::kDefaultOptions;
    table.SetNumberRule({.emptyGaps = true});
    Render("150\t95\t120\n160\t110\t135\n155\t\t150\n140\t102\t128\n");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "stock-gaps"));
}

}   // namespace

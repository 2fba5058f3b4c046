// The shipped painters against the literal drawings (tests/support/LiteralPainters), pixel for
// pixel, over a table of shapes: every type; grouped and stacked; positive, negative and mixed
// values; markers or not; grey and colour fills (hatches anchored to the canvas origin, so the
// image is also drawn off the origin); specified ranges that cut the data; categories fewer
// than, about as many as and many times the plot's pixels; images from 16 x 16 to 2000 x 1000;
// targets larger and smaller than the image.
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "data/TableHeadings.h"
#include "data/TableNames.h"
#include "engine/SettingsMirrors.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/DescBarOptions.h"
#include "settings/LineOptions.h"
#include "settings/PieOptions.h"
#include "settings/ProfileStore.h"
#include "settings/ScatterOptions.h"
#include "settings/StockOptions.h"
#include "support/LiteralPainters.h"
#include "support/OracleCheck.h"
#include "support/PieSliceLiteral.h"

namespace {

struct Sizes {
    Extent image, target, canvas;
    const char* what;
};

// Image sizes and targets: the default, the smallest, a large one, off the canvas origin (the
// hatch phase moves) and an image larger than its target.
const Sizes kSizes[] = {
    {{480, 180}, {480, 180}, {480, 180}, "480x180"},
    {{16, 16}, {16, 16}, {16, 16}, "16x16"},
    {{480, 180}, {707, 313}, {707, 313}, "480x180 in 707x313"},
    {{480, 180}, {300, 100}, {300, 100}, "480x180 in 300x100"},
};
const Sizes kLarge{{2000, 1000}, {2000, 1000}, {2000, 1000}, "2000x1000"};

struct Shape {
    int rows, columns;
    const char* kind;
    const char* what;
};

// The table text with cells emptied, for the graphs of points: one in ten anywhere, the first
// rows of one column (leading), the last rows of another (trailing), a long run of a third
// (whole blocks of a large table), every cell of a fourth (a whole series, or the X of every
// point) and a whole row in the middle (a category, a period).
std::string WithPointGaps(const std::string& text, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') {
            rows.back().emplace_back();
        } else if (text[i] == '\r') {
            rows.emplace_back(1);
            ++i;   // the LF
        } else {
            rows.back().back() += text[i];
        }
    }
    const int R = int(rows.size()), C = int(rows[0].size());
    const int leading = int(seed % unsigned(C)), trailing = (leading + 1) % C, run = (leading + 2) % C;
    const int whole = C >= 4 ? (leading + 3) % C : -1;
    std::string out;
    for (int r = 0; r < R; ++r) {
        for (int c = 0; c < C; ++c) {
            const bool gap = rng() % 10 == 0 || (c == leading && r < 3) || (c == trailing && r >= R - 3) ||
                             (c == run && r >= R / 4 && r < R / 2) || c == whole || (R >= 5 && r == R / 2);
            if (!gap && c < int(rows[size_t(r)].size()))
                out += rows[size_t(r)][size_t(c)];
            if (c + 1 < C)
                out += '\t';
        }
        if (r + 1 < R)
            out += "\r\n";
    }
    return out;
}

class OracleTest : public ::testing::Test {
protected:
    void SetUp() override { Mirrors() = SettingsMirrors{}; }

    void Paste(const Shape& shape, unsigned seed)
    {
        // The shapes with empty cells are read under the gap rule, the others as always.
        std::string text = ShapeTable(shape.rows, shape.columns, shape.kind, seed);
        table.SetNumberRule(
            {.emptyGaps = m_bPointGaps || std::string_view(shape.kind).find("gaps") != std::string_view::npos});
        if (m_bPointGaps)
            text = WithPointGaps(text, seed);
        ASSERT_EQ(table.PasteFromText(Utf8ToUtf16(text)), kPasteOk);
    }

    // Draws with both painters and expects the same pixels.
    template <class Literal, class Shipped>
    void Compare(const CGraphOptions& options, const Sizes& sizes, const std::string& what)
    {
        Literal literal;
        Shipped shipped;
        const Bitmap a = RenderWithPainter(literal, options, table, sizes.image, sizes.target, sizes.canvas);
        const Bitmap b = RenderWithPainter(shipped, options, table, sizes.image, sizes.target, sizes.canvas);
        std::string name = what + " " + sizes.what;
        for (char& c : name)
            if (c == ' ' || c == ',' || c == '/')
                c = '-';
        const std::string difference = PixelDifference(a, b, name);
        EXPECT_TRUE(difference.empty()) << what << ", " << sizes.what << ": " << difference;
    }

    // The same for a block inside headings, named as the engine names it.
    template <class Literal, class Shipped>
    void CompareNamed(const CGraphOptions& options, const CDataTable& block, const CTableNames& names,
                      const Sizes& sizes, const std::string& what)
    {
        Literal literal;
        Shipped shipped;
        const Bitmap a = RenderWithPainter(literal, options, block, sizes.image, sizes.target, sizes.canvas, &names);
        const Bitmap b = RenderWithPainter(shipped, options, block, sizes.image, sizes.target, sizes.canvas, &names);
        std::string name = what + " " + sizes.what;
        for (char& c : name)
            if (c == ' ' || c == ',' || c == '/')
                c = '-';
        const std::string difference = PixelDifference(a, b, name);
        EXPECT_TRUE(difference.empty()) << what << ", " << sizes.what << ": " << difference;
    }

    // Every shape (pasted with seeds from seed on) under every variant, with series in the
    // table's columns and, when inRows, in its rows too; colour and grey fill; at every size.
    // set(variant, inColumns) puts the variant into options.
    template <class Literal, class Shipped, class Variant, size_t S, size_t V, class Set>
    void CompareOver(const std::string& type, const Shape (&shapes)[S], unsigned seed, const Variant (&variants)[V],
                     bool inRows, const CGraphOptions& options, Set set)
    {
        for (const Shape& shape : shapes) {
            Paste(shape, seed++);
            for (const Variant& v : variants) {
                for (bool inColumns : {true, false}) {
                    if (!inColumns && !inRows)
                        continue;
                    set(v, inColumns);
                    for (int fill : {1, 0}) {
                        Mirrors().fillType = fill;
                        const std::string what = type + " " + shape.what + (inColumns ? "" : " in rows") + ", " +
                                                 v.what + (fill ? "" : ", grey");
                        for (const Sizes& sizes : kSizes)
                            Compare<Literal, Shipped>(options, sizes, what);
                    }
                }
            }
        }
    }

    CMemoryProfileStore store;
    CDataTable table;
    // Tables read with empty cells as gaps, and cells emptied by WithPointGaps: for the graphs
    // of points (line, scatter, stock).
    bool m_bPointGaps = false;
};

// Categories fewer than, about as many as, and many times the plot's columns, and thousands of
// series over a few categories; series in the table's columns (the default) and, for the wide
// shapes, in its rows.
const Shape kCategoryShapes[] = {
    {7, 3, "mixed", "7 categories of 3 series"},
    {400, 2, "walk", "400 categories of 2 series"},
    {4000, 6, "walk", "4000 categories of 6 series"},
    {20000, 1, "spiky", "20000 categories of 1 series"},
    {3000, 4, "negative", "3000 categories of negative values"},
    {5000, 3, "mixed", "5000 categories of mixed values"},
    {1, 40, "walk", "one row of 40 cells"},
    {3, 3000, "walk", "3 categories of 3000 series"},
};

// Empty cells scattered, leading and trailing, a whole empty series and category: few and
// many categories (bars thick and one pixel thin), series in columns and rows.
const Shape kBarGapShapes[] = {
    {7, 3, "bar gaps", "7 categories of 3 series with gaps"},
    {9, 5, "bar gaps", "9 categories of 5 series with gaps"},
    {5000, 3, "bar gaps", "5000 categories of 3 series with gaps"},
    {3, 3000, "bar gaps", "3 categories of 3000 series with gaps"},
    {2, 1, "bar gaps", "2 categories of 1 series, all gaps"},
};

TEST_F(OracleTest, ColumnGraphs)
{
    CColumnOptions opt(store);
    const unsigned base = CColumnOptions::kDefaultOptions;
    struct Variant {
        unsigned options;
        int label;
        double rangeMin, rangeMax;
        const char* what;
    } variants[] = {
        {base, 0, 0, 0, "grouped"},
        {base | kColumnStacked, 0, 0, 0, "stacked"},
        {(base | kColumnDataLabels) & ~kColumnLegend, 0, 0, 0, "grouped, value labels"},
        {base | kColumnStacked | kColumnDataLabels, 1, 0, 0, "stacked, category labels"},
        {base & ~kColumnAutoRange, 0, 90, 110, "grouped, range 90..110 cutting the data"},
        {(base | kColumnStacked | kColumnDataLabels) & ~kColumnAutoRange, 0, -20, 150,
         "stacked, range -20..150, labels"},
    };
    auto set = [&](const auto& v, bool inColumns) {
        opt.Options = inColumns ? v.options : v.options & ~kColumnSeriesInColumns;
        opt.Label = v.label;
        opt.RangeMin = v.rangeMin;
        opt.RangeMax = v.rangeMax;
    };
    CompareOver<CLiteralColumnPainter, CColumnPainter>("column", kCategoryShapes, 1, variants, true, opt, set);
    CompareOver<CLiteralColumnPainter, CColumnPainter>("column", kBarGapShapes, 71, variants, true, opt, set);
    opt.Options = base;
    Compare<CLiteralColumnPainter, CColumnPainter>(opt, kLarge, "column, default options");
    opt.Options = base | kColumnStacked;
    Compare<CLiteralColumnPainter, CColumnPainter>(opt, kLarge, "column, stacked");
}

TEST_F(OracleTest, BarGraphs)
{
    CBarOptions opt(store);
    const unsigned base = CBarOptions::kDefaultOptions | kBarXGrid | kBarYGrid;
    struct Variant {
        unsigned options;
        int label;
        double rangeMin, rangeMax;
        const char* what;
    } variants[] = {
        {base, 0, 0, 0, "grouped"},
        {base | kBarStacked, 0, 0, 0, "stacked"},
        {(base | kBarDataLabels) & ~kBarLegend, 0, 0, 0, "grouped, value labels"},
        {base | kBarStacked | kBarDataLabels, kBarLabelCategory, 0, 0, "stacked, category labels"},
        {base | kBarStacked | kBarDataLabels, 0, 0, 0, "stacked, value labels"},
        {base & ~kBarAutoRange, 0, 90, 110, "grouped, range 90..110 cutting the data"},
        {(base | kBarStacked | kBarDataLabels) & ~kBarAutoRange, 0, -20, 150, "stacked, range -20..150, labels"},
    };
    auto set = [&](const auto& v, bool inColumns) {
        opt.Options = inColumns ? v.options : v.options & ~kBarSeriesInColumns;
        opt.Label = v.label;
        opt.RangeMin = v.rangeMin;
        opt.RangeMax = v.rangeMax;
    };
    CompareOver<CLiteralBarPainter, CBarPainter>("bar", kCategoryShapes, 11, variants, true, opt, set);
    CompareOver<CLiteralBarPainter, CBarPainter>("bar", kBarGapShapes, 81, variants, true, opt, set);
    opt.Options = base;
    Compare<CLiteralBarPainter, CBarPainter>(opt, kLarge, "bar, default options");
    opt.Options = base | kBarStacked;
    Compare<CLiteralBarPainter, CBarPainter>(opt, kLarge, "bar, stacked");
}

TEST_F(OracleTest, LineGraphs)
{
    CLineOptions opt(store);
    const unsigned base = CLineOptions::kDefaultOptions | kLineLegend;
    struct Variant {
        unsigned options;
        int marker;
        double yMin, yMax;
        const char* what;
    } variants[] = {
        {base, 5, 0, 0, "markers"},
        {base & ~kLineMarkers, 5, 0, 0, "no markers"},
        {base, 9, 0, 0, "9-pixel markers"},
        {base, 6, 0, 0, "6-pixel markers"},
        {base & ~kLineAutoRange, 7, 90, 110, "range 90..110 cutting the data"},
        {(base & ~kLineAutoRange) & ~kLineMarkers, 5, -20, 20, "range -20..20, no markers"},
    };
    CompareOver<CLiteralLinePainter, CLinePainter>(
        "line", kCategoryShapes, 21, variants, true, opt, [&](const auto& v, bool inColumns) {
            opt.Options = inColumns ? v.options : v.options & ~kLineSeriesInColumns;
            opt.Marker = v.marker;
            opt.YMin = v.yMin;
            opt.YMax = v.yMax;
        });
    opt.Options = base;
    Compare<CLiteralLinePainter, CLinePainter>(opt, kLarge, "line, default options");
}

// Tables with heading rows and name columns, as the engine hands them to the graphs: the block
// inside the headings and the names of its columns and rows. Names of every width and script,
// blank names (numbered), and more categories than the axis has room for.
std::string NamedTable(int rows, int columns, bool headingRow, bool nameColumn, const char* corner)
{
    static const char* const kNames[] = {"Jan",
                                         "February",
                                         "Mär",
                                         "東京",
                                         "Южный регион",
                                         "",
                                         "  ",
                                         "x",
                                         "A very long category name that no slot holds"};
    std::string text;
    if (headingRow) {
        if (nameColumn)
            text += corner;
        for (int c = 0; c < columns; ++c)
            text += std::string(nameColumn || c > 0 ? "\t" : "") + "Series " + kNames[c % 9];
        text += "\r\n";
    }
    for (int r = 0; r < rows; ++r) {
        if (nameColumn)
            text += std::string(kNames[r % 9]) + (r >= 9 ? " " + std::to_string(r) : "") + "\t";
        for (int c = 0; c < columns; ++c)
            text += (c > 0 ? "\t" : "") + std::to_string((r * 37 + c * 11) % 200 - 40);
        text += "\r\n";
    }
    return text;
}

struct NamedShape {
    int rows, columns;
    bool headingRow, nameColumn;
    const char* corner;
    const char* what;
};

TEST_F(OracleTest, NamedCategoryAxes)
{
    const NamedShape shapes[] = {
        {7, 3, true, true, "", "headings and names"},    {7, 3, false, true, "", "a name column only"},
        {7, 3, true, false, "", "a heading row only"},   {7, 3, true, true, "Month", "a corner with text"},
        {1, 4, true, true, "", "one row with headings"}, {5, 1, true, true, "", "one column with headings"},
        {60, 2, true, true, "", "60 named categories"},  {3000, 2, true, true, "", "3000 named categories"},
        {0, 3, true, true, "Month", "all text"},
    };
    CColumnOptions column(store);
    CBarOptions bar(store);
    CLineOptions line(store);
    for (const NamedShape& shape : shapes) {
        CDataTable whole;
        std::string text = NamedTable(shape.rows, shape.columns, shape.headingRow, shape.nameColumn, shape.corner);
        if (shape.rows == 0)
            text += "April\tMay\tJune\tJuly\r\n";
        ASSERT_EQ(whole.PasteFromText(Utf8ToUtf16(text)), kPasteOk) << shape.what;
        const TableHeadings headings = DetectHeadings(whole);
        CDataTable block;
        CTableNames names;
        block.ShareBlock(whole, headings.nameColumn ? 1 : 0, headings.headingRow ? 1 : 0);
        names.Take(whole, headings, true);
        for (bool inColumns : {true, false}) {
            for (unsigned grid : {0u, 1u}) {
                const std::string what =
                    std::string(shape.what) + (inColumns ? "" : " in rows") + (grid ? ", grid" : "");
                column.Options = (CColumnOptions::kDefaultOptions | (grid ? unsigned(kColumnXGrid) : 0u)) &
                                 ~(inColumns ? 0u : unsigned(kColumnSeriesInColumns));
                bar.Options = (CBarOptions::kDefaultOptions | (grid ? unsigned(kBarYGrid) : 0u)) &
                              ~(inColumns ? 0u : unsigned(kBarSeriesInColumns));
                line.Options = (CLineOptions::kDefaultOptions | (grid ? unsigned(kLineXGrid) : 0u)) &
                               ~(inColumns ? 0u : unsigned(kLineSeriesInColumns));
                for (const Sizes& sizes : kSizes) {
                    CompareNamed<CLiteralColumnPainter, CColumnPainter>(column, block, names, sizes, "column " + what);
                    CompareNamed<CLiteralBarPainter, CBarPainter>(bar, block, names, sizes, "bar " + what);
                    CompareNamed<CLiteralLinePainter, CLinePainter>(line, block, names, sizes, "line " + what);
                }
            }
        }
    }
}

// Empty cells read as gaps: scattered, leading, trailing, long runs, whole series and a whole
// category; a line breaks at each.
TEST_F(OracleTest, LineGraphsWithGaps)
{
    m_bPointGaps = true;
    CLineOptions opt(store);
    const unsigned base = CLineOptions::kDefaultOptions | kLineLegend;
    struct Variant {
        unsigned options;
        int marker;
        double yMin, yMax;
        const char* what;
    } variants[] = {
        {base, 5, 0, 0, "markers"},
        {base & ~kLineMarkers, 5, 0, 0, "no markers"},
        {base & ~kLineAutoRange, 7, 90, 110, "range 90..110 cutting the data"},
    };
    CompareOver<CLiteralLinePainter, CLinePainter>(
        "line with gaps", kCategoryShapes, 121, variants, true, opt, [&](const auto& v, bool inColumns) {
            opt.Options = inColumns ? v.options : v.options & ~kLineSeriesInColumns;
            opt.Marker = v.marker;
            opt.YMin = v.yMin;
            opt.YMax = v.yMax;
        });
}

// Items fewer than the plot's rows (thick bars, thin bars of 1 to 3 rows) and many times more.
const Shape kItemShapes[] = {
    {7, 3, "labelled", "7 labelled items"},
    {45, 2, "labelled", "45 labelled items"},
    {70, 2, "mixed", "70 items of mixed values"},
    {130, 2, "walk", "130 items"},
    {4000, 2, "labelled", "4000 labelled items"},
    {20000, 2, "spiky", "20000 spiky items"},
    {3000, 3, "negative", "3000 items of negative values"},
};

TEST_F(OracleTest, DescriptiveBarGraphs)
{
    CDescBarOptions opt(store);
    const unsigned base = CDescBarOptions::kDefaultOptions;
    struct Variant {
        unsigned options;
        double rangeMin, rangeMax;
        const char* what;
    } variants[] = {
        {base, 0, 0, "coloured"},
        {base & ~(kDescBarColored | kDescBarXGrid | kDescBarYGrid | kDescBarBorder), 0, 0, "one fill, bare"},
        {base & ~kDescBarAutoRange, 90, 110, "range 90..110 cutting the data"},
        {base & ~kDescBarAutoRange, -20, 20, "range -20..20"},
    };
    auto set = [&](const auto& v, bool inColumns) {
        opt.Options = inColumns ? v.options : v.options & ~kDescBarSeriesInColumns;
        opt.RangeMin = v.rangeMin;
        opt.RangeMax = v.rangeMax;
    };
    CompareOver<CLiteralDescBarPainter, CDescBarPainter>("descriptive bar", kItemShapes, 31, variants, true, opt, set);
    // Items with missing values (and missing descriptions) among thick and one-pixel bars.
    const Shape gapShapes[] = {
        {7, 2, "bar gaps", "7 items with gaps"},
        {45, 2, "bar gaps", "45 items with gaps"},
        {4000, 2, "bar gaps", "4000 items with gaps"},
    };
    CompareOver<CLiteralDescBarPainter, CDescBarPainter>("descriptive bar", gapShapes, 91, variants, true, opt, set);
    opt.Options = base;
    Compare<CLiteralDescBarPainter, CDescBarPainter>(opt, kLarge, "descriptive bar, default options");
    // Hundreds of items on each row of the default size, nearly each putting its first letter at
    // a distance from the right edge of its own: rows made of whole blocks of items whose glyphs
    // were placed while measuring, with items among them that are not ASCII, and blocks shared
    // between rows.
    std::string text;
    for (int i = 0; i < 60000; ++i) {
        const bool ascii = i % 7 != 3;
        text += ascii ? std::string(1, char('A' + i % 26)) : std::string("\xC3\x84");
        text += std::string(size_t(ascii ? i / 26 % 20 : i / 7 % 64), '.') + "\t" + std::to_string(i % 100) + "\r\n";
    }
    ASSERT_EQ(table.PasteFromText(Utf8ToUtf16(text)), kPasteOk);
    Compare<CLiteralDescBarPainter, CDescBarPainter>(opt, kSizes[0], "descriptive bar, 60000 lettered items");
}

// Periods fewer than the plot's columns (bodies and volume bars with a fill) and many times more;
// with 5 columns the two subtypes of fewer fields take the first as dates, with 6 all do.
const Shape kPeriodShapes[] = {
    {7, 5, "walk", "7 periods"},
    {60, 6, "dated", "60 dated periods"},
    {400, 5, "walk", "400 periods"},
    {4000, 6, "dated", "4000 dated periods"},
    {20000, 5, "spiky", "20000 spiky periods"},
    {3000, 5, "negative", "3000 periods of negative prices"},
};

TEST_F(OracleTest, StockGraphs)
{
    CStockOptions opt(store);
    const unsigned grids = kStockXGrid | kStockYGrid | kStockBorder;
    struct Variant {
        unsigned options;
        const char* what;
    } variants[] = {
        {grids | kStockHighLowClose, "high-low-close"},
        {kStockHighLowClose, "high-low-close, bare"},
        {grids | kStockOpenHighLowClose, "open-high-low-close"},
        {grids | kStockVolumeHighLowClose, "volume-high-low-close"},
        {kStockVolumeOpenHighLowClose, "volume-open-high-low-close, bare"},
    };
    CompareOver<CLiteralStockPainter, CStockPainter>("stock", kPeriodShapes, 41, variants, false, opt,
                                                     [&](const auto& v, bool) { opt.Options = v.options; });
    opt.Options = grids | kStockVolumeOpenHighLowClose;
    Compare<CLiteralStockPainter, CStockPainter>(opt, kLarge, "stock, volume-open-high-low-close");
}

// Images so small that the plot turns over and its gridlines run down among the category
// labels: each boundary's tick, gridline and label are drawn in turn, so a later gridline lies
// over an earlier label.
TEST_F(OracleTest, SqueezedCategoryAxes)
{
    const Sizes lineSize{{40, 45}, {40, 45}, {40, 45}, "40x45"};
    const Sizes stockSize{{200, 48}, {200, 48}, {200, 48}, "200x48"};
    const Shape lineShapes[] = {
        {7, 3, "mixed", "7 categories"},
        {60, 2, "walk", "60 categories"},
    };
    CLineOptions line(store);
    CColumnOptions column(store);
    line.Options = CLineOptions::kDefaultOptions | kLineXGrid | kLineLegend;
    column.Options = CColumnOptions::kDefaultOptions | kColumnXGrid;
    unsigned seed = 61;
    for (const Shape& shape : lineShapes) {
        Paste(shape, seed++);
        Compare<CLiteralLinePainter, CLinePainter>(line, lineSize, std::string("line, ") + shape.what);
        Compare<CLiteralColumnPainter, CColumnPainter>(column, lineSize, std::string("column, ") + shape.what);
    }
    const Shape stockShapes[] = {
        {7, 5, "walk", "7 periods"},
        {60, 6, "dated", "60 dated periods"},
    };
    CStockOptions stock(store);
    for (const Shape& shape : stockShapes) {
        Paste(shape, seed++);
        for (unsigned subtype : {kStockHighLowClose, kStockVolumeHighLowClose}) {
            stock.Options = kStockXGrid | kStockYGrid | subtype;
            Compare<CLiteralStockPainter, CStockPainter>(stock, stockSize, std::string("stock, ") + shape.what);
        }
    }
}

// Periods missing a price (no mark) or a volume (no bar), wide and thin.
TEST_F(OracleTest, StockGraphsWithGaps)
{
    m_bPointGaps = true;
    CStockOptions opt(store);
    const unsigned grids = kStockXGrid | kStockYGrid | kStockBorder;
    struct Variant {
        unsigned options;
        const char* what;
    } variants[] = {
        {grids | kStockHighLowClose, "high-low-close"},
        {grids | kStockOpenHighLowClose, "open-high-low-close"},
        {grids | kStockVolumeHighLowClose, "volume-high-low-close"},
        {kStockVolumeOpenHighLowClose, "volume-open-high-low-close, bare"},
    };
    CompareOver<CLiteralStockPainter, CStockPainter>("stock with gaps", kPeriodShapes, 141, variants, false, opt,
                                                     [&](const auto& v, bool) { opt.Options = v.options; });
}

// One line of Y values (X counts the points), an X line that rises, one that wanders, a single
// row whose every cell is a series, a cloud whose joining lines cover the plot many times, and
// thousands of short series over the same few X values, wandering or rising, and joined points
// that keep to a circle, whose segments repeat without ever filling their box.
const Shape kPointShapes[] = {
    {7, 3, "sorted", "7 points of 2 series"},
    {400, 1, "walk", "400 points of one column"},
    {20000, 1, "spiky", "20000 spiky points of one column"},
    {4000, 4, "sorted", "4000 points of 3 series over rising X"},
    {3000, 3, "negative", "3000 points over wandering X"},
    {1, 40, "walk", "one row of 40 cells"},
    {20000, 3, "mixed", "20000 points of 2 series in a cloud"},
    {6, 3000, "mixed", "3000 series of 6 points over wandering X"},
    {3, 3000, "sorted", "3000 series of 3 points over rising X"},
    {30000, 2, "ring", "30000 points on a circle in no order"},
};

TEST_F(OracleTest, ScatterGraphs)
{
    CScatterOptions opt(store);
    const unsigned base = CScatterOptions::kDefaultOptions | kScatterLegend;
    struct Variant {
        unsigned options;
        int marker;
        double yMin, yMax;
        const char* what;
    } variants[] = {
        {base, 5, 0, 0, "markers"},
        {base | kScatterConnect, 9, 0, 0, "connected, 9-pixel markers"},
        {(base | kScatterConnect) & ~kScatterMarkers, 5, 0, 0, "connected, no markers"},
        {(base | kScatterConnect) & ~kScatterAutoRange, 7, 90, 110, "connected, range 90..110 cutting the data"},
        {base & ~kScatterAutoRange, 9, 90, 110, "markers, range 90..110 cutting the data"},
    };
    CompareOver<CLiteralScatterPainter, CScatterPainter>(
        "scatter", kPointShapes, 51, variants, true, opt, [&](const auto& v, bool inColumns) {
            opt.Options = inColumns ? v.options : v.options & ~kScatterSeriesInColumns;
            opt.Marker = v.marker;
            opt.XMin = -50;
            opt.XMax = 1000;
            opt.YMin = v.yMin;
            opt.YMax = v.yMax;
        });
}

// Points missing X or Y: not drawn, and the joining line breaks there.
TEST_F(OracleTest, ScatterGraphsWithGaps)
{
    m_bPointGaps = true;
    CScatterOptions opt(store);
    const unsigned base = CScatterOptions::kDefaultOptions | kScatterLegend;
    struct Variant {
        unsigned options;
        int marker;
        double yMin, yMax;
        const char* what;
    } variants[] = {
        {base, 5, 0, 0, "markers"},
        {base | kScatterConnect, 9, 0, 0, "connected, 9-pixel markers"},
        {(base | kScatterConnect) & ~kScatterMarkers, 5, 0, 0, "connected, no markers"},
        {(base | kScatterConnect) & ~kScatterAutoRange, 7, 90, 110, "connected, range 90..110 cutting the data"},
    };
    CompareOver<CLiteralScatterPainter, CScatterPainter>(
        "scatter with gaps", kPointShapes, 151, variants, true, opt, [&](const auto& v, bool inColumns) {
            opt.Options = inColumns ? v.options : v.options & ~kScatterSeriesInColumns;
            opt.Marker = v.marker;
            opt.XMin = -50;
            opt.XMax = 1000;
            opt.YMin = v.yMin;
            opt.YMax = v.yMax;
        });
}

// Slices far thinner than a pixel of the outline (a thousand and more on the smaller pies), big
// slices among thin ones, zeros and negatives. The literal drawing draws every slice on two
// scratch canvases as large as the target, so the sizes stay near the default.
TEST_F(OracleTest, PieGraphs)
{
    CPieOptions opt(store);
    const unsigned base = CPieOptions::kDefaultOptions;   // outlines, legend, border, circular
    const unsigned filled = base & ~kPieNoFill;
    const struct Variant {
        unsigned options;
        int labels;
        int fill;
        const char* what;
    } variants[] = {
        {base, kPieLabelPercent, 1, "outlines"},
        {filled, kPieLabelPercent, 1, "filled"},
        {filled | kPieDataLabels, kPieLabelPercent, 0, "filled grey, percent labels"},
        {(filled | kPieDataLabels) & ~kPieCircular, kPieLabelValue, 1, "filled, value labels, stretched"},
        {base | kPieDataLabels, kPieLabelName, 0, "outlines, number labels"},
    };
    const Shape shapes[] = {
        {12, 1, "mixed", "12 slices with zeros and negatives"},
        {1200, 1, "spiky", "1200 spiky slices"},
        {1500, 1, "walk", "1500 even slices"},
        {12, 1, "bar gaps", "12 slices with gaps"},
        {1500, 1, "bar gaps", "1500 slices with gaps"},
    };
    const Sizes sizes[] = {
        kSizes[0],
        kSizes[1],
        {{120, 60}, {120, 60}, {120, 60}, "120x60"},
        {{480, 180}, {491, 187}, {491, 187}, "480x180 in 491x187"},
        kSizes[3],
    };
    unsigned seed = 61;
    for (const Shape& shape : shapes) {
        Paste(shape, seed++);
        for (const Variant& v : variants) {
            opt.Options = v.options;
            opt.Labels = v.labels;
            Mirrors().fillType = v.fill;
            for (const Sizes& size : sizes)
                Compare<CLiteralPiePainter, CPiePainter>(opt, size, std::string("pie ") + shape.what + ", " + v.what);
        }
    }
}

}   // namespace

#include "engine/AxisRanging.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "data/DataTable.h"

namespace {

TEST(ComputeNiceAxis, Extents)
{
    struct Case {
        double dmin, dmax;
        int n;
        double step, axisMin, axisMax;
        int intervals, above, below;
    };
    const Case cases[] = {
        {0, 87, 4, 20, 0, 100, 5, 5, 0},                // all above zero
        {0, 100, 4, 20, 0, 120, 6, 6, 0},               // maximum on a tick: one more interval
        {0, 95, 4, 20, 0, 100, 5, 5, 0},                // exactly a quarter step of room is enough
        {-10, 90, 4, 20, -20, 100, 6, 5, 1},            // mixed signs: 0 is a tick
        {12, 47, 4, 10, 10, 50, 4, 4, 0},               // axis need not reach 0
        {-98, 0, 4, 20, -120, 0, 6, 0, 6},              // minimum within a quarter step of a tick
        {-87, 0, 4, 20, -100, 0, 5, 0, 5},              // all below zero
        {0.0013, 0.0091, 4, 0.002, 0, 0.01, 5, 5, 0},   // small numbers
        {0, 1, 4, 0.2, 0, 1.2, 6, 6, 0},                // the widened empty extent
        {-3.7, 2.2, 5, 1, -4, 3, 7, 3, 4},              // mixed, n = 5
        {0, 15, 10, 1, 0, 16, 16, 16, 0},               // mantissa 1.5 ties toward 1
        {0, 35, 10, 2, 0, 36, 18, 18, 0},               // mantissa 3.5 ties toward 2
        {0, 75, 10, 5, 0, 80, 16, 16, 0},               // mantissa 7.5 ties toward 5
        {0, 160, 2, 100, 0, 200, 2, 2, 0},              // mantissa 8 rounds up to 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dmin << " .. " << c.dmax << ", n = " << c.n);
        const ValueAxis axis = ComputeNiceAxis(c.dmin, c.dmax, c.n);
        EXPECT_DOUBLE_EQ(axis.step, c.step);
        EXPECT_NEAR(axis.axisMin, c.axisMin, 1e-12);
        EXPECT_NEAR(axis.axisMax, c.axisMax, 1e-12);
        EXPECT_EQ(axis.nIntervals, c.intervals);
        EXPECT_EQ(axis.nAbove, c.above);
        EXPECT_EQ(axis.nBelow, c.below);
        EXPECT_DOUBLE_EQ(axis.span, axis.nIntervals * axis.step);
        EXPECT_EQ(axis.dataMin, c.dmin);
        EXPECT_EQ(axis.dataMax, c.dmax);
        EXPECT_LE(axis.axisMin, c.dmin);   // the axis always covers the extent
        EXPECT_GE(axis.axisMax, c.dmax);
    }
}

TEST(ComputeNiceAxis, ZeroEndIsNeverNegativeZero) { EXPECT_FALSE(std::signbit(ComputeNiceAxis(-98, 0, 4).axisMax)); }

TEST(AxisTickValue, TheZeroTickIsExactlyZero)
{
    const ValueAxis axis = ComputeNiceAxis(-0.98, 0, 4);   // -1.2 .. 0 in steps of 0.2
    ASSERT_EQ(axis.nIntervals, 6);
    EXPECT_EQ(AxisTickValue(axis, 6), 0.0);   // -1.2 + 6 * 0.2 would leave 2.2e-16
    EXPECT_DOUBLE_EQ(AxisTickValue(axis, 0), -1.2);
    EXPECT_DOUBLE_EQ(AxisTickValue(axis, 5), -0.2);
    const ValueAxis mixed = ComputeNiceAxis(-10, 90, 4);
    EXPECT_EQ(AxisTickValue(mixed, 1), 0.0);
    EXPECT_EQ(AxisTickValue(mixed, 6), 100.0);
    EXPECT_EQ(AxisTickValue(mixed, 6, 2), 1.0);   // a label scaled by 10^2
}

// Extents up to the largest doubles of both signs (cells that overflow read as those) get an
// axis that covers them: its ticks, placed and labelled in steps, stay finite and in order, and
// every value of the extent falls inside it.
TEST(ComputeNiceAxis, ExtentsNearTheDoubleLimit)
{
    const double big = std::numeric_limits<double>::max();
    struct Case {
        double dmin, dmax;
        int n;
    };
    const Case cases[] = {
        {0, big, 4},   // one cell "1e400"
        {-big, 0, 4},
        {-big, big, 4},   // the width overflows
        {-big, big, 1},   // so does the raw step itself
        {-1.7e308, 1.7e308, 5},
        {0, 1.7e308, 4},
        {1e308, big, 3},   // one-sided, away from zero
        {-1e-300, 1e308, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dmin << " .. " << c.dmax << ", n = " << c.n);
        const ValueAxis axis = ComputeNiceAxis(c.dmin, c.dmax, c.n);
        EXPECT_TRUE(std::isfinite(axis.step));
        EXPECT_GE(axis.nIntervals, 1);
        EXPECT_LE(axis.nIntervals, 4 * c.n + 2);
        EXPECT_GE(AxisFraction(axis, c.dmin), 0.0) << "the minimum inside the axis";
        EXPECT_LT(AxisFraction(axis, c.dmin), AxisFraction(axis, c.dmax));
        EXPECT_LE(AxisFraction(axis, c.dmax), 1.0) << "the maximum inside the axis";
        double previous = -std::numeric_limits<double>::infinity();
        for (int i = 0; i <= axis.nIntervals; ++i) {
            const double label = AxisTickValue(axis, i, 306);
            EXPECT_TRUE(std::isfinite(label)) << i;
            EXPECT_GT(label, previous) << i;
            previous = label;
        }
    }
    // 0 .. 1.7e308 in four: steps of 5e307, labels 0 .. 200 at 10^306.
    const ValueAxis axis = ComputeNiceAxis(0, 1.7e308, 4);
    EXPECT_EQ(axis.step, 5e307);
    EXPECT_EQ(axis.nIntervals, 4);
    EXPECT_FALSE(axis.endsInRange);
    EXPECT_DOUBLE_EQ(AxisTickValue(axis, 4, 306), 200);
    EXPECT_DOUBLE_EQ(AxisValueAt(axis, 50, 100), 1e308);
}

// An extent no caller should pass (cells reading as infinity or NaN, reversed, or too wide for
// a double) still gives a finite axis with at least one interval.
TEST(ComputeNiceAxis, UnusableExtentsGiveAFiniteAxis)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double dmin, dmax;
        double axisMin, axisMax;
    };
    const Case cases[] = {
        {0, inf, 0, 1.2},                        // a cell of "1e999"
        {-inf, inf, 0, 1.2}, {nan, 5, 0, 1.2},   // a cell such as "nan"
        {0, 5e-324, 0, 1.2},                     // width underflows to a zero step
        {90, -10, -20, 100},                     // reversed: taken the right way round
        {5, 5, 0, 6},                            // degenerate: widened to 0 .. 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dmin << " .. " << c.dmax);
        const ValueAxis axis = ComputeNiceAxis(c.dmin, c.dmax, 4);
        EXPECT_GE(axis.nIntervals, 1);
        EXPECT_GT(axis.step, 0);
        EXPECT_NEAR(axis.axisMin, c.axisMin, 1e-12);
        EXPECT_NEAR(axis.axisMax, c.axisMax, 1e-12);
    }
}

TEST(AxisRanging, WideningAndTargetCounts)
{
    struct Widen {
        double min, max, widenedMin, widenedMax;
    };
    const Widen widen[] = {
        {5, 5, 0, 5},      // positive: from 0
        {-2, -2, -2, 0},   // negative: up to 0
        {0, 0, 0, 1},      // zero: 0 .. 1
        {1, 3, 1, 3},      // not degenerate: unchanged
    };
    for (const Widen& w : widen)
        EXPECT_EQ((ValueRange{w.min, w.max}.Widened()), (ValueRange{w.widenedMin, w.widenedMax}));
    // Stretched to 0 from either side, ordered.
    EXPECT_EQ((ValueRange{2, 5}.ToZero()), (ValueRange{0, 5}));
    EXPECT_EQ((ValueRange{-5, -2}.ToZero()), (ValueRange{-5, 0}));
    EXPECT_EQ((ValueRange{-1, 3}.ToZero()), (ValueRange{-1, 3}));
    EXPECT_EQ((ValueRange{4, -1}.Ordered()), (ValueRange{-1, 4}));
    EXPECT_EQ(VerticalTargetIntervals(100), 3);
    EXPECT_EQ(VerticalTargetIntervals(126), 4);
    EXPECT_EQ(VerticalTargetIntervals(200), 5);
    EXPECT_EQ(HorizontalTargetIntervals(400), 5);
}

class Scans : public testing::Test {
protected:
    // 3 columns, 3 rows; the labels read as 0.
    void SetUp() override { ASSERT_EQ(table.PasteFromText(u"Name\t5\t-2\r\nA\t7\t3\r\nB\t-4\t9"), kPasteOk); }
    CDataTable table;
};

TEST_F(Scans, Ranges)
{
    enum Kind { Columns, Column, Row, Rows };
    struct Case {
        const char* what;
        Kind kind;
        int first, count;
        bool ok;
        double min, max;
    };
    const Case cases[] = {
        {"all columns", Columns, 0, -1, true, -4, 9},
        {"columns 1 to the end", Columns, 1, -1, true, -4, 9},
        {"column 1 only", Columns, 1, 1, true, -4, 7},
        {"column 0 holds labels", Column, 0, 0, true, 0, 0},
        {"column 2", Column, 2, 0, true, -2, 9},
        {"row 0", Row, 0, 0, true, -2, 5},
        {"rows 1 to the end", Rows, 1, -1, true, -4, 9},
        {"rows 0 and 1", Rows, 0, 2, true, -2, 7},
        {"columns running past the end", Columns, 1, 3, false, 0, 0},
        {"first column past the end", Columns, 3, -1, false, 0, 0},
        {"negative first column", Columns, -1, 2, false, 0, 0},
        {"rows running past the end", Rows, 2, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<ValueRange> range;
        switch (c.kind) {
        case Columns: range = ScanColumnsMinMax(table, c.first, c.count); break;
        case Column: range = ScanColumnMinMax(table, c.first); break;
        case Row: range = ScanRowMinMax(table, c.first); break;
        case Rows: range = ScanRowsMinMax(table, c.first, c.count); break;
        }
        EXPECT_EQ(range.has_value(), c.ok);
        if (range) {
            EXPECT_EQ(*range, (ValueRange{c.min, c.max}));
        }
    }
    EXPECT_FALSE(ScanColumnMinMax(table, 3));
    EXPECT_FALSE(ScanRowMinMax(table, -1));
}

// Under the gap rule an empty cell is no number: the scans pass over it, and a range of empty
// cells alone has no extent, as an empty table has none.
TEST(ScansWithGaps, MissingValuesArePassedOver)
{
    CDataTable table;
    table.SetNumberRule({.emptyGaps = true});
    // Column 0 opens with a gap (a NaN first value must not seed the extent), column 2 is
    // all gaps, row 2 is all gaps; a 0 is still a number.
    ASSERT_EQ(table.PasteFromText(u"\t5\t\r\n-3\t0\t\r\n\t\t\r\n8\t\t"), kPasteOk);
    enum Kind { Columns, Column, Row, Rows };
    struct Case {
        const char* what;
        Kind kind;
        int first, count;
        bool ok;
        double min, max;
    };
    const Case cases[] = {
        {"all columns", Columns, 0, -1, true, -3, 8},
        {"column 0, leading gap", Column, 0, 0, true, -3, 8},
        {"column 1 with a 0 and trailing gaps", Column, 1, 0, true, 0, 5},
        {"column 2, all gaps", Column, 2, 0, false, 0, 0},
        {"columns 1 to the end", Columns, 1, -1, true, 0, 5},
        {"column 2 as a range", Columns, 2, -1, false, 0, 0},
        {"row 0, leading and trailing gaps", Row, 0, 0, true, 5, 5},
        {"row 2, all gaps", Row, 2, 0, false, 0, 0},
        {"rows 2 and 3", Rows, 2, 2, true, 8, 8},
        {"row 2 as a range", Rows, 2, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<ValueRange> range;
        switch (c.kind) {
        case Columns: range = ScanColumnsMinMax(table, c.first, c.count); break;
        case Column: range = ScanColumnMinMax(table, c.first); break;
        case Row: range = ScanRowMinMax(table, c.first); break;
        case Rows: range = ScanRowsMinMax(table, c.first, c.count); break;
        }
        EXPECT_EQ(range.has_value(), c.ok);
        if (range) {
            EXPECT_EQ(*range, (ValueRange{c.min, c.max}));
        }
    }
}

// Missing values are left out, wherever they stand; a range of nothing but missing values has no
// extent.
TEST_F(Scans, SkipMissingValues)
{
    CDataTable gaps;
    gaps.SetNumberRule({.emptyGaps = true});
    ASSERT_EQ(gaps.PasteFromText(u"\t5\t\r\n7\t\t\r\n-4\t9\t"), kPasteOk);
    EXPECT_EQ(ScanColumnsMinMax(gaps, 0, -1), (ValueRange{-4, 9})) << "all columns, first cell missing";
    EXPECT_EQ(ScanColumnsMinMax(gaps, 0, 2), (ValueRange{-4, 9})) << "some columns";
    EXPECT_EQ(ScanColumnMinMax(gaps, 0), (ValueRange{-4, 7})) << "column, first cell missing";
    EXPECT_EQ(ScanRowMinMax(gaps, 1), (ValueRange{7, 7})) << "row, trailing cells missing";
    EXPECT_EQ(ScanRowsMinMax(gaps, 0, -1), (ValueRange{-4, 9})) << "rows";
    EXPECT_FALSE(ScanColumnMinMax(gaps, 2)) << "a column of missing values";
    EXPECT_FALSE(ScanColumnsMinMax(gaps, 2, 1)) << "the same as columns";
}

TEST_F(Scans, EmptyTableFails)
{
    table.Clear();
    EXPECT_FALSE(ScanColumnsMinMax(table, 0, -1));
    EXPECT_FALSE(ScanColumnMinMax(table, 0));
    EXPECT_FALSE(ScanRowsMinMax(table, 0, -1));
    EXPECT_FALSE(ScanRowMinMax(table, 0));
}

}   // namespace

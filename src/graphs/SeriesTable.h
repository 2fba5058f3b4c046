#pragma once
// How the category graphs (Column, Bar, Line) read the table: each series is a column of the
// table and each category a row, or the other way round.
#include <algorithm>
#include <vector>

#include "engine/AxisRanging.h"

class CDataTable;
struct RenderFrame;

class SeriesTable {
public:
    SeriesTable() = default;
    SeriesTable(const CDataTable& table, const RenderFrame& frame, bool seriesInColumns);

    int SeriesCount() const { return m_nSeries; }
    int CategoryCount() const { return m_nCategories; }
    // The number of series s (0-based) in category c; text cells count as 0, a missing value
    // is NaN.
    double Value(int s, int c) const;
    const CDataTable& Table() const { return *m_pTable; }
    // Value(s, c) is Data()[s * SeriesStride() + c * CategoryStride()] (Data() is nullptr while
    // the table is empty).
    const double* Data() const;
    int SeriesStride() const { return m_bSeriesInColumns ? 1 : m_nCategories; }
    int CategoryStride() const { return m_bSeriesInColumns ? m_nSeries : 1; }
    bool SeriesInColumns() const { return m_bSeriesInColumns; }
    // In a stack, true when no later series of category c has a value on the same side of 0
    // as series s (0 counts as non-negative): its segment ends the stack on that side. A
    // missing value has no side: it is never outermost and never follows one.
    bool IsOutermost(int s, int c) const;

private:
    const CDataTable* m_pTable = nullptr;
    int m_nSeries = 0;
    int m_nCategories = 0;
    bool m_bSeriesInColumns = false;
};

// The two stacks of one category: the totals of its non-negative and of its negative values,
// each summed in series order and saturated, and the totals before each side's last value
// (where the outermost segment of the side starts). A missing value adds to neither side.
struct StackTotals {
    double positive = 0.0;
    double negative = 0.0;
    double positiveBase = 0.0;
    double negativeBase = 0.0;
    bool hasPositive = false;
    bool hasNegative = false;
};

// Calls total(c, StackTotals) for every category in order, reading the table in its own order.
// A sum of one sign that overflows stays at the largest double once saturated, so the sums
// are saturated once at the end, as saturating every step would leave them.
template <class Total>
void ForEachStackTotal(const SeriesTable& series, Total total);

// The value extent of the Column and Bar graphs: the stack sums of the categories (or the
// whole table), replaced by the specified range when auto-ranging is off, with 0 forced in
// when it is on; then widened. A reversed range is taken smaller value first.
ValueRange ComputeCategoryValueExtent(const SeriesTable& series, bool stacked, bool autoRange, double rangeMin,
                                      double rangeMax);

template <class Total>
void ForEachStackTotal(const SeriesTable& series, Total total)
{
    const int n = series.SeriesCount(), C = series.CategoryCount();
    const double* data = series.Data();
    if (n <= 0 || C <= 0 || data == nullptr)
        return;
    const long long ss = series.SeriesStride(), cs = series.CategoryStride();
    auto finish = [](StackTotals& t) {
        t.positive = Saturated(t.positive);
        t.negative = Saturated(t.negative);
        t.positiveBase = Saturated(t.positiveBase);
        t.negativeBase = Saturated(t.negativeBase);
    };
    auto add = [](StackTotals& t, double v) {
        if (v < 0) {
            t.negativeBase = t.negative;
            t.negative += v;
            t.hasNegative = true;
        } else if (v >= 0) {
            t.positiveBase = t.positive;
            t.positive += v;
            t.hasPositive = true;
        }
    };
    if (series.SeriesInColumns()) {
        for (int c = 0; c < C; ++c) {
            // Locals, so that the sums stay in registers.
            double positive = 0.0, negative = 0.0, positiveBase = 0.0, negativeBase = 0.0;
            bool hasPositive = false, hasNegative = false;
            const double* row = data + c * cs;
            for (int s = 0; s < n; ++s) {
                const double v = row[s];
                if (v < 0) {
                    negativeBase = negative;
                    negative += v;
                    hasNegative = true;
                } else if (v >= 0) {
                    positiveBase = positive;
                    positive += v;
                    hasPositive = true;
                }
            }
            StackTotals t{positive, negative, positiveBase, negativeBase, hasPositive, hasNegative};
            finish(t);
            total(c, t);
        }
        return;
    }
    // Series in rows: a block of categories at a time, each row's part of it read in order.
    constexpr int kBlock = 4096;
    std::vector<StackTotals> block(size_t(std::min(C, kBlock)));
    for (int c0 = 0; c0 < C; c0 += kBlock) {
        const int c1 = std::min(C, c0 + kBlock);
        std::fill(block.begin(), block.end(), StackTotals{});
        for (int s = 0; s < n; ++s) {
            const double* line = data + s * ss;
            for (int c = c0; c < c1; ++c)
                add(block[c - c0], line[c]);
        }
        for (int c = c0; c < c1; ++c) {
            finish(block[c - c0]);
            total(c, block[c - c0]);
        }
    }
}

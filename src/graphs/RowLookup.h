#pragma once
// Rows of values on a vertical value axis, for passes over every cell of a large table: the
// row of a value without a division, and whether a value stays on a row by two comparisons.
#include <climits>
#include <cmath>
#include <vector>

#include "engine/AxisRanging.h"

// The row that stands for a missing (NaN) value, which has no row: a break in a polyline.
constexpr int kNoRow = INT_MIN;

// The row of a value on a vertical value axis: bottom - TruncPixel(AxisFraction(axis, v) * height).
struct RowMap {
    ValueAxis axis;
    int bottom = 0;
    int height = 0;
    int operator()(double v) const;
};

// The rows of a RowMap clamped to lo .. hi, which changes nothing for a caller that draws only
// between them: a guess from the scale, within a row of the row itself, put right against a
// table of the least value on each row or above. Rows fall as values rise whenever the plot has
// height, so the table holds for every value; otherwise (and for few lookups) each row is worked
// out in full.
class RowLookup {
public:
    // The map is copied. The table takes some 64 evaluations of the map per row, so it is made
    // only when the lookups expected outnumber those.
    RowLookup(const RowMap& rows, long long lo, long long hi, long long lookups);

    int operator()(double v) const
    {
        // NaN and +infinity are worked out in full: no entry of the table lies above +infinity.
        if (!m_table || !(v < HUGE_VAL))
            return Exact(v);
        // Near lo .. hi the guess differs from bottom - AxisFraction(v) * height by far less
        // than half a row (far beyond, both clamp to the same end), so the row nearest to it,
        // lo + y, is within one of the row: the row is the one above it plus the count of that
        // row and the guessed one that v lies below.
        const double guess = double(m_rows.bottom) - (v - m_rows.axis.axisMin) * m_scale;
        const int y = int((guess < m_lo ? m_lo : guess > m_hi ? m_hi : guess) - m_lo + 0.5);
        const double* least = m_least.data() + y;   // least[0]: the row above the guessed one
        return m_lo + y - 1 + int(v < least[0]) + int(v < least[1]);
    }

    // The rows of v[i * step] for i < n, each left out where it repeats the row before, into
    // out (room for n); returns how many. Where many points share a pixel column they mostly
    // stay on the row of the point before, which two comparisons tell. A run of NaN values is
    // one kNoRow, and the row after it is kept even where it repeats the row before the run.
    int DistinctRows(const double* v, long long step, int n, int* out) const;

    // The values on row y (lo .. hi) are lower .. upper, upper excluded; an empty range where
    // there is no table or y is kNoRow.
    void Bounds(int y, double& lower, double& upper) const
    {
        if (!m_table || y == kNoRow) {
            lower = 1.0;
            upper = 0.0;
            return;
        }
        lower = m_least[size_t(y - m_lo + 1)];
        upper = m_least[size_t(y - m_lo)];
    }

private:
    int Exact(double v) const;

    RowMap m_rows;
    int m_lo, m_hi;
    bool m_table = false;
    double m_scale = 0;
    // least[r - lo + 1]: the least value on row r or above, for r in lo .. hi - 1; every value
    // lies below row lo - 1 and none below row hi, so that v < least[r - lo + 1] says "row > r"
    // for every r from lo - 1 to hi.
    std::vector<double> m_least;
};

// The rows of a run of values read one by one: a value on the row of the one before is told by
// two comparisons.
class RowCursor {
public:
    explicit RowCursor(const RowLookup& rows) : m_rows(rows) {}

    int operator()(double v)
    {
        if (v >= m_lower && v < m_upper)
            return m_y;
        m_y = m_rows(v);
        m_rows.Bounds(m_y, m_lower, m_upper);
        return m_y;
    }

private:
    const RowLookup& m_rows;
    int m_y = 0;
    double m_lower = 1.0, m_upper = 0.0;   // no value yet
};

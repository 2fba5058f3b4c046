/*
 * Builds RowLookup's table by a binary search, row by row, over order-preserving integer keys of
 * the finite doubles. It also reduces a strided run of values to its distinct rows, where Bounds
 * of the last new row settles most values by two comparisons.
 */
#include "graphs/RowLookup.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/PixelMath.h"

int RowMap::operator()(double v) const { return bottom - TruncPixel(AxisFraction(axis, v) * height); }

namespace {

// The order-preserving integer of a double, and back.
int64_t KeyOf(double v)
{
    int64_t k;
    std::memcpy(&k, &v, sizeof k);
    // Negative doubles have the sign bit set, and subtracting from INT64_MIN reverses their order,
    // so -0.0 (bits equal to INT64_MIN) and +0.0 both map to key 0.
    return k < 0 ? int64_t(INT64_MIN) - k : k;
}
double DoubleOf(int64_t k)
{
    if (k < 0)
        k = int64_t(INT64_MIN) - k;
    double v;
    std::memcpy(&v, &k, sizeof v);
    return v;
}

}   // namespace

RowLookup::RowLookup(const RowMap& rows, long long lo, long long hi, long long lookups)
    : m_rows(rows), m_lo(int(lo)), m_hi(int(hi))
{
    const ValueAxis& axis = rows.axis;
    // The last test checks that rows fall as values rise, which the binary search below depends
    // on.
    m_table = lookups > 64 * (hi - lo) && rows.height > 0 && axis.endsInRange && axis.span > 0 &&
              std::isfinite(axis.span) && rows(-DBL_MAX) >= rows(DBL_MAX);
    if (!m_table)
        return;
    m_scale = double(rows.height) / axis.span;
    m_least.resize(size_t(m_hi - m_lo + 2));
    m_least.front() = HUGE_VAL;
    m_least.back() = -HUGE_VAL;
    for (int r = m_lo; r < m_hi; ++r) {
        double& least = m_least[size_t(r - m_lo + 1)];
        int64_t a = KeyOf(-DBL_MAX), b = KeyOf(DBL_MAX);
        if (rows(DoubleOf(b)) > r) {
            least = HUGE_VAL;   // no finite value reaches row r
            continue;
        }
        // Finds the least key whose value maps to row r or above (a row number no greater than r),
        // halving a range of nearly 2^64 keys about 64 times.
        while (a < b) {
            // b - a may exceed int64_t's range.
            const int64_t mid = int64_t(uint64_t(a) + (uint64_t(b) - uint64_t(a)) / 2);
            if (rows(DoubleOf(mid)) <= r)
                b = mid;
            else
                a = mid + 1;
        }
        least = DoubleOf(a);
    }
}

int RowLookup::Exact(double v) const { return std::clamp(m_rows(v), m_lo, m_hi); }

int RowLookup::DistinctRows(const double* v, long long step, int n, int* out) const
{
    if (n <= 0)
        return 0;
    int count = 0, y = std::isnan(*v) ? kNoRow : (*this)(*v);
    out[count++] = y;
    double lower, upper;
    Bounds(y, lower, upper);
    for (int i = 1; i < n; ++i) {
        v += step;
        const double x = *v;
        if (x >= lower && x < upper)
            continue;
        const int row = std::isnan(x) ? kNoRow : (*this)(x);
        // A NaN after a NaN gives kNoRow again and is skipped here, so a run of them yields one
        // entry.
        if (row == y)
            continue;
        y = row;
        out[count++] = y;
        Bounds(y, lower, upper);
    }
    return count;
}

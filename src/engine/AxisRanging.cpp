#include "engine/AxisRanging.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "data/DataTable.h"

namespace {

// 10^e as two factors, each inside the double range for any e a double's exponent can need.
void PowersOfTen(int e, double& first, double& second)
{
    const int half = e / 2;
    first = std::pow(10.0, half);
    second = std::pow(10.0, e - half);
}

double NiceStep(double rawStep)
{
    // Beyond the largest double the only step of the 1-2-5 form there is.
    if (!std::isfinite(rawStep))
        return 1e308;
    // The mantissa by division by an exact power of ten rather than 10^(log10 r - e), so
    // that ties such as 3.5 stay exact ties and keep the smaller candidate.
    const int exponent = int(std::floor(std::log10(rawStep)));
    double first = 0, second = 0;
    PowersOfTen(-exponent, first, second);
    const double mantissa = exponent >= 0 ? rawStep / std::pow(10.0, exponent) : rawStep * first * second;
    double best = 1;
    for (double candidate : {2.0, 5.0, 10.0})
        if (std::fabs(mantissa - candidate) < std::fabs(mantissa - best))   // a tie keeps the smaller
            best = candidate;
    PowersOfTen(exponent, first, second);
    double step = best * first * second;
    // Near the largest double a larger candidate may not exist: take the next smaller one.
    for (double smaller : {5.0, 2.0, 1.0})
        if (!std::isfinite(step) && smaller < best)
            step = smaller * first * second;
    return step;
}

// Bounded so that no conversion to int overflows; a finite extent never comes near the bound.
int CeilToInt(double x) { return x < 1e6 ? int(std::ceil(x)) : 1000000; }

// Intervals from 0 to |value|, with at least a quarter step of room beyond the value.
int IntervalsToReach(double value, double step)
{
    const double steps = std::fabs(value / step);
    int count = CeilToInt(steps);
    if (count - steps < 0.25)
        ++count;
    return count;
}

// The laid-out axis in steps: every quantity is a count of steps, so nothing overflows even
// when the axis ends lie beyond the largest double.
ValueAxis Layout(double dmin, double dmax, double rawStep)
{
    ValueAxis axis;
    axis.dataMin = dmin;
    axis.dataMax = dmax;
    axis.step = NiceStep(rawStep);
    const double step = axis.step;

    if (dmax <= 0 || dmin >= 0) {
        axis.nIntervals = CeilToInt(std::fabs((dmax - dmin) / step));
        (dmin >= 0 ? axis.nAbove : axis.nBelow) = axis.nIntervals;
    } else {
        axis.nBelow = IntervalsToReach(dmin, step);
        axis.nAbove = IntervalsToReach(dmax, step);
        axis.nIntervals = axis.nBelow + axis.nAbove;
    }

    // At most one extension, when the extreme value has less than a quarter step of room.
    if (dmax <= 0) {
        double top = -std::fabs(std::trunc(dmax / step));   // the first tick at or above dmax
        if (top == 0)
            top = 0.0;   // not -0, which a label would show as "-0"
        axis.firstTick = top - axis.nIntervals;
        if (dmin / step - axis.firstTick < 0.25) {
            axis.firstTick -= 1;
            axis.nIntervals = ++axis.nBelow;
        }
    } else if (dmin >= 0) {
        axis.firstTick = std::fabs(std::trunc(dmin / step));   // the first tick at or below dmin
        if (axis.firstTick + axis.nIntervals - dmax / step < 0.25)
            axis.nIntervals = ++axis.nAbove;
    } else {
        axis.firstTick = -axis.nBelow;
    }
    axis.axisMin = axis.firstTick * step;
    axis.axisMax = (axis.firstTick + axis.nIntervals) * step;
    if (axis.axisMax == 0)
        axis.axisMax = 0.0;
    axis.span = axis.nIntervals * step;
    axis.endsInRange = std::isfinite(axis.axisMin) && std::isfinite(axis.axisMax) && std::isfinite(axis.span);
    axis.axisMin = Saturated(axis.axisMin);
    axis.axisMax = Saturated(axis.axisMax);
    axis.span = Saturated(axis.span);
    return axis;
}

bool IsUsable(const ValueAxis& axis)
{
    return std::isfinite(axis.step) && axis.step > 0 && std::isfinite(axis.firstTick) && axis.nIntervals >= 1;
}

}   // namespace

ValueAxis ComputeNiceAxis(double dmin, double dmax, int targetIntervals)
{
    // An extent that is not finite gets the axis of the empty extent instead of unbounded
    // interval counts.
    const int n = targetIntervals < 1 ? 1 : targetIntervals;
    const ValueRange data = ValueRange{dmin, dmax}.Ordered().Widened();
    dmin = data.min;
    dmax = data.max;
    if (std::isfinite(dmin) && std::isfinite(dmax)) {
        double rawStep = (dmax - dmin) / n;
        if (std::isinf(rawStep))
            rawStep = dmax / n - dmin / n;   // the width alone overflows; this may still be infinite
        if (rawStep > 0) {
            const ValueAxis axis = Layout(dmin, dmax, rawStep);
            if (IsUsable(axis))
                return axis;
        }
    }
    return Layout(0.0, 1.0, 1.0 / n);
}

double AxisTickValue(const ValueAxis& axis, int i, int powerOfTen)
{
    const double index = axis.firstTick + i;
    if (powerOfTen == 0)
        return Saturated(index * axis.step);
    double first = 0, second = 0;
    PowersOfTen(powerOfTen, first, second);
    return Saturated(index * (axis.step / first / second));
}

double AxisValueAt(const ValueAxis& axis, double pixels, int length)
{
    if (axis.endsInRange)
        return Saturated(axis.axisMin + (axis.span / length) * pixels);
    return Saturated((axis.firstTick + pixels / length * axis.nIntervals) * axis.step);
}

int VerticalTargetIntervals(int heightPixels) { return ((heightPixels / 25) + 3) / 2; }
int HorizontalTargetIntervals(int widthPixels) { return ((widthPixels / 50) + 3) / 2; }

namespace {

// The last index of first .. first + count - 1 (count -1: up to the end), or -1 when the
// range does not lie inside 0 .. size - 1.
int64_t LastOfRange(int first, int count, int size)
{
    if (first < 0 || first >= size)
        return -1;
    const int64_t last = count == -1 ? int64_t(size) - 1 : int64_t(first) + count - 1;
    return last < size ? last : -1;
}

}   // namespace

namespace {

// The extremes of some numbers, running from an empty range: a missing value (NaN) fails both
// comparisons and is passed over.
struct Extremes {
    double lo = HUGE_VAL;
    double hi = -HUGE_VAL;

    // Kept to two plain comparisons per value so the loop vectorises.
    void TakeAll(const double* v, size_t n)
    {
        double l = lo, h = hi;
        for (size_t i = 0; i < n; ++i) {
            l = v[i] < l ? v[i] : l;
            h = v[i] > h ? v[i] : h;
        }
        lo = l;
        hi = h;
    }
    // n numbers each `stride` apart.
    void TakeEvery(const double* v, size_t n, size_t stride)
    {
        double l = lo, h = hi;
        for (size_t i = 0; i < n; ++i, v += stride) {
            l = *v < l ? *v : l;
            h = *v > h ? *v : h;
        }
        lo = l;
        hi = h;
    }
    // Nothing when no number was taken, as for an empty table.
    std::optional<ValueRange> Found() const
    {
        if (lo > hi)
            return std::nullopt;
        return ValueRange{lo, hi};
    }
};

}   // namespace

std::optional<ValueRange> ScanColumnsMinMax(const CDataTable& table, int firstColumn, int count)
{
    const int64_t last = LastOfRange(firstColumn, count, table.GetColumnCount());
    if (!table.IsValid() || last < 0)
        return std::nullopt;
    const double* values = table.Values();
    const size_t columns = size_t(table.GetColumnCount()), width = size_t(last - firstColumn + 1);
    Extremes extremes;
    if (width == columns) {
        extremes.TakeAll(values, size_t(table.GetCellCount()));
        return extremes.Found();
    }
    for (size_t r = 0; r < size_t(table.GetRowCount()); ++r)
        extremes.TakeAll(values + r * columns + size_t(firstColumn), width);
    return extremes.Found();
}

std::optional<ValueRange> ScanColumnMinMax(const CDataTable& table, int column)
{
    if (!table.IsColumnInRange(column))
        return std::nullopt;
    Extremes extremes;
    extremes.TakeEvery(table.Values() + column, size_t(table.GetRowCount()), size_t(table.GetColumnCount()));
    return extremes.Found();
}

std::optional<ValueRange> ScanRowMinMax(const CDataTable& table, int row)
{
    if (!table.IsRowInRange(row))
        return std::nullopt;
    const size_t columns = size_t(table.GetColumnCount());
    Extremes extremes;
    extremes.TakeAll(table.Values() + size_t(row) * columns, columns);
    return extremes.Found();
}

std::optional<ValueRange> ScanRowsMinMax(const CDataTable& table, int firstRow, int count)
{
    const int64_t last = LastOfRange(firstRow, count, table.GetRowCount());
    if (!table.IsValid() || last < 0)
        return std::nullopt;
    const size_t columns = size_t(table.GetColumnCount());
    Extremes extremes;
    extremes.TakeAll(table.Values() + size_t(firstRow) * columns, size_t(last - firstRow + 1) * columns);
    return extremes.Found();
}

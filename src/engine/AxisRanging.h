#pragma once
// Value-axis ranging: extents found in the data table, widened when degenerate, and laid out
// as a step of 1, 2 or 5 times a power of ten with ends on multiples of the step.
#include <cfloat>
#include <cmath>
#include <optional>

class CDataTable;

// The smallest and the largest of some values.
struct ValueRange {
    double min = 0;
    double max = 0;

    // Grown to hold v.
    constexpr void Take(double v)
    {
        if (v > max)
            max = v;
        if (v < min)
            min = v;
    }
    // Stretched to reach 0 when it lies wholly on one side of it.
    constexpr ValueRange ToZero() const { return {min > 0 ? 0.0 : min, max < 0 ? 0.0 : max}; }
    // With min and max swapped when they are the wrong way round.
    constexpr ValueRange Ordered() const { return min > max ? ValueRange{max, min} : *this; }
    // Usable as an axis extent when min == max: 0..0 becomes 0..1, v..v becomes 0..v or v..0.
    constexpr ValueRange Widened() const
    {
        if (min != max)
            return *this;
        if (min == 0)
            return {0, 1};
        return min < 0 ? ValueRange{min, 0} : ValueRange{0, max};
    }

    friend constexpr bool operator==(const ValueRange&, const ValueRange&) = default;
};

// An axis is a step and whole intervals. Near the double limit its ends and span can lie
// beyond the largest double; axisMin, axisMax and span then hold it instead (endsInRange is
// false), and AxisFraction, AxisValueAt and AxisTickValue, which place values and label
// ticks, work in steps and never overflow.
struct ValueAxis {
    int nIntervals = 0;
    double step = 0;
    double axisMin = 0;
    double axisMax = 0;
    double span = 0;   // nIntervals * step
    int nAbove = 0;    // intervals between 0 and axisMax
    int nBelow = 0;    // intervals between axisMin and 0
    double dataMin = 0;
    double dataMax = 0;
    double firstTick = 0;   // axisMin / step, a whole number: the tick index where the axis starts
    bool endsInRange = true;
};

// Expects dmin < dmax and targetIntervals >= 1. Any finite extent, up to the largest doubles
// of both signs, gets an axis that covers it. An extent that is not finite gets the axis of
// 0..1 so that no caller ever divides by a zero or infinite span.
ValueAxis ComputeNiceAxis(double dmin, double dmax, int targetIntervals);
// The value of tick i, (firstTick + i) * step, so that the zero tick is exactly 0. With
// powerOfTen, the value divided by 10^powerOfTen (a scaled label), without overflowing where
// the tick itself would.
double AxisTickValue(const ValueAxis& axis, int i, int powerOfTen = 0);
// Where v lies along the axis: 0 at its minimum, 1 at its maximum; (v - axisMin) / span while
// the ends are in range. Inline: the scatter graph places every point of a huge table with it.
inline double AxisFraction(const ValueAxis& axis, double v)
{
    if (axis.endsInRange)
        return (v - axis.axisMin) / axis.span;
    return (v / axis.step - axis.firstTick) / axis.nIntervals;
}
// The value `pixels` along an axis `length` pixels long, the inverse of AxisFraction:
// axisMin + span / length * pixels while the ends are in range; clamped to the doubles.
double AxisValueAt(const ValueAxis& axis, double pixels, int length);
// v, or the largest double of its sign when v is infinite: sums of huge values stay drawable.
inline double Saturated(double v) { return std::isinf(v) ? std::copysign(DBL_MAX, v) : v; }
int VerticalTargetIntervals(int heightPixels);
int HorizontalTargetIntervals(int widthPixels);

// The range of the numbers (as GetValueAt reads them) of a range of the table, missing (NaN)
// values left out; nothing when the range does not lie inside the table or holds no number. A
// count of -1 runs to the last column or row.
std::optional<ValueRange> ScanColumnsMinMax(const CDataTable& table, int firstColumn, int count);
std::optional<ValueRange> ScanColumnMinMax(const CDataTable& table, int column);
std::optional<ValueRange> ScanRowMinMax(const CDataTable& table, int row);
std::optional<ValueRange> ScanRowsMinMax(const CDataTable& table, int firstRow, int count);

#include "engine/AxisRanging.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "data/DataTable.h"

void WidenDegenerateRange(double& min, double& max)
{
    if (min != max)
        return;
    if (min == 0)
        max = 1;
    else if (min < 0)
        max = 0;
    else
        min = 0;
}

namespace {

double NiceStep(double rawStep)
{
    // The mantissa by division by an exact power of ten rather than 10^(log10 r - e), so
    // that ties such as 3.5 stay exact ties and keep the smaller candidate.
    const double exponent = std::floor(std::log10(rawStep));
    const double power = std::pow(10.0, std::fabs(exponent));
    const double mantissa = exponent >= 0 ? rawStep / power : rawStep * power;
    double best = 1;
    for (double candidate : {2.0, 5.0, 10.0})
        if (std::fabs(mantissa - candidate) < std::fabs(mantissa - best))   // a tie keeps the smaller
            best = candidate;
    return best * std::pow(10.0, exponent);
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

ValueAxis Layout(double dmin, double dmax, int n)
{
    ValueAxis axis;
    axis.dataMin = dmin;
    axis.dataMax = dmax;
    axis.step = NiceStep((dmax - dmin) / n);
    const double step = axis.step;

    if (dmax <= 0 || dmin >= 0) {
        axis.nIntervals = CeilToInt(std::fabs((dmax - dmin) / step));
        (dmin >= 0 ? axis.nAbove : axis.nBelow) = axis.nIntervals;
    } else {
        axis.nBelow = IntervalsToReach(dmin, step);
        axis.nAbove = IntervalsToReach(dmax, step);
        axis.nIntervals = axis.nBelow + axis.nAbove;
    }
    axis.span = axis.nIntervals * step;

    if (dmax <= 0) {
        axis.axisMax = -std::fabs(std::trunc(dmax / step) * step);
        if (axis.axisMax == 0)
            axis.axisMax = 0.0;   // not -0, which a label would show as "-0"
        axis.axisMin = axis.axisMax - axis.span;
        if (axis.axisMin >= dmin || (dmin - axis.axisMin) / step < 0.25) {
            axis.axisMin -= step;
            axis.nIntervals = ++axis.nBelow;
            axis.span += step;
        }
    } else if (dmin >= 0) {
        axis.axisMin = std::fabs(std::trunc(dmin / step) * step);
        axis.axisMax = axis.axisMin + axis.span;
        if (axis.axisMax <= dmax || (axis.axisMax - dmax) / step < 0.25) {
            axis.axisMax += step;
            axis.nIntervals = ++axis.nAbove;
            axis.span += step;
        }
    } else {
        axis.axisMin = -axis.nBelow * step;
        axis.axisMax = axis.nAbove * step;
    }
    return axis;
}

bool IsUsable(const ValueAxis& axis)
{
    return std::isfinite(axis.step) && axis.step > 0 && std::isfinite(axis.axisMin) && std::isfinite(axis.axisMax) &&
           std::isfinite(axis.span) && axis.nIntervals >= 1;
}

}  // namespace

ValueAxis ComputeNiceAxis(double dmin, double dmax, int targetIntervals)
{
    // Cells such as "1e999" or "nan" read as infinity or NaN; such an extent, or one whose
    // width overflows, gets the axis of the empty extent instead of unbounded interval counts.
    const int n = targetIntervals < 1 ? 1 : targetIntervals;
    if (dmin > dmax)
        std::swap(dmin, dmax);
    WidenDegenerateRange(dmin, dmax);
    const double rawStep = (dmax - dmin) / n;
    if (std::isfinite(dmin) && std::isfinite(dmax) && std::isfinite(rawStep) && rawStep > 0) {
        const ValueAxis axis = Layout(dmin, dmax, n);
        if (IsUsable(axis))
            return axis;
    }
    return Layout(0.0, 1.0, n);
}

double AxisTickValue(const ValueAxis& axis, int i)
{
    const double value = axis.axisMin + i * axis.step;
    return std::fabs(value) < axis.step * 1e-9 ? 0.0 : value;
}

int VerticalTargetIntervals(int heightPixels) { return ((heightPixels / 25) + 3) / 2; }
int HorizontalTargetIntervals(int widthPixels) { return ((widthPixels / 50) + 3) / 2; }

namespace {

void Take(double value, double& min, double& max)
{
    if (value > max)
        max = value;
    if (value < min)
        min = value;
}

// The last index of first .. first + count - 1 (count -1: up to the end), or -1 when the
// range does not lie inside 0 .. size - 1.
int64_t LastOfRange(int first, int count, int size)
{
    if (first < 0 || first >= size)
        return -1;
    const int64_t last = count == -1 ? int64_t(size) - 1 : int64_t(first) + count - 1;
    return last < size ? last : -1;
}

}  // namespace

bool ScanColumnsMinMax(const CDataTable& table, int firstColumn, int count, double& min, double& max)
{
    const int64_t last = LastOfRange(firstColumn, count, table.GetColumnCount());
    if (!table.IsValid() || last < 0) {
        min = max = 0;
        return false;
    }
    min = max = table.GetValueAt(firstColumn, 0);
    for (int r = 0; r < table.GetRowCount(); ++r)
        for (int64_t c = firstColumn; c <= last; ++c)
            Take(table.GetValueAt(int(c), r), min, max);
    return true;
}

bool ScanColumnMinMax(const CDataTable& table, int column, double& min, double& max)
{
    if (!table.IsColumnInRange(column))
        return false;
    min = max = table.GetValueAt(column, 0);
    for (int r = 0; r < table.GetRowCount(); ++r)
        Take(table.GetValueAt(column, r), min, max);
    return true;
}

bool ScanRowMinMax(const CDataTable& table, int row, double& min, double& max)
{
    if (!table.IsRowInRange(row))
        return false;
    min = max = table.GetValueAt(0, row);
    for (int c = 0; c < table.GetColumnCount(); ++c)
        Take(table.GetValueAt(c, row), min, max);
    return true;
}

bool ScanRowsMinMax(const CDataTable& table, int firstRow, int count, double& min, double& max)
{
    const int64_t last = LastOfRange(firstRow, count, table.GetRowCount());
    if (!table.IsValid() || last < 0) {
        min = max = 0;
        return false;
    }
    min = max = table.GetValueAt(0, firstRow);
    for (int c = 0; c < table.GetColumnCount(); ++c)
        for (int64_t r = firstRow; r <= last; ++r)
            Take(table.GetValueAt(c, int(r)), min, max);
    return true;
}

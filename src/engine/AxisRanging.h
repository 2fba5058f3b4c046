#pragma once
// Value-axis ranging: extents found in the data table, widened when degenerate, and laid out
// as a step of 1, 2 or 5 times a power of ten with ends on multiples of the step.
class CDataTable;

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

// Makes min == max usable: 0..0 becomes 0..1, v..v becomes 0..v or v..0.
void WidenDegenerateRange(double& min, double& max);
// Expects dmin < dmax and targetIntervals >= 1. Any finite extent, up to the largest doubles
// of both signs, gets an axis that covers it. An extent that is not finite gets the axis of
// 0..1 so that no caller ever divides by a zero or infinite span.
ValueAxis ComputeNiceAxis(double dmin, double dmax, int targetIntervals);
// The value of tick i, (firstTick + i) * step, so that the zero tick is exactly 0. With
// powerOfTen, the value divided by 10^powerOfTen (a scaled label), without overflowing where
// the tick itself would.
double AxisTickValue(const ValueAxis& axis, int i, int powerOfTen = 0);
// Where v lies along the axis: 0 at its minimum, 1 at its maximum; (v - axisMin) / span while
// the ends are in range.
double AxisFraction(const ValueAxis& axis, double v);
// The value `pixels` along an axis `length` pixels long, the inverse of AxisFraction:
// axisMin + span / length * pixels while the ends are in range; clamped to the doubles.
double AxisValueAt(const ValueAxis& axis, double pixels, int length);
// v, or the largest double of its sign when v is infinite: sums of huge values stay drawable.
double Saturated(double v);
int VerticalTargetIntervals(int heightPixels);
int HorizontalTargetIntervals(int widthPixels);

// Minimum and maximum of the numbers (as GetValueAt reads them) of a range of the table;
// false when the range does not lie inside the table. A count of -1 runs to the last column
// or row. The plural scans set both results to 0 when they fail.
bool ScanColumnsMinMax(const CDataTable& table, int firstColumn, int count, double& min, double& max);
bool ScanColumnMinMax(const CDataTable& table, int column, double& min, double& max);
bool ScanRowMinMax(const CDataTable& table, int row, double& min, double& max);
bool ScanRowsMinMax(const CDataTable& table, int firstRow, int count, double& min, double& max);

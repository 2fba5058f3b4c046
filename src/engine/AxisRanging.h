#pragma once
// Value-axis ranging: extents found in the data table, widened when degenerate, and laid out
// as a step of 1, 2 or 5 times a power of ten with ends on multiples of the step.
class CDataTable;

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
};

// Makes min == max usable: 0..0 becomes 0..1, v..v becomes 0..v or v..0.
void WidenDegenerateRange(double& min, double& max);
// Expects dmin < dmax and targetIntervals >= 1. An extent that is not finite gets the axis of
// 0..1 so that no caller ever divides by a zero or infinite span.
ValueAxis ComputeNiceAxis(double dmin, double dmax, int targetIntervals);
// The value of tick i, axisMin + i * step, with the rounding residue at the zero tick (such as
// -1.2 + 6 * 0.2 = 2.2e-16, which would label as "2.22") snapped to 0.
double AxisTickValue(const ValueAxis& axis, int i);
int VerticalTargetIntervals(int heightPixels);
int HorizontalTargetIntervals(int widthPixels);

// Minimum and maximum of the numbers (as GetValueAt reads them) of a range of the table;
// false when the range does not lie inside the table. A count of -1 runs to the last column
// or row. The plural scans set both results to 0 when they fail.
bool ScanColumnsMinMax(const CDataTable& table, int firstColumn, int count, double& min, double& max);
bool ScanColumnMinMax(const CDataTable& table, int column, double& min, double& max);
bool ScanRowMinMax(const CDataTable& table, int row, double& min, double& max);
bool ScanRowsMinMax(const CDataTable& table, int firstRow, int count, double& min, double& max);

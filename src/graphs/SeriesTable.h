#pragma once
// How the category graphs (Column, Bar, Line) read the table: each series is a column of the
// table and each category a row, or the other way round.
#include "engine/AxisRanging.h"

class CDataTable;
struct RenderFrame;

class SeriesTable {
public:
    SeriesTable() = default;
    SeriesTable(const CDataTable& table, const RenderFrame& frame, bool seriesInColumns);

    int SeriesCount() const { return m_nSeries; }
    int CategoryCount() const { return m_nCategories; }
    // The number of series s (0-based) in category c; text cells count as 0.
    double Value(int s, int c) const;
    const CDataTable& Table() const { return *m_pTable; }
    // In a stack, true when no later series of category c has a value on the same side of 0
    // as series s (0 counts as non-negative): its segment ends the stack on that side.
    bool IsOutermost(int s, int c) const;

private:
    const CDataTable* m_pTable = nullptr;
    int m_nSeries = 0;
    int m_nCategories = 0;
    bool m_bSeriesInColumns = false;
};

// The value extent of the Column and Bar graphs: the stack sums of the categories (or the
// whole table), replaced by the specified range when auto-ranging is off, with 0 forced in
// when it is on; then widened. A reversed range is taken smaller value first.
ValueRange ComputeCategoryValueExtent(const SeriesTable& series, bool stacked, bool autoRange, double rangeMin,
                                      double rangeMax);

/*
 * Maps series and category indices onto the table's cells, finds which stacked segment ends its
 * side of 0, and derives the Column and Bar value extent from stack totals or a scan of every
 * column.
 */
#include "graphs/SeriesTable.h"

#include <algorithm>
#include <cmath>

#include "data/DataTable.h"
#include "engine/AxisRanging.h"
#include "engine/RenderFrame.h"

SeriesTable::SeriesTable(const CDataTable& table, const RenderFrame& frame, bool seriesInColumns)
    : m_pTable(&table), m_nSeries(seriesInColumns ? frame.nColumns : frame.nRows),
      m_nCategories(seriesInColumns ? frame.nRows : frame.nColumns), m_bSeriesInColumns(seriesInColumns)
{}

double SeriesTable::Value(int s, int c) const
{
    return m_bSeriesInColumns ? m_pTable->GetValue(s, c) : m_pTable->GetValue(c, s);
}

const double* SeriesTable::Data() const { return m_pTable ? m_pTable->Values() : nullptr; }

bool SeriesTable::IsOutermost(int s, int c) const
{
    const double v = Value(s, c);
    if (std::isnan(v))
        return false;
    const bool below = v < 0;
    // Only later series can stack beyond s; missing values are skipped, not compared.
    for (int later = s + 1; later < m_nSeries; ++later) {
        const double w = Value(later, c);
        if (!std::isnan(w) && (w < 0) == below)
            return false;
    }
    return true;
}

ValueRange ComputeCategoryValueExtent(const SeriesTable& series, bool stacked, bool autoRange, double rangeMin,
                                      double rangeMax)
{
    if (!autoRange)
        return ValueRange{rangeMin, rangeMax}.Ordered().Widened();
    ValueRange data;
    if (stacked) {
        ForEachStackTotal(series, [&](int, const StackTotals& t) {
            data.Take(t.positive);
            data.Take(t.negative);
        });
    } else {
        // An all-missing table yields no extent, leaving data at its default.
        data = ScanColumnsMinMax(series.Table(), 0, -1).value_or(data);
    }
    // With stack totals of 3 and 8, the range 3..8 becomes 0..8 before widening.
    return data.ToZero().Ordered().Widened();
}

#include "graphs/SeriesTable.h"

#include <algorithm>

#include "data/DataTable.h"
#include "engine/AxisRanging.h"
#include "engine/RenderFrame.h"

SeriesTable::SeriesTable(const CDataTable& table, const RenderFrame& frame, bool seriesInColumns)
    : m_pTable(&table),
      m_nSeries(seriesInColumns ? frame.nColumns : frame.nRows),
      m_nCategories(seriesInColumns ? frame.nRows : frame.nColumns),
      m_bSeriesInColumns(seriesInColumns)
{
}

double SeriesTable::Value(int s, int c) const
{
    return m_bSeriesInColumns ? m_pTable->GetValue(s, c) : m_pTable->GetValue(c, s);
}

bool SeriesTable::IsOutermost(int s, int c) const
{
    const bool below = Value(s, c) < 0;
    for (int later = s + 1; later < m_nSeries; ++later)
        if ((Value(later, c) < 0) == below)
            return false;
    return true;
}

ValueRange ComputeCategoryValueExtent(const SeriesTable& series, bool stacked, bool autoRange, double rangeMin,
                                      double rangeMax)
{
    if (!autoRange)
        return ValueRange{rangeMin, rangeMax}.Ordered().Widened();
    ValueRange data;
    if (stacked) {
        for (int c = 0; c < series.CategoryCount(); ++c) {
            double positive = 0.0, negative = 0.0;
            for (int s = 0; s < series.SeriesCount(); ++s) {
                const double v = series.Value(s, c);
                double& sum = v < 0 ? negative : positive;
                sum = Saturated(sum + v);
            }
            data.Take(positive);
            data.Take(negative);
        }
    } else {
        data = ScanColumnsMinMax(series.Table(), 0, -1).value_or(data);
    }
    return data.ToZero().Ordered().Widened();
}

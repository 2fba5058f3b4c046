#pragma once
// Bars too thin for their fill to show are black boxes that all reach the zero line, so where
// many of them fall on one pixel line (a column of a column graph, a row of a bar graph) all
// that shows is one black run from the zero line to the farthest value on either side. This
// keeps, per pixel line, the largest and the smallest value of the bars that cover it.
#include <limits>
#include <vector>

class CLineExtremes {
public:
    // Lines first .. end - 1; others are ignored.
    CLineExtremes(int first, int end)
        : m_nFirst(first), m_max(size_t(end > first ? end - first : 0), -std::numeric_limits<double>::infinity()),
          m_min(m_max.size(), std::numeric_limits<double>::infinity())
    {}

    int First() const { return m_nFirst; }
    int End() const { return m_nFirst + int(m_max.size()); }

    void Take(long long line, double v)
    {
        const long long i = line - m_nFirst;
        if (i < 0 || i >= (long long)m_max.size())
            return;
        if (v > m_max[size_t(i)])
            m_max[size_t(i)] = v;
        if (v < m_min[size_t(i)])
            m_min[size_t(i)] = v;
    }
    // Take of the extremes of another line's values; nothing when max < min (a line of missing
    // values only, whose extremes were never taken).
    void TakeBoth(long long line, double max, double min)
    {
        if (max < min)
            return;
        Take(line, max);
        Take(line, min);
    }

    bool Touched(int line) const { return m_max[size_t(line - m_nFirst)] >= m_min[size_t(line - m_nFirst)]; }
    double Max(int line) const { return m_max[size_t(line - m_nFirst)]; }
    double Min(int line) const { return m_min[size_t(line - m_nFirst)]; }

private:
    int m_nFirst;
    std::vector<double> m_max;
    std::vector<double> m_min;
};

#pragma once
// Indices that share a pixel: when a non-decreasing function maps many more indices than there
// are pixels (a million categories across a few hundred columns), the indices fall into runs of
// one pixel each. The cursor finds each run's end by galloping, so walking all the indices
// costs a few calls of the function per run instead of one per index.
#include <utility>

template <class F>
class CPixelRunCursor {
public:
    // f must be non-decreasing over 0 .. count - 1.
    CPixelRunCursor(int count, F f) : m_nCount(count), m_f(std::move(f)) {}

    // f(i), for i not below the last index asked for.
    int At(int i)
    {
        if (i >= m_nEnd || i < m_nFirst)
            Seek(i);
        return m_nValue;
    }
    // The run that holds the last index asked for: first .. end - 1 share At's value.
    int RunFirst() const { return m_nFirst; }
    int RunEnd() const { return m_nEnd; }

private:
    void Seek(int i)
    {
        m_nFirst = i;
        m_nValue = m_f(i);
        long long lo = i, step = 1, hi;   // f(lo) is the value; hi is past the run
        for (;;) {
            const long long probe = lo + step;
            if (probe >= m_nCount) {
                hi = m_nCount;
                break;
            }
            if (m_f(int(probe)) != m_nValue) {
                hi = probe;
                break;
            }
            lo = probe;
            step *= 2;
        }
        while (hi - lo > 1) {
            const long long mid = lo + (hi - lo) / 2;
            (m_f(int(mid)) == m_nValue ? lo : hi) = mid;
        }
        m_nEnd = int(hi);
    }

    int m_nCount;
    F m_f;
    int m_nFirst = 0;
    int m_nEnd = 0;
    int m_nValue = 0;
};

// Calls run(first, end, value) for each run of equal f over 0 .. count - 1, in order.
template <class F, class Run>
void ForEachPixelRun(int count, F f, Run run)
{
    CPixelRunCursor<F> cursor(count, std::move(f));
    for (int i = 0; i < count; i = cursor.RunEnd()) {
        const int value = cursor.At(i);
        run(i, cursor.RunEnd(), value);
    }
}

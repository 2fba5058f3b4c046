// RowLookup, RowCursor and DistinctRows give the rows of the plain RowMap clamped to lo .. hi,
// for every double: the edges of each row, the ends of the doubles, the infinities and NaN.
#include "graphs/RowLookup.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Axis {
    double min, max;
    int bottom, height;
    const char* what;
};

const Axis kAxes[] = {
    {0, 100, 300, 250, "an ordinary axis"},
    {-7.5, 3.25, 40, 37, "an axis across zero, a height that is no multiple of its intervals"},
    {1e-300, 3e-300, 100, 90, "tiny values"},
    {-DBL_MAX, DBL_MAX, 500, 480, "the whole doubles: ends beyond the range"},
    {1e308, DBL_MAX, 200, 150, "near the largest double"},
    {5, 6, 100, 1, "a plot one row high"},
    {5, 6, 100, 0, "a plot of no height: no table"},
    {0, 1e6, 20000, 19000, "a tall plot"},
};

// The lookups the two paths take: enough for the table, and too few for it.
const long long kLookups[] = {1LL << 40, 1};

// Values that test the rows' edges: for each row in lo .. hi the least value on it and the
// double below, the ends of the doubles, the infinities, NaN, zeros and random values.
std::vector<double> Probes(const RowMap& map, const RowLookup& table, int lo, int hi, std::mt19937& rng)
{
    std::vector<double> v = {0.0,
                             -0.0,
                             DBL_MAX,
                             -DBL_MAX,
                             HUGE_VAL,
                             -HUGE_VAL,
                             std::nan(""),
                             DBL_MIN,
                             -DBL_MIN,
                             std::nextafter(0.0, 1.0),
                             map.axis.axisMin,
                             map.axis.axisMax};
    for (int y = lo; y <= hi; ++y) {
        double lower, upper;
        table.Bounds(y, lower, upper);
        for (double b : {lower, upper})
            if (std::isfinite(b))
                for (double d : {b, std::nextafter(b, -HUGE_VAL), std::nextafter(b, HUGE_VAL)})
                    v.push_back(d);
    }
    std::uniform_real_distribution<double> along(-0.2, 1.2);
    for (int i = 0; i < 2000; ++i)
        v.push_back(map.axis.axisMin + along(rng) * map.axis.span);
    return v;
}

std::string Where(const Axis& a, long long lookups, int lo, int hi, double v)
{
    char text[200];
    std::snprintf(text, sizeof text, "%s, %s, rows %d .. %d, value %.17g", a.what,
                  lookups > 1 ? "with a table" : "without", lo, hi, v);
    return text;
}

TEST(RowLookupTest, RowsAreThePlainMapClamped)
{
    std::mt19937 rng(18);
    for (const Axis& a : kAxes) {
        const RowMap map{ComputeNiceAxis(a.min, a.max, 5), a.bottom, a.height};
        // Bounds within the plot, beyond it on both sides, and one row.
        const int top = a.bottom - a.height;
        const std::pair<int, int> ranges[] = {
            {top, a.bottom}, {top - 70, a.bottom + 70}, {top + a.height / 2, top + a.height / 2}};
        for (const auto& [lo, hi] : ranges) {
            // Probes include the table's row edges, which the exact path has none of.
            const RowLookup table(map, lo, hi, kLookups[0]);
            const std::vector<double> probes = Probes(map, table, lo, hi, rng);
            for (long long lookups : kLookups) {
                const RowLookup rows(map, lo, hi, lookups);
                RowCursor cursor(rows);
                std::vector<int> expected;
                for (double v : probes) {
                    const int want = std::clamp(map(v), lo, hi);
                    expected.push_back(want);
                    ASSERT_EQ(rows(v), want) << Where(a, lookups, lo, hi, v);
                    ASSERT_EQ(cursor(v), want) << "cursor: " << Where(a, lookups, lo, hi, v);
                }
                // Values in order of size meet every edge from one side, as a rising series does.
                std::vector<double> sorted = probes;
                std::sort(sorted.begin(), sorted.end(), [](double x, double y) { return x < y; });
                RowCursor rising(rows);
                for (double v : sorted)
                    ASSERT_EQ(rising(v), std::clamp(map(v), lo, hi)) << "rising: " << Where(a, lookups, lo, hi, v);

                // DistinctRows over every other value: the rows with repeats next to each other
                // dropped, a NaN (a missing value) standing as kNoRow.
                const int n = int(probes.size() / 2);
                std::vector<int> out(size_t(n) + 1, -1), want;
                for (int i = 0; i < n; ++i) {
                    const int row = std::isnan(probes[size_t(2 * i)]) ? kNoRow : expected[size_t(2 * i)];
                    if (want.empty() || want.back() != row)
                        want.push_back(row);
                }
                const int count = rows.DistinctRows(probes.data(), 2, n, out.data());
                out.resize(size_t(count));
                EXPECT_EQ(out, want) << a.what << (lookups > 1 ? ", with a table" : ", without");
            }
        }
    }
}

// Long runs on one row, as a crowded pixel column has, and no values at all.
TEST(RowLookupTest, DistinctRowsOfRunsAndOfNothing)
{
    const RowMap map{ComputeNiceAxis(0, 10, 5), 100, 100};
    const RowLookup rows(map, 0, 100, 1LL << 40);
    std::vector<double> v;
    for (int i = 0; i < 300; ++i)
        v.push_back(i < 100 ? 5.0 : i < 200 ? 5.0 + 1e-9 * i : 7.0);
    std::vector<int> out(v.size());
    ASSERT_EQ(rows.DistinctRows(v.data(), 1, int(v.size()), out.data()), 2);
    EXPECT_EQ(out[0], map(5.0));
    EXPECT_EQ(out[1], map(7.0));
    EXPECT_EQ(rows.DistinctRows(v.data(), 1, 0, out.data()), 0);
}

}   // namespace

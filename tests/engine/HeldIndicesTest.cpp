#include "engine/HeldIndices.h"

#include <vector>

#include <gtest/gtest.h>

// Each step widens the storage; every entry written before keeps its index, the held part
// covers what was asked, and it never passes the range's ends.
TEST(HeldIndices, WidensAroundWhatIsReachedAndKeepsEntries)
{
    struct Step {
        const char* what;
        long long low, high;
        long long first, last;   // held afterwards
    };
    // Range 0 .. 99, two entries an index, margin 4.
    const Step steps[] = {
        {"the first reach, a margin either side", 10, 10, 6, 14},
        {"above: at least doubled", 15, 15, 6, 23},
        {"below: at least doubled, cut at the range's start", 5, 5, 0, 23},
        {"far above: up to what is asked", 90, 90, 0, 90},
        {"beyond doubling, cut at the range's end", 95, 95, 0, 99},
    };
    std::vector<int> items;
    long long first = 0;
    std::vector<long long> written;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        HoldIndices(items, first, 2, step.low, step.high, 0, 99, 4);
        EXPECT_EQ(first, step.first);
        ASSERT_EQ(items.size(), size_t(2 * (step.last - step.first + 1)));
        for (long long index : written) {
            EXPECT_EQ(items[size_t(2 * (index - first))], int(index)) << index;
            EXPECT_EQ(items[size_t(2 * (index - first) + 1)], -int(index)) << index;
        }
        items[size_t(2 * (step.low - first))] = int(step.low);
        items[size_t(2 * (step.low - first) + 1)] = -int(step.low);
        written.push_back(step.low);
    }
}

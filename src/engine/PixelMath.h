#pragma once
// Real-to-pixel conversion: truncation toward zero, saturated so that values far outside
// any canvas (a specified range much smaller than the data) stay harmless integers.
#include <cmath>

inline int TruncPixel(double v)
{
    constexpr double kLimit = 1 << 28;
    if (!(v == v))   // NaN
        return 0;
    if (v > kLimit)
        return int(kLimit);
    if (v < -kLimit)
        return -int(kLimit);
    return int(v);   // the conversion itself truncates toward zero
}

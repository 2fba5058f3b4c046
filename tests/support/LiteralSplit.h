#pragma once
// The import's splitting as its rules state it, one character at a time, kept to check the
// table's compact form of the cells against. Header-only: the fuzz targets use it without the
// rest of the test support.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct LiteralSpan {
    int64_t start = 0, length = 0;
};

// The spans of the first cells cells of t (cells the text never reaches stay (0, 0)).
inline std::vector<LiteralSpan> LiteralSplit(std::u16string_view t, int64_t cells)
{
    std::vector<LiteralSpan> spans(static_cast<size_t>(cells));
    const int64_t n = int64_t(t.size());
    int64_t k = 0, s = 0;
    auto store = [&](int64_t start, int64_t length) {
        if (k < cells)
            spans[size_t(k)] = {start, length < 0 ? 0 : length};
        ++k;
    };
    for (int64_t j = 0; j < n; ++j) {
        if (t[size_t(j)] == u'\t') {
            store(s, j - s);
            s = j + 1;
        }
        if (t[size_t(j)] == u'\r' || j == n - 1) {
            if (j == n - 1)
                store(s > n ? n : s, n - s);
            else
                store(s, j - s);
            s = j + 2;
        }
    }
    return spans;
}

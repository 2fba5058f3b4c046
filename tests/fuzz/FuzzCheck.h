#pragma once
// A property that every input must keep; a broken one stops the fuzzer with the reason, and
// the input that broke it becomes a finding.
#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void FuzzCheck(bool holds, std::string_view what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %.*s\n", int(what.size()), what.data());
    std::abort();
}

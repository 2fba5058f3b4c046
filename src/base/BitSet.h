#pragma once
// Bit sets held in 64-bit words: bit i is bit i % 64 of word i / 64.
#include <cstddef>
#include <cstdint>
#include <vector>

inline bool TestBit(const std::vector<uint64_t>& bits, size_t i) { return ((bits[i >> 6] >> (i & 63)) & 1) != 0; }
inline void SetBit(std::vector<uint64_t>& bits, size_t i) { bits[i >> 6] |= uint64_t(1) << (i & 63); }

// Sets bit i and answers whether it was set already.
inline bool TestAndSetBit(std::vector<uint64_t>& bits, size_t i)
{
    const uint64_t mask = uint64_t(1) << (i & 63);
    const bool met = (bits[i >> 6] & mask) != 0;
    bits[i >> 6] |= mask;
    return met;
}

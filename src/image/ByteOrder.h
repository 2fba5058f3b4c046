#pragma once
// The byte orders of the files written here: BMP's fields are little-endian; PNG's, zlib's
// and the packed index words' (leftmost pixel first) are big-endian.
#include <cstdint>
#include <cstring>

inline void PutLittle16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void PutLittle32(uint8_t* p, uint32_t v)
{
    PutLittle16(p, v);
    PutLittle16(p + 2, v >> 16);
}

inline uint32_t GetLittle32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Stored in one go, which the compiler makes a byte swap and a store.
inline void PutBig32(uint8_t* p, uint32_t v)
{
    const uint8_t bytes[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    std::memcpy(p, bytes, 4);
}

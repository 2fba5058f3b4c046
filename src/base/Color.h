#pragma once
// A 24-bit colour written 0xBBGGRR (blue byte highest), the form the settings store keeps.
#include <cstdint>

struct Color {
    uint32_t ref = 0;

    static constexpr Color FromRgb(uint8_t r, uint8_t g, uint8_t b)
    {
        return {uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16)};
    }
    constexpr uint8_t R() const { return uint8_t(ref & 0xFF); }
    constexpr uint8_t G() const { return uint8_t((ref >> 8) & 0xFF); }
    constexpr uint8_t B() const { return uint8_t((ref >> 16) & 0xFF); }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0x000000};
inline constexpr Color kWhite{0xFFFFFF};
inline constexpr Color kGrey{0x808080};
inline constexpr Color kLightGrey{0xC0C0C0};

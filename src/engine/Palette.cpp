#include "engine/Palette.h"

#include <array>

#include "engine/SettingsMirrors.h"

namespace {

struct PaletteEntry {
    Color color;
    int nameId;
};

constexpr std::array<PaletteEntry, kPaletteSize> kPalette{{
    {{0xFF0000}, 6000},   // A blue
    {{0x00FFFF}, 6001},   // B yellow
    {{0x00FF00}, 6002},   // C green
    {{0x0000FF}, 6003},   // D red
    {{0x800000}, 6004},   // E dark blue
    {{0xC0C0C0}, 6005},   // F light gray
    {{0x808000}, 6006},   // G dark teal
    {{0xFFFFFF}, 6007},   // H white
    {{0xFF00FF}, 6008},   // I purple
    {{0x800080}, 6009},   // J dark purple
    {{0xFFFF00}, 6010},   // K teal
    {{0x008080}, 6011},   // L dark yellow
    {{0x008000}, 6012},   // M dark green
    {{0x808080}, 6013},   // N dark gray
    {{0x000080}, 6014},   // O dark red
    {{0x000000}, 6015},   // P black
}};

bool IsPaletteIndex(int index) { return index >= 0 && index < kPaletteSize; }

}   // namespace

Color PaletteColor(int index) { return IsPaletteIndex(index) ? kPalette[size_t(index)].color : kBlack; }

int PaletteNameId(int index) { return IsPaletteIndex(index) ? kPalette[size_t(index)].nameId : 0; }

Color SeriesColor(int slot)
{
    if (!IsPaletteIndex(slot))
        return kBlack;
    // The mirror is normally kept valid by its setter; a value planted past it still must not
    // index outside the palette.
    const std::string& order = Mirrors().colorOrder;
    std::string_view letters = IsValidColorOrder(order) ? std::string_view(order) : kDefaultColorOrder;
    return PaletteColor(letters[size_t(slot)] - 'A');
}

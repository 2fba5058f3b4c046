/*
 * A single function-local static holds the mirrors. SetColorOrderMirror stores an invalid order as
 * the default order.
 */
#include "engine/SettingsMirrors.h"

SettingsMirrors& Mirrors()
{
    static SettingsMirrors mirrors;
    return mirrors;
}

bool IsValidColorOrder(std::string_view text)
{
    if (text.size() != 16)
        return false;
    for (char c : text)
        if (c < 'A' || c > 'P')
            return false;
    return true;
}

void SetColorOrderMirror(std::string_view text)
{
    Mirrors().colorOrder = IsValidColorOrder(text) ? std::string(text) : std::string(kDefaultColorOrder);
}

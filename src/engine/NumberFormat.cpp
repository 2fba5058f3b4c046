/*
 * Numbers become label text here, and the power of ten a value axis is scaled by is chosen.
 * FormatNumber builds the base text, and FormatNumberDecimals and FitNumberText only shorten it.
 * ValueLabelWidth and ComputeScaleExponent read the process-wide scaling flags from the settings
 * mirrors.
 */
#include "engine/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/Canvas.h"
#include "engine/GraphFonts.h"
#include "engine/SettingsMirrors.h"

namespace {

// A cap on FormatNumber's result; the cut drops characters and does not round.
constexpr size_t kMaxNumberText = 20;

// The length of the longest prefix of text no longer than limit that ends on a UTF-8
// character boundary.
size_t CharBoundaryAtOrBefore(std::string_view text, size_t limit)
{
    // A byte of the form 10xxxxxx continues a UTF-8 sequence, so the loop steps back over such
    // bytes; a limit of 0 or at the end of the text is already a boundary.
    while (limit > 0 && limit < text.size() && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
        --limit;
    return limit;
}

}   // namespace

std::string FormatNumber(double value)
{
    if (value == 0)
        value = 0.0;   // -0 would print as "-0"
    // The same characters as printf's "%.15g" (to_chars promises it), without the locale and
    // the formatting machinery: a pie of ten million slices formats ten million labels.
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    std::string_view text(buffer, size_t(end - buffer));
    // Trailing zeros are stripped only from a plain decimal: in "1e+20" the zeros belong to the
    // exponent. For example "2.50" becomes "2.5" and "3." becomes "3".
    if (text.find('.') != std::string_view::npos && text.find('e') == std::string_view::npos) {
        text = text.substr(0, text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.remove_suffix(1);
    }
    return std::string(text.substr(0, kMaxNumberText));
}

std::string FormatNumberDecimals(double value, int decimals)
{
    std::string text = FormatNumber(value);
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    // An exponent stays: cutting "1.5e-07" to "1.5" would show a wrong number.
    const size_t e = std::min(text.find('e'), text.size());
    // For "3.14159" with 2 decimals, point is 1 and keep is min(7, 4) = 4, which gives "3.14".
    // With 0 decimals keep would be 2, a bare point, so the point goes too. For "1.5e-07" and 0
    // decimals this gives "1e-07".
    size_t keep = std::min(e, point + 1 + size_t(std::max(decimals, 0)));
    if (keep == point + 1)
        keep = point;
    text.erase(keep, e - keep);
    return text;
}

std::string FitNumberText(std::string_view text, const Canvas& canvas, int width)
{
    size_t length = text.size();
    // The text is shortened one whole UTF-8 character at a time and each prefix is measured again,
    // until it fits or is empty.
    while (length > 0 && canvas.GetTextExtent(text.substr(0, length)).cx > width)
        length = CharBoundaryAtOrBefore(text, length - 1);
    if (length == text.size())
        return std::string(text);
    std::string fitted(text.substr(0, length));
    const size_t lastNonZero = fitted.find_last_not_of('0');
    // An all-zero prefix such as "000" has no non-zero character and is left as it is.
    if (lastNonZero != std::string::npos)
        fitted.erase(lastNonZero + 1);
    if (!fitted.empty() && fitted.back() == '.')
        fitted.pop_back();
    return fitted;
}

int ValueLabelWidth()
{
    const SettingsMirrors& mirrors = Mirrors();
    // Only the no-scaling mode uses the user's digit count. Otherwise 4 is used, plus one, so the
    // default width is five '0' glyphs plus 2 pixels.
    int digits = (mirrors.scalingFlags & kScaleNone) ? mirrors.scaleDigits : 4;
    digits = std::clamp(digits + 1, 3, 20);
    return TheGraphFonts().axisTitle.Measure(std::string(size_t(digits), '0')).cx + 2;
}

ScaleDecision ComputeScaleExponent(double dmin, double dmax, double step)
{
    ScaleDecision decision;
    const double big = std::max(std::fabs(dmin), std::fabs(dmax));
    // Zero or non-finite data, or a step that is not a positive finite number, leaves the axis
    // unscaled with factor 1. The kScaleNone flag ends the same way, because neither block below
    // runs.
    if (big == 0 || step == 0 || !std::isfinite(big) || !(step > 0 && std::isfinite(step)))
        return decision;
    const unsigned flags = Mirrors().scalingFlags;

    bool decided = false;
    if (flags & kScaleDefault) {
        const double magnitude = std::log10(big);
        // A small fractional range is scaled by its step. A step of 0.002 gives log10 of -2.69,
        // which truncates to -2.
        if (step < 0.1 && std::fabs(dmin) < 1 && std::fabs(dmax) < 1) {
            decision.exponent = int(std::trunc(std::log10(step)));
            decided = true;
        } else if (magnitude >= 3) {
            // Large values take the multiple of 3 at or below their magnitude: 45000 gives
            // floor(4.65) = 4, so the exponent is 3. An exact power such as 1000 drops one step to
            // exponent 0.
            decision.exponent = 3 * (int(std::floor(magnitude)) / 3);
            if (std::pow(10.0, decision.exponent) == big)
                decision.exponent -= 3;
            decided = true;
        } else if (magnitude <= -1) {
            decision.exponent = int(std::floor(magnitude));
            decided = true;
        }
        decision.scaled = decided;
    }
    // This runs under the scientific flag, or under the default flag when no case matched; with
    // both flags set it overrides the default's exponent. Without the scientific flag, exponents 1
    // and 2 become 0, so values from 10 to 999 stay unscaled.
    if ((flags & kScaleScientific) || ((flags & kScaleDefault) && !decided)) {
        decision.exponent = int(std::floor(std::log10(big)));
        if (!(flags & kScaleScientific) && (decision.exponent == 1 || decision.exponent == 2))
            decision.exponent = 0;
        decision.scaled = decision.exponent != 0;
    }
    decision.factor = std::pow(10.0, decision.exponent);
    return decision;
}

#pragma once
// The four settings that the drawing code reads instead of the preferences record.
// One process-wide copy; the view (or the command-line renderer) refreshes it.
#include <string>
#include <string_view>

inline constexpr std::string_view kDefaultColorOrder = "ABCDEFGHIJKLMNOP";

// Scaling flag bits.
enum ScalingFlag : unsigned {
    kScaleDefault = 0x01,      // the program's own autoscaling
    kScaleScientific = 0x02,   // always "x 10" with an exponent
    kScaleNone = 0x04,         // no scaling; labels keep ScaleDigits digits
    kScaleWordThousands = 0x08,
    kScaleWordMillions = 0x10,
    kScaleWordBillions = 0x20,
};

struct SettingsMirrors {
    std::string colorOrder{kDefaultColorOrder};   // always 16 letters A to P
    int fillType = 1;                             // 0 greys and hatches, 1 colours
    unsigned scalingFlags = kScaleDefault;
    int scaleDigits = 5;
};

SettingsMirrors& Mirrors();

// True when text is exactly 16 letters, each one of A to P.
bool IsValidColorOrder(std::string_view text);
// Stores text as the colour order, or the default order when it is not valid.
void SetColorOrderMirror(std::string_view text);

/*
 * Reads the application-wide preferences from section "Preferences" into fields held within the
 * dialogs' ranges, and writes them all back under the same names. Load runs at construction and
 * Save at destruction, so the store must outlive the record. Load also passes Colors to the
 * colour-order mirror, while ApplyToMirrors copies three other fields into the process-wide
 * mirrors and must be called on its own.
 */
#include "settings/Preferences.h"

#include <algorithm>

#include "engine/SettingsMirrors.h"

Preferences::Preferences(IProfileStore& store) : CProfileSection(store) { Load(); }

Preferences::~Preferences() { Save(); }

void Preferences::Load()
{
    SetSection(std::string(kSection));
    Type = GetInt("Type", 5);
    SaveFolder = GetString("SaveFolder", "\\My Documents");
    // Any other number reads as set, as the dialog's check box shows it.
    WarnOnPaste = GetInt("WarnOnPaste", 0) != 0 ? 1 : 0;
    BMPtype = GetInt("BMPtype", 2);
    // The drawing takes anything but 0 as colours.
    FillType = GetInt("FillType", 1) != 0 ? 1 : 0;
    LastFile = GetString("LastFile", "GraphImage");
    // Out-of-range sizes are clamped: a stored 50 reads as 100, and 100000 as 8192.
    Width = std::clamp(GetInt("Width", 480), kMinSize, kMaxSize);
    Height = std::clamp(GetInt("Height", 180), kMinSize, kMaxSize);
    // A negative stored value turns into a large unsigned one, and normalising then keeps only one
    // style bit and the word bits.
    Scaling = int(NormalisedScaling(unsigned(GetInt("Scaling", 1))));
    ScaleDigits = std::clamp(GetInt("ScaleDigits", 5), kMinScaleDigits, kMaxScaleDigits);
    Colors = GetString("Colors", std::string(kDefaultColorOrder));
    if (!IsValidColorOrder(Colors))
        Colors = kDefaultColorOrder;
    SetColorOrderMirror(Colors);
    // Only the low 24 bits of the stored integer are kept as the colour.
    ScreenBkg = Color{uint32_t(GetInt("ScreenBkg", int(kWhite.ref))) & 0xFFFFFFu};
    Numbers = GetInt("Numbers", 1) != 0 ? 1 : 0;
    Labels = GetInt("Labels", 1) != 0 ? 1 : 0;
    EmptyCells = GetInt("EmptyCells", kDefaultEmptyCells) != 0 ? 1 : 0;
    ImageFile = GetInt("ImageFile", 1);
    Version = GetString("Version", "");
}

unsigned Preferences::NormalisedScaling(unsigned flags)
{
    // One style, the first set in this order (the default method when none is), and the
    // scale words whatever the style: what the autoscaling dialog shows and writes.
    unsigned style = kScaleDefault;
    // The loop keeps the earliest style in this order, so flags holding both kScaleScientific and
    // kScaleNone keep kScaleScientific only.
    for (unsigned bit : {kScaleDefault, kScaleScientific, kScaleNone}) {
        if (flags & bit) {
            style = bit;
            break;
        }
    }
    return style | (flags & (kScaleWordThousands | kScaleWordMillions | kScaleWordBillions));
}

void Preferences::Save()
{
    WriteInt("Type", Type);
    WriteString("SaveFolder", SaveFolder);
    WriteInt("WarnOnPaste", WarnOnPaste);
    WriteInt("BMPtype", BMPtype);
    WriteInt("FillType", FillType);
    WriteString("LastFile", LastFile);
    WriteInt("Width", Width);
    WriteInt("Height", Height);
    WriteInt("Scaling", Scaling);
    WriteInt("ScaleDigits", ScaleDigits);
    WriteString("Colors", Colors);
    WriteInt("ScreenBkg", int(ScreenBkg.ref));
    WriteInt("Numbers", Numbers);
    WriteInt("Labels", Labels);
    WriteInt("EmptyCells", EmptyCells);
    // ImageFile and Version are overwritten on every save, so what the store held for them never
    // survives a save: ImageFile becomes 0 and Version the current one.
    ImageFile = 0;
    WriteInt("ImageFile", ImageFile);
    Version = kCurrentVersion;
    WriteString("Version", Version);
}

NumberRule Preferences::NumberReading() const
{
    return {.asShown = Numbers != 0, .fallback = LocaleDecimalMark(), .emptyGaps = EmptyCells != 0};
}

void Preferences::ApplyToMirrors() const
{
    SettingsMirrors& mirrors = Mirrors();
    mirrors.fillType = FillType;
    mirrors.scalingFlags = unsigned(Scaling);
    mirrors.scaleDigits = ScaleDigits;
}

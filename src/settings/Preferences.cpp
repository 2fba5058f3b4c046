#include "settings/Preferences.h"

#include <algorithm>

#include "engine/SettingsMirrors.h"

Preferences::Preferences(IProfileStore& store) : CProfileSection(store)
{
    Load();
}

Preferences::~Preferences()
{
    Save();
}

void Preferences::Load()
{
    SetSection(std::string(kSection));
    Type = GetInt("Type", 5);
    SaveFolder = GetString("SaveFolder", "\\My Documents");
    WarnOnPaste = GetInt("WarnOnPaste", 0);
    BMPtype = GetInt("BMPtype", 2);
    FillType = GetInt("FillType", 1);
    LastFile = GetString("LastFile", "GraphImage");
    Width = std::clamp(GetInt("Width", 480), kMinSize, kMaxSize);
    Height = std::clamp(GetInt("Height", 180), kMinSize, kMaxSize);
    Scaling = GetInt("Scaling", 1);
    ScaleDigits = GetInt("ScaleDigits", 5);
    Colors = GetString("Colors", std::string(kDefaultColorOrder));
    if (!IsValidColorOrder(Colors))
        Colors = kDefaultColorOrder;
    SetColorOrderMirror(Colors);
    ScreenBkg = Color{uint32_t(GetInt("ScreenBkg", int(kWhite.ref))) & 0xFFFFFFu};
    ImageFile = GetInt("ImageFile", 1);
    Version = GetString("Version", "");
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
    ImageFile = 0;
    WriteInt("ImageFile", ImageFile);
    Version = kCurrentVersion;
    WriteString("Version", Version);
}

void Preferences::ApplyToMirrors() const
{
    SettingsMirrors& mirrors = Mirrors();
    mirrors.fillType = FillType;
    mirrors.scalingFlags = unsigned(Scaling);
    mirrors.scaleDigits = ScaleDigits;
}

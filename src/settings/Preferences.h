#pragma once
// The application-wide preferences, section "Preferences". Loaded when constructed, saved
// when destroyed; in between the fields are changed in place by the view and the dialogs.
#include <string>
#include <string_view>

#include "base/Color.h"
#include "settings/ProfileSection.h"

class Preferences : public CProfileSection {
public:
    static constexpr std::string_view kSection = "Preferences";
    static constexpr std::string_view kCurrentVersion = "1.51";
    // A stored size outside these bounds breaks the layout or exhausts memory.
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 8192;

    explicit Preferences(IProfileStore& store);
    ~Preferences() override;

    void Load();
    void Save();
    // Copies FillType, Scaling and ScaleDigits into the process-wide settings mirrors.
    void ApplyToMirrors() const;

    int WarnOnPaste = 0;
    std::string SaveFolder;
    int BMPtype = 2;
    int FillType = 1;
    std::string LastFile;
    int Width = 480;
    int Height = 180;
    int Type = 5;          // kept as stored, even outside the seven graph types
    int Scaling = 1;
    int ScaleDigits = 5;
    std::string Colors;    // always 16 letters A to P after Load
    Color ScreenBkg = kWhite;
    int ImageFile = 1;
    std::string Version;
};

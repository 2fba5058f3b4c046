#pragma once
// The application-wide preferences, section "Preferences". Loaded when constructed, saved
// when destroyed; in between the fields are changed in place by the view and the dialogs.
#include <string>
#include <string_view>

#include "base/Color.h"
#include "data/ShownNumber.h"
#include "data/TableHeadings.h"
#include "settings/ProfileSection.h"

class Preferences : public CProfileSection {
public:
    static constexpr std::string_view kSection = "Preferences";
    static constexpr std::string_view kCurrentVersion = "1.51";
    // Stored values are read into the ranges the dialogs keep, so that what a dialog shows,
    // what is drawn and what is written back agree. The size dialog's smallest size; the
    // largest keeps a damaged store from exhausting memory.
    static constexpr int kMinSize = 100;
    static constexpr int kMaxSize = 8192;
    static constexpr int kMinScaleDigits = 3;
    static constexpr int kMaxScaleDigits = 20;
    // EmptyCells when the store has none: 0 reads an empty cell as zero, 1 as a gap.
    static constexpr int kDefaultEmptyCells = 1;

    explicit Preferences(IProfileStore& store);
    ~Preferences() override;

    void Load();
    void Save();
    // Copies FillType, Scaling and ScaleDigits into the process-wide settings mirrors.
    void ApplyToMirrors() const;
    // How tables are read under Numbers and EmptyCells, the session locale's decimal mark
    // deciding for tables that cannot tell.
    NumberRule NumberReading() const;
    LabelRule LabelReading() const { return Labels != 0 ? LabelRule::Automatic : LabelRule::Off; }
    // Scaling flags as the autoscaling dialog reads them.
    static unsigned NormalisedScaling(unsigned flags);

    int WarnOnPaste = 0;   // 0 or 1
    std::string SaveFolder;
    int BMPtype = 2;
    int FillType = 1;   // 0 greys and hatches, 1 colours
    std::string LastFile;
    int Width = 480;
    int Height = 180;
    int Type = 5;          // kept as stored, even outside the seven graph types
    int Scaling = 1;       // one of the three styles, plus any of the three scale words
    int ScaleDigits = 5;   // kMinScaleDigits to kMaxScaleDigits
    std::string Colors;    // always 16 letters A to P after Load
    Color ScreenBkg = kWhite;
    int Numbers = 1;                       // 1 numbers as the spreadsheet shows them, 0 plain decimals (the old rule)
    int Labels = 1;                        // 1 a heading row and a name column are labels, 0 every cell is data
    int EmptyCells = kDefaultEmptyCells;   // 1 an empty cell is a gap (missing), 0 it is zero
    int ImageFile = 1;
    std::string Version;
};

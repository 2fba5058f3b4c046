/*
 * Draws an axis title in one of three forms chosen from the scale exponent and the scaling flags
 * of the settings mirror: plain, with a word suffix, or as "x 10" with a raised exponent.
 * ChooseTitleForm is the single place that picks the form, so ScaleSuffixWord and both drawing
 * functions always agree. In the scientific form, each drawing function measures the lead text and
 * the exponent, centres their combined width, then draws the lead, the exponent and ")" in
 * sequence.
 */
#include "engine/AxisTitle.h"

#include "engine/DrawingToolkit.h"
#include "engine/GraphFonts.h"
#include "engine/SettingsMirrors.h"

namespace {

enum class TitleForm { Plain, Word, Scientific };

// The checks run in order, so kScaleDefault with exponent 3, 6 or 9 gives a word even if
// kScaleNone is also set. kScaleDefault with exponent 4 gives Scientific, unless kScaleNone is
// set, which makes it Plain.
TitleForm ChooseTitleForm(bool scaled, int exponent)
{
    const unsigned flags = Mirrors().scalingFlags;
    if (!scaled || exponent == 0)
        return TitleForm::Plain;
    if ((flags & kScaleDefault) && (exponent == 3 || exponent == 6 || exponent == 9))
        return TitleForm::Word;
    if (flags & kScaleNone)
        return TitleForm::Plain;
    if (flags & (kScaleScientific | kScaleDefault))
        return TitleForm::Scientific;
    // No mode bit at all never scales; should a caller still ask, the title stays readable.
    return TitleForm::Plain;
}

std::string WordTitle(std::string_view title, int exponent)
{
    std::string text(title);
    text += " (";
    text += ScaleSuffixWord(true, exponent);
    text += ")";
    return text;
}

std::string ScientificLead(std::string_view title) { return std::string(title) + " (x 10"; }

}   // namespace

std::string ScaleSuffixWord(bool scaled, int exponent)
{
    // Word is chosen only for exponents 3, 6 and 9, so the default case below handles exponent 9.
    if (ChooseTitleForm(scaled, exponent) != TitleForm::Word)
        return {};
    const unsigned flags = Mirrors().scalingFlags;
    switch (exponent) {
    case 3: return (flags & kScaleWordThousands) ? "thousands" : "x 1,000";
    case 6: return (flags & kScaleWordMillions) ? "millions" : "x 1,000,000";
    default: return (flags & kScaleWordBillions) ? "billions" : "x 1,000,000,000";
    }
}

void DrawHorizontalAxisTitle(Canvas& canvas, const Rect& rc, std::string_view title, bool scaled, int exponent,
                             bool bold)
{
    const int kind = bold ? kFontAxisTitleBold : kFontAxisTitle;
    const unsigned centred = kDtCenter | kDtVCenter;
    switch (ChooseTitleForm(scaled, exponent)) {
    case TitleForm::Plain: DrawHorizontalText(canvas, title, rc, kind, centred, false); return;
    case TitleForm::Word: DrawHorizontalText(canvas, WordTitle(title, exponent), rc, kind, centred, false); return;
    case TitleForm::Scientific: break;
    }
    const std::string lead = ScientificLead(title);
    const std::string power = std::to_string(exponent);
    // The returned extents give the widths a.cx and b.cx that are used to centre the pieces.
    const Extent a = DrawHorizontalText(canvas, lead, rc, kind, 0, true);
    const Extent b = DrawHorizontalText(canvas, power, rc, kFontDataLabel, 0, true);
    // Example: centre x 200, a.cx 80, b.cx 10 gives x = 200 - 48 = 152. The lead covers 152..231,
    // the exponent starts at 233 and ")" at 244.
    int x = rc.CenterPoint().x - (a.cx + b.cx + 6) / 2;
    DrawHorizontalText(canvas, lead, Rect::FromCorner(x, rc.top, a.cx, rc.Height()), kind,
                       kDtLeft | kDtVCenter | kDtNoClip, false);
    x += a.cx + 1;
    // Top-aligned in the smaller font, the exponent sits raised against the title.
    DrawHorizontalText(canvas, power, Rect::FromCorner(x, rc.top, b.cx, b.cy), kFontDataLabel, kDtLeft | kDtTop, false);
    x += b.cx + 1;
    DrawHorizontalText(canvas, ")", Rect::FromCorner(x, rc.top, 40, rc.Height()), kind, kDtLeft | kDtVCenter, false);
}

void DrawVerticalAxisTitle(Canvas& canvas, const Rect& rc, std::string_view title, bool scaled, int exponent, bool bold)
{
    const int kind = bold ? kFontVerticalTitleBold : kFontVerticalTitle;
    const int x = rc.left;
    switch (ChooseTitleForm(scaled, exponent)) {
    case TitleForm::Plain: DrawVerticalText(canvas, title, x, rc.bottom - rc.Height() / 2, kind, true, false); return;
    case TitleForm::Word:
        DrawVerticalText(canvas, WordTitle(title, exponent), x, rc.bottom - rc.Height() / 2, kind, true, false);
        return;
    case TitleForm::Scientific: break;
    }
    const std::string lead = ScientificLead(title);
    const std::string power = std::to_string(exponent);
    const Extent a = DrawVerticalText(canvas, lead, x, 0, kind, false, true);
    const Extent b = DrawVerticalText(canvas, power, x, 0, kFontVerticalSmall, false, true);
    // The text runs upward, so drawing starts below the centre and y decreases. Example: centre y
    // 300, a.cx 80, b.cx 10 gives a start at 348, the exponent at 266 and ")" at 255.
    int y = (a.cx + b.cx + 6) / 2 + rc.CenterPoint().y;
    DrawVerticalText(canvas, lead, x, y, kind, false, false);
    y -= a.cx + 2;
    // Glyph tops of both fonts face rc.left, so the smaller exponent stands raised.
    DrawVerticalText(canvas, power, x, y, kFontVerticalSmall, false, false);
    DrawVerticalText(canvas, ")", x, y - b.cx - 1, kind, false, false);
}

#pragma once
// The nine fonts of the graph engine, made once per run and shared by every render.
#include "engine/Font.h"

struct GraphFonts {
    GraphFonts();

    CFont title;               // Tahoma 11 pt bold: the graph title
    CFont dataLabel;           // 7 pt: data labels, the raised exponent of a horizontal axis title
    CFont legend;              // 8 pt: legend numbers and the overflow mark
    CFont verticalTitle;       // 10 pt, vertical: vertical axis titles
    CFont verticalTitleBold;   // 10 pt bold, vertical
    CFont verticalSmall;       // 7 pt, vertical: the raised exponent of a vertical axis title
    CFont axisTitle;           // 10 pt: horizontal axis titles and the width of value labels
    CFont axisTitleBold;       // 10 pt bold
    CFont spare;               // 9 pt: made and deleted, never drawn with
};

// The font kinds the two text writers take.
enum FontKind : int {
    kFontVerticalTitle = 1,
    kFontVerticalSmall = 2,
    kFontAxisTitle = 3,
    kFontDataLabel = 4,
    kFontVerticalTitleBold = 5,
    kFontAxisTitleBold = 6,
};

void CreateGraphFonts();
// Fonts still selected into a canvas must be deselected first.
void DeleteGraphFonts();
// Creates the fonts on first use when CreateGraphFonts was not called.
const GraphFonts& TheGraphFonts();

/*
 * Keeps the graph fonts in one process-wide unique_ptr. CreateGraphFonts or TheGraphFonts makes
 * them on demand, and DeleteGraphFonts destroys them, after which the next TheGraphFonts makes a
 * fresh set.
 */
#include "engine/GraphFonts.h"

#include <memory>

namespace {

std::unique_ptr<GraphFonts>& FontsHolder()
{
    static std::unique_ptr<GraphFonts> fonts;
    return fonts;
}

FontSpec Tahoma(int pointTenths, int weight, bool vertical = false)
{
    return {"Tahoma", pointTenths, weight, vertical};
}

}   // namespace

GraphFonts::GraphFonts()
    : title(Tahoma(110, 700)), dataLabel(Tahoma(70, 400)), legend(Tahoma(80, 400)),
      verticalTitle(Tahoma(100, 400, true)), verticalTitleBold(Tahoma(100, 700, true)),
      verticalSmall(Tahoma(70, 400, true)), axisTitle(Tahoma(100, 400)), axisTitleBold(Tahoma(100, 700)),
      spare(Tahoma(90, 400))
{}

void CreateGraphFonts()
{
    // Creates only when empty, so repeated calls keep the same fonts and any references taken to
    // them.
    if (!FontsHolder())
        FontsHolder() = std::make_unique<GraphFonts>();
}

void DeleteGraphFonts() { FontsHolder().reset(); }

const GraphFonts& TheGraphFonts()
{
    CreateGraphFonts();
    return *FontsHolder();
}

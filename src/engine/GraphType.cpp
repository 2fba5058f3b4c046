/*
 * Maps each graph type to its text numbers and its command through one table indexed by type minus
 * 1. A command is mapped back to its type by a linear search. Values outside the types give 0.
 */
#include "engine/GraphType.h"

namespace {

struct TypeInfo {
    int nameId;
    int descriptionId;
    int command;
};

// Indexed by type - 1.
constexpr TypeInfo kTypes[kGraphTypeCount] = {
    {1500, 2000, 32820},   // Column
    {1501, 2001, 32825},   // Bar
    {1502, 2002, 32823},   // Descriptive Bar
    {1503, 2003, 32821},   // Pie
    {1504, 2004, 32822},   // XY Scatter/Line
    {1505, 2005, 32826},   // Line
    {1506, 2007, 32827},   // Stock
};

}   // namespace

int GraphTypeNameId(int type) { return IsGraphType(type) ? kTypes[type - 1].nameId : 0; }
int GraphTypeDescriptionId(int type) { return IsGraphType(type) ? kTypes[type - 1].descriptionId : 0; }
int GraphTypeCommand(int type) { return IsGraphType(type) ? kTypes[type - 1].command : 0; }

int GraphTypeOfCommand(int command)
{
    // Walks types 1 to 7 and returns the first whose command matches.
    for (int type = kGraphColumn; type <= kGraphStock; ++type)
        if (kTypes[type - 1].command == command)
            return type;
    return 0;
}

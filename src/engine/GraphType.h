#pragma once
// The seven graph types, numbered as the store and the outside messages number them.

enum GraphType : int {
    kGraphColumn = 1,
    kGraphBar = 2,
    kGraphDescBar = 3,
    kGraphPie = 4,
    kGraphScatter = 5,
    kGraphLine = 6,
    kGraphStock = 7,
};

inline constexpr int kGraphTypeCount = 7;

constexpr bool IsGraphType(int type) { return type >= kGraphColumn && type <= kGraphStock; }

// Text numbers of the type's name and description, and its command; 0 outside 1..7.
int GraphTypeNameId(int type);
int GraphTypeDescriptionId(int type);
int GraphTypeCommand(int type);
// The type of a graph-type command, or 0.
int GraphTypeOfCommand(int command);

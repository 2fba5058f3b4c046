#pragma once
// Comparing a shipped painter with the literal drawing it must match pixel for pixel: both draw
// the same table with the same options into canvases filled with a grey no graph draws.
#include <string>

#include "base/Bitmap.h"
#include "base/Geometry.h"

class CDataTable;
class CGraphOptions;
class CGraphPainter;
class CTableNames;

// Draws the graph with painter into a canvas of canvasSize, the target at its top-left; pNames
// names table's columns and rows as the engine names a block inside headings.
Bitmap RenderWithPainter(CGraphPainter& painter, const CGraphOptions& options, const CDataTable& table, Extent image,
                         Extent target, Extent canvasSize, const CTableNames* pNames = nullptr);

// Empty when the two are the same; otherwise how many pixels differ and the first of them,
// with both images and the differing pixels written to the test output as <name>-*.png.
std::string PixelDifference(const Bitmap& literal, const Bitmap& shipped, const std::string& name);

// A table of rows x columns as pasted text (TAB and CR LF), its numbers by kind, from a seed:
// "walk" random walks around 100, "negative" walks below zero, "mixed" values on both sides of 0
// with some zeros, "spiky" mostly small values with rare large ones of either sign, "labelled"
// walks whose first column is a text label ("Item 1", some of them not ASCII), "dated" walks
// whose first column holds day numbers from 1 January 1970 and some dates typed as text,
// "sorted" walks whose first column rises steadily, "ring" a thousand points of a circle of
// radius 100 about 0 visited in no order (X in the first column, Y in the others, repeating
// after 1000 rows). Any other kind gives walks.
std::string ShapeTable(int rows, int columns, const std::string& kind, unsigned seed);

// Mixed values with empty cells for the bar-like graphs (Column, Bar, Pie, Descriptive Bar):
// row 0 empty but for its last cell (leading gaps), the last row empty but for its first
// (trailing gaps), column 1 empty when there are 3 or more (a whole series), row 2 empty when
// there are 5 or more rows (a whole category), and a fifth of the other cells empty at random.
// A one-column table has its first and last cells empty. Read it under the gap rule.
std::string BarGapsTable(int rows, int columns, unsigned seed);

/*
 * Renders a graph through any painter onto a grey-filled canvas, compares two renders pixel by
 * pixel, and builds seeded random tables as pasted text for the painters to draw. A check renders
 * the same table with the literal and the shipped painter, then hands both bitmaps to
 * PixelDifference, which writes PNGs only when they differ. The tables come from std::mt19937 with
 * standard distributions, so one seed gives the same text on each run of the same build.
 */
#include "support/OracleCheck.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/GraphPainter.h"
#include "support/GoldenImage.h"
#include "support/RenderCheck.h"

Bitmap RenderWithPainter(CGraphPainter& painter, const CGraphOptions& options, const CDataTable& table, Extent image,
                         Extent target, Extent canvasSize, const CTableNames* pNames)
{
    // Filling the whole canvas, which may be larger than the target, lets a later check find
    // pixels drawn outside the target or left untouched inside the image.
    Canvas dc(canvasSize.cx, canvasSize.cy);
    dc.FillSolidRect({0, 0, canvasSize.cx, canvasSize.cy}, kUntouchedGrey);
    painter.Begin(options, &table, {0, 0, target.cx, target.cy}, dc, image.cx, image.cy, pNames);
    return dc.GetBitmap();
}

std::string PixelDifference(const Bitmap& literal, const Bitmap& shipped, const std::string& name)
{
    // Different sizes return before any comparison and write no files.
    if (literal.width != shipped.width || literal.height != shipped.height)
        return "the sizes differ";
    long long count = 0;
    int firstX = -1, firstY = -1;
    Bitmap diff(literal.width, literal.height, kWhite);
    for (int y = 0; y < literal.height; ++y)
        for (int x = 0; x < literal.width; ++x)
            if (literal.At(x, y) != shipped.At(x, y)) {
                // Only the first difference in row order is kept for the message; count goes on to
                // the total.
                if (count++ == 0) {
                    firstX = x;
                    firstY = y;
                }
                diff.Set(x, y, Color{0x0000FF});
            }
    if (count == 0)
        return {};
    // Files are written only when something differs.
    WriteTestPng(TestOutputPath(name + "-literal.png"), literal);
    WriteTestPng(TestOutputPath(name + "-shipped.png"), shipped);
    WriteTestPng(TestOutputPath(name + "-diff.png"), diff);
    char text[160];
    std::snprintf(text, sizeof text, "%lld pixels differ, the first at (%d, %d): literal 0x%06X, shipped 0x%06X", count,
                  firstX, firstY, unsigned(literal.At(firstX, firstY).ref), unsigned(shipped.At(firstX, firstY).ref));
    return text;
}

std::string BarGapsTable(int rows, int columns, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(-50.0, 50.0);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string text;
    char cell[40];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const bool leading = r == 0 && (c != columns - 1 || columns == 1);
            const bool trailing = r == rows - 1 && (c != 0 || columns == 1);
            // For rows = 4, columns = 3, row 0 keeps only column 2 and row 3 keeps only column 0.
            // The || stops at the first true test, so the 20 percent draw is taken only for cells
            // not already empty, while v below is drawn for every cell; reordering these tests
            // changes the table a seed gives.
            const bool empty =
                leading || trailing || (c == 1 && columns >= 3) || (r == 2 && rows >= 5) || percent(rng) < 20;
            const double v = percent(rng) < 10 ? 0.0 : uniform(rng);
            if (!empty) {
                std::snprintf(cell, sizeof cell, "%.2f", v);
                text += cell;
            }
            if (c + 1 < columns)
                text += '\t';
        }
        if (r + 1 < rows)
            text += "\r\n";
    }
    return text;
}

std::string ShapeTable(int rows, int columns, const std::string& kind, unsigned seed)
{
    // The bar gaps table starts its own engine from the seed, not from the one below.
    if (kind == "bar gaps")
        return BarGapsTable(rows, columns, seed);
    std::mt19937 rng(seed);
    std::normal_distribution<double> step(0.0, 1.0);
    std::uniform_real_distribution<double> uniform(-50.0, 50.0);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<double> level(size_t(columns), kind == "negative" ? -100.0 : 100.0);
    std::string text;
    char cell[40];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            double v = 0;
            if (kind == "ring") {
                // A thousand points of a circle, visited in no order: X in column 0, Y after it.
                const double angle = (r * 7919 % 1000) * 0.006283185307;
                v = 100.0 * (c == 0 ? std::cos(angle) : std::sin(angle));
            } else if (kind == "mixed") {
                v = percent(rng) < 10 ? 0.0 : uniform(rng);
            } else if (kind == "spiky") {
                const int p = percent(rng);
                // About two values in a hundred are 1000 times a uniform draw; the rest are a
                // tenth of one, within ±5.
                v = p < 2 ? 1000.0 * uniform(rng) : uniform(rng) / 10;
            } else {
                // Every kind not named above walks, each column on its own level; column 0's level
                // steps and draws even where its value is replaced below.
                double& l = level[size_t(c)];
                l += step(rng);
                if (kind == "negative" && l > -1)
                    l = -1 - step(rng) * step(rng);
                v = l;
            }
            if (kind == "sorted" && c == 0)
                std::snprintf(cell, sizeof cell, "%.2f", r * 0.37 - 20);
            else if (kind == "dated" && c == 0)
                std::snprintf(cell, sizeof cell, r % 5 == 4 ? "%d/15/99" : "%d", r % 5 == 4 ? r % 12 + 1 : 25569 + r);
            else if (kind == "labelled" && c == 0)
                std::snprintf(cell, sizeof cell,
                              r % 7 == 3 ? "Gr\xC3\xB6\xC3\x9F"
                                           "e %d"
                                         : "Item %d",
                              r + 1);
            else
                std::snprintf(cell, sizeof cell, "%.2f", v);
            text += cell;
            if (c + 1 < columns)
                text += '\t';
        }
        if (r + 1 < rows)
            text += "\r\n";
    }
    return text;
}

#pragma once
// What every routine of one render shares: where the image lies, the inset that the
// type's layout writes, the canvas, the options and the table's shape.
#include "base/Geometry.h"

class Canvas;
class CGraphOptions;

struct RenderFrame {
    Rect rcImage;      // (L0, T0, R0, B0): one pixel narrower and two shorter than W x H
    Rect rcInset;      // (L, T, R, B): the image shrunk by the type's margins
    int nWidth = 0;    // W
    int nHeight = 0;   // H
    Canvas* pCanvas = nullptr;
    const CGraphOptions* pOptions = nullptr;
    int nRows = 0;
    int nColumns = 0;
};

// The image rectangle of a W x H graph centred in a target of the given size. An image
// larger than the target gets negative offsets.
constexpr Rect ImageRectInTarget(int targetWidth, int targetHeight, int w, int h)
{
    int l = (targetWidth - w) / 2;
    int t = (targetHeight - h) / 2;
    return {l, t, l + w - 1, t + h - 2};
}

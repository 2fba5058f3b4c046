#pragma once
// Rendering a graph image away from the desktop view, the way the view does it: the graph
// object draws centred in a target filled with the background, and the image rectangle is
// captured.
#include "base/Bitmap.h"
#include "base/Geometry.h"

class CPlotEngine;
class Canvas;

// The pixels of rc in the canvas; pixels outside the canvas read as black.
Bitmap CaptureRect(const Canvas& canvas, const Rect& rc);
// The same, taking the canvas's own pixel memory when rc lies inside it (no second buffer).
Bitmap CaptureRect(Canvas&& canvas, const Rect& rc);

// Draws text 1008 in place of a graph, centred in the target.
void DrawEngineMissing(Canvas& canvas, const Rect& rcTarget);

// Renders graph type `type` (image size and data already handed to the engine) into a
// target of targetWidth x targetHeight and returns the captured image. A type without a
// graph object shows text 1008 over the background instead.
Bitmap RenderGraphImage(CPlotEngine& engine, int type, int imageWidth, int imageHeight, int targetWidth,
                        int targetHeight, Color background);

#pragma once
// Rendering a graph, for the desktop view and the command-line renderer alike: the graph
// object draws centred in a target filled with the background, and the image rectangle is
// captured.
#include <optional>

#include "base/Bitmap.h"
#include "base/Geometry.h"

class CPlotEngine;
class Canvas;

// The pixels of rc in the canvas; pixels outside the canvas read as black.
Bitmap CaptureRect(const Canvas& canvas, const Rect& rc);
// The same, taking the canvas's own pixel memory when rc lies inside it (no second buffer).
Bitmap CaptureRect(Canvas&& canvas, const Rect& rc);

// Fills rcTarget with the background and draws graph type `type` centred in it at the
// engine's image size, detaching the graph object again afterwards. Returns the image
// rectangle; a type without a graph object draws text 1008 instead and returns nothing.
std::optional<Rect> RenderGraph(CPlotEngine& engine, int type, Canvas& canvas, const Rect& rcTarget, Color background);

// RenderGraph into a fresh target of targetWidth x targetHeight, and the image rectangle
// captured (where the image would lie, when the type has no graph object).
Bitmap RenderGraphImage(CPlotEngine& engine, int type, int targetWidth, int targetHeight, Color background);

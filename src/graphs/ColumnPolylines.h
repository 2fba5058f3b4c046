#pragma once
// Polylines whose points advance column by column (each point at or right of the one before),
// with a marker on every point, drawn as the line graph draws its series: each series in turn,
// each point's segment and then its marker. Where a series puts many points on one pixel
// column, only what shows is drawn: the column's vertical segments and markers are reduced to
// the rows on which each has the last word, and the markers' other columns to the union of
// their black pixels; segments between columns are drawn as they are, except where a later
// series draws the same segment (or, at a column of single points, the same marker) again.
#include <vector>

#include "engine/Canvas.h"
#include "graphs/RowLookup.h"

// The values of the series: series s at point i is data[s * seriesStride + i * pointStride].
struct PolylineSeries {
    const double* data = nullptr;
    long long seriesStride = 0;
    long long pointStride = 0;
    int nSeries = 0;
    int nPoints = 0;
};

// Points that share a pixel column, in order.
struct PointRun {
    int first;
    int end;
    int x;
};

struct PolylineStyle {
    bool lines = true;
    bool markers = false;
    int markerSize = 5;
    int lineNumberOffset = 0;     // series s draws its lines with DrawSeriesLine's number s + offset
    int markerNumberOffset = 1;   // and its markers with DrawMarker's number s + offset
};

// Draws the series on dc. Segments draw within lineClip, markers within markerClip; both must
// lie within the canvas's bitmap and clip.
void DrawColumnPolylines(Canvas& dc, const PolylineSeries& series, const std::vector<PointRun>& runs,
                         const RowMap& rows, const PolylineStyle& style, const Rect& lineClip, const Rect& markerClip);

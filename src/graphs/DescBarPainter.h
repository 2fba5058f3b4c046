#pragma once
// Graph type 3: one horizontal bar per item of a single series, the item's description
// (a line of the table read as text) right-aligned beside it, the first item at the bottom.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HorizontalAxis.h"
#include "graphs/TypedPainter.h"
#include "settings/DescBarOptions.h"

class CDataTable;

struct DescBarLayout {
    HorizontalAxisLayout axes;   // plot, value axis, item extent and the column of 0
    Rect rcInset;
    Rect rcTitle;
    Rect rcXTitle;   // under the plot, as wide as the plot
    Rect rcYTitle;
    int nDescriptionWidth = 0;   // as drawn: the widest description, capped
    int nBandHeight = 0;         // plot height / item count
};

// rcImage is the graph image, imageWidth the whole W, descriptionWidth the widest
// description in pixels. The description width is cut so that the plot keeps at least a
// quarter of the inset width. Both extents must already be widened (minimum < maximum).
DescBarLayout ComputeDescBarLayout(const Rect& rcImage, int imageWidth, const AxisTitles& titles, int descriptionWidth,
                                   double dataMin, double dataMax, double itemMin, double itemMax);

// The value extent of the graph. Where it read every item's value (series in columns, auto
// range), also the extremes of each block of 64 items' values, which spare the bars reading the
// table again; none otherwise.
struct DescBarExtent {
    ValueRange range;
    std::vector<ValueRange> valueBlocks;
};
DescBarExtent ComputeDescBarExtent(const CDataTable& table, const CDescBarOptions& options);

class CDescBarPainter : public CTypedPainter<CDescBarOptions> {
public:
    // The layout of the last paint.
    const DescBarLayout& Layout() const { return m_layout; }
    int ItemCount() const { return m_nItems; }

protected:
    int PaintGraph() override;
    // The widest description, the descriptions with their ticks and gridlines, and the bars.
    // The tests keep the literal drawing of each, item by item, overriding these, to check these
    // pixel for pixel.
    virtual int DescriptionWidth();
    virtual void DrawDescriptions();
    virtual void DrawBars();

    std::string Description(int item) const;
    double Value(int item) const;

private:
    void DrawMinimumDataMessage();
    void DrawPlotFrames();
    std::u16string_view DescriptionText(int item) const;

protected:
    bool m_bSeriesInColumns = true;
    int m_nItems = 0;
    DescBarLayout m_layout;

private:
    // The placings of the descriptions' glyphs, gathered while DescriptionWidth reads them: for
    // block b of 256 items, m_placings from m_placingBlockEnds[b - 1] to m_placingBlockEnds[b]
    // hold the distinct (distance from the right edge << 8 | character) of its ASCII
    // descriptions, with the advances of m_placingAdvance; m_unplaced lists the items not placed
    // that way. No blocks when not gathered in this paint.
    std::vector<uint32_t> m_placings;
    std::vector<size_t> m_placingBlockEnds;
    std::vector<int> m_unplaced;
    std::array<int, 128> m_placingAdvance{};
    // The extremes of the values of each block of 64 items from this paint's extent, if any.
    std::vector<ValueRange> m_valueBlocks;
};

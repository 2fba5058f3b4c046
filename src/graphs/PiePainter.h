#pragma once
// Graph type 4: the first row (or, with series in columns, the first column) of the table as
// a pie whose slices follow each other clockwise from 12 o'clock, each cell's magnitude
// giving its share.
#include <string>
#include <string_view>

#include "engine/DrawingToolkit.h"
#include "graphs/PieSliceRaster.h"
#include "graphs/TypedPainter.h"
#include "settings/PieOptions.h"

struct Brush;
class CFont;

struct PieLayout {
    Rect rcInset;
    Rect rcTitle;
    Rect rcSubTitle;
    Rect rcLegend;
    Rect rcPlot;
    Rect rcPie;   // the plot rectangle, or the centred square in it when always circular
};

// The rectangles of a pie graph in the image rectangle of an image width pixels wide, for the
// pie options' flags. A legend wider than the numbered one narrows the plot by as much.
PieLayout ComputePieLayout(const Rect& rcImage, int width, unsigned flags, bool hasTitle, bool hasSubTitle,
                           int legendWidth = kLegendWidth);

// The pixels the plot gives up on each side for data labels.
constexpr int kPieLabelMargin = 55;

// The label of a slice named `name` (blank: an unnamed slice's label): one line, the name cut
// with "…" to the side margin's width in font, then, but for the "label" kind, a space and the
// percent or value, never cut.
std::string PieNamedLabelText(const CFont& font, int kind, std::string_view name, double share, double magnitude,
                              int number);

class CPiePainter : public CTypedPainter<CPieOptions> {
public:
    // The layout and the total of magnitudes of the last paint.
    const PieLayout& Layout() const { return m_layout; }
    double Total() const { return m_dTotal; }

protected:
    int PaintGraph() override;
    // The slices and their labels. The tests keep a slow literal drawing that overrides this,
    // to check this one pixel for pixel.
    virtual void DrawSlices();

    int SliceCount() const;
    // What Table().GetValue gives for the slice, read straight from the table's numbers: a pie
    // of ten million slices reads them twice.
    double SliceValue(int number) const
    {
        const long long i = number - 1;
        if (m_pValues == nullptr || i < 0 || i >= m_nLine)
            return 0.0;
        const long long index = i * m_nStride;
        return index < m_nCells ? m_pValues[index] : 0.0;
    }
    // A magnitude's share of the whole pie.
    double Share(double magnitude) const;

private:
    // Where SliceValue reads, for this paint's table and orientation.
    void BindSliceValues();
    void ComputeTotal();

    PieLayout m_layout;
    const double* m_pValues = nullptr;   // the table's, for SliceValue
    long long m_nStride = 0;
    long long m_nLine = 0;   // the table's rows or columns, as the slices run
    long long m_nCells = 0;
    double m_dTotal = 0.0;
    double m_dLargest = 0.0;       // the largest magnitude, to rescale an overflowing total
    double m_dScaledTotal = 0.0;   // the total in units of the largest magnitude
    CPieSliceRaster m_raster;
};

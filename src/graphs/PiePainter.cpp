#include "graphs/PiePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/Font.h"
#include "engine/TextUnion.h"
#include "graphs/PieSlice.h"
#include "settings/PieOptions.h"

PieLayout ComputePieLayout(const Rect& rcImage, int width, unsigned flags, bool hasTitle, bool hasSubTitle,
                           int legendWidth)
{
    PieLayout lo;
    lo.rcInset = {rcImage.left + 5, rcImage.top + 3, rcImage.right - 5, rcImage.bottom - 3};
    const Rect& in = lo.rcInset;
    Rect plot = in;
    if (flags & kPieDataLabels) {
        plot.left += kPieLabelMargin;
        plot.top += 20;
        plot.right -= kPieLabelMargin;
        plot.bottom -= 20;
    }
    if (flags & kPieLegend)
        plot.right -= 30 + legendWidth - kLegendWidth;
    if (hasTitle)
        plot.top += 20;
    if (hasSubTitle)
        plot.bottom -= 17;
    // Never taller than wide: the pie may be an ellipse lying down, not standing up.
    if (plot.Height() > plot.Width()) {
        const int d = int(std::ceil((plot.Height() - plot.Width()) / 2.0));
        plot.top += d;
        plot.bottom -= d;
    }
    lo.rcPlot = plot;
    const Point c = plot.CenterPoint();
    lo.rcTitle = Rect::FromCorner(c.x - (width - 2) / 2, in.top - 1, width - 2, 17);
    lo.rcSubTitle = Rect::FromCorner(c.x - (width - 2) / 2, in.bottom - 17, width - 2, 17);
    const int legendTop = hasTitle ? in.top + 20 : in.top;
    lo.rcLegend = Rect::FromCorner(in.right - legendWidth, legendTop, legendWidth, in.bottom - legendTop + 1);
    lo.rcPie = plot;
    if (flags & kPieCircular) {
        const int side = std::min(plot.Width(), plot.Height());
        const int half = side / 2;
        lo.rcPie = Rect::FromCorner(c.x - half, c.y - half, side, side);
    }
    return lo;
}

std::string PieNamedLabelText(const CFont& font, int kind, std::string_view name, double share, double magnitude,
                              int number)
{
    if (IsBlankName(name))
        return PieLabelText(kind, share, magnitude, number);
    std::string label = CutToWidth(font, name, kPieLabelMargin);
    if (kind == kPieLabelName)
        return label;
    const std::string amount = PieLabelText(kind, share, magnitude, number);
    if (amount.empty())
        return amount;
    return label.empty() ? amount : label + " " + amount;
}

int CPiePainter::SliceCount() const
{
    return (m_pOptions->Options & kPieSeriesInColumns) ? m_frame.nRows : m_frame.nColumns;
}

void CPiePainter::BindSliceValues()
{
    const CDataTable& table = Table();
    const bool inColumns = (m_pOptions->Options & kPieSeriesInColumns) != 0;
    m_pValues = table.Values();
    m_nStride = inColumns ? table.GetColumnCount() : 1;
    m_nLine = inColumns ? table.GetRowCount() : table.GetColumnCount();
    m_nCells = table.GetCellCount();
}

void CPiePainter::ComputeTotal()
{
    m_dTotal = 0.0;
    m_dLargest = 0.0;
    const int count = SliceCount();
    // A missing value (NaN) counts for nothing.
    for (int i = 1; i <= count; ++i) {
        const double v = std::fabs(SliceValue(i));
        if (v > 0) {
            m_dTotal += v;
            m_dLargest = std::max(m_dLargest, v);
        }
    }
    m_dScaledTotal = 0.0;
    if (!std::isinf(m_dTotal))
        return;
    for (int i = 1; i <= count; ++i) {
        const double v = std::fabs(SliceValue(i));
        if (v > 0)
            m_dScaledTotal += v / m_dLargest;
    }
}

// Magnitudes near the largest double add up to infinity, which would give every slice a share
// of 0; in units of the largest magnitude the sum stays finite.
double CPiePainter::Share(double magnitude) const
{
    if (std::isinf(m_dTotal))
        return magnitude / m_dLargest / m_dScaledTotal;
    return magnitude / m_dTotal;
}

int CPiePainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();
    BindSliceValues();
    ComputeTotal();
    const std::string& title = CGraphOptions::Title();
    const std::string& subTitle = m_pOptions->SubTitle;
    m_layout = ComputePieLayout(m_frame.rcImage, m_frame.nWidth, flags, !title.empty(), !subTitle.empty());
    // The slices are the categories of the pie's line.
    const bool inColumns = (flags & kPieSeriesInColumns) != 0;
    NamedLegend named;
    if ((flags & kPieLegend) && HasCategoryNames(inColumns)) {
        named = MakeNamedLegend(m_layout.rcLegend.Height(), SliceCount(), kSwatchLegendTextOffset, m_frame.nWidth,
                                [&](int i) { return CategoryName(i - 1, inColumns); });
        if (named.nWidth != kLegendWidth)
            m_layout = ComputePieLayout(m_frame.rcImage, m_frame.nWidth, flags, !title.empty(), !subTitle.empty(),
                                        named.nWidth);
    }
    m_frame.rcInset = m_layout.rcInset;

    DrawSlices();
    DrawTitle(dc, m_layout.rcTitle, title);
    if (!subTitle.empty()) {
        const CFont* old = dc.SelectFont(nullptr);
        dc.DrawText(subTitle, m_layout.rcSubTitle, kDtCenter | kDtVCenter);
        dc.SelectFont(old);
    }
    std::optional<ScopedClip> insideBorder;
    if (flags & kPieBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kPieLegend)
        DrawSwatchLegend(dc, m_layout.rcLegend, SliceCount(), !(flags & kPieNoFill), named.labels);
    return 1;
}

namespace {

// Label texts by the slice's magnitude: a percent or a value label depends on nothing else, and
// tables of measured values repeat their values often, while formatting costs more than the
// rest of a thin slice together. Each distinct text also has a number, which is cheaper to
// compare and hash than the text.
class CLabelTexts {
public:
    struct Label {
        std::string text;
        uint32_t id = 0;
    };

    explicit CLabelTexts(int kind) : m_nKind(kind) {}

    // A named slice's text. Names seldom repeat, so each gets a number of its own (a repeat
    // is then drawn again, to the same pixels) rather than a place in the map of texts.
    const Label& Named(std::string text)
    {
        m_other.id = kNamedIds | m_nNamed++;
        m_other.text = std::move(text);
        return m_other;
    }

    const Label& Get(double share, double magnitude, int number)
    {
        if (m_nKind != kPieLabelPercent && m_nKind != kPieLabelValue) {
            Name(m_other, PieLabelText(m_nKind, share, magnitude, number));
            return m_other;
        }
        uint64_t bits;
        std::memcpy(&bits, &magnitude, sizeof bits);
        Slot& slot = m_slots[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits)];
        if (!slot.used || slot.bits != bits) {
            Name(slot.label, PieLabelText(m_nKind, share, magnitude, number));
            slot.bits = bits;
            slot.used = true;
        }
        return slot.label;
    }

private:
    static constexpr int kSlotBits = 12;
    static constexpr uint32_t kNamedIds = 0x80000000u;
    uint32_t m_nNamed = 0;
    struct Slot {
        uint64_t bits = 0;
        bool used = false;
        Label label;
    };
    void Name(Label& label, std::string text)
    {
        label.id = m_ids.try_emplace(text, uint32_t(m_ids.size())).first->second;
        label.text = std::move(text);
    }
    int m_nKind;
    std::vector<Slot> m_slots = std::vector<Slot>(size_t(1) << kSlotBits);
    Label m_other;
    std::unordered_map<std::string, uint32_t> m_ids;
};

}   // namespace

// Slices follow each other, so a slice's start edge is the end edge of the one before, and a
// million thin slices mostly share their pixels: see CPieEdgeTracer and CPieSliceRaster.
void CPiePainter::DrawSlices()
{
    // A pie rectangle without area has no ellipse to cut slices from.
    if (m_layout.rcPie.IsEmpty())
        return;
    Canvas& dc = Dc();
    const unsigned flags = m_pOptions->Options;
    const bool labels = (flags & kPieDataLabels) != 0;
    const bool filled = !(flags & kPieNoFill);
    m_raster.Begin(dc, {m_rcTarget.Width(), m_rcTarget.Height()}, m_layout.rcPie, filled);
    const PieFrame frame = ComputePieFrame(m_layout.rcPie);
    CPieEdgeTracer tracer(frame);
    CPieEdgeTracer anchors(ComputePieAnchorFrame(frame));
    // Labels are black like the radii and the outline: one that no later fill can reach may
    // wait to be drawn with the others as one union of glyphs.
    std::optional<CTextUnion> waiting;
    std::optional<CLabelTexts> texts;
    if (labels) {
        waiting.emplace(dc, CFont::Initial());
        texts.emplace(m_pOptions->Labels);
    }
    const std::function<bool(const Rect&)> fillsMayReach = [this](const Rect& ink) {
        return m_raster.FillsMayReach(ink);
    };
    // The texts waiting at the anchor and format of the last label: thin slices in a row share
    // their anchor pixel, and their labels mostly repeat a few texts. A label that has waited
    // once is drawn at the end over anything drawn since, so its repeats change nothing.
    std::unordered_set<uint32_t> waitingHere;   // by the texts' numbers
    // Named slices are the line's categories; a name is read only for a slice that gets a label.
    const bool inColumns = (flags & kPieSeriesInColumns) != 0;
    const bool named = labels && HasCategoryNames(inColumns);
    Rect hereRect;
    unsigned hereFormat = 0;
    PieEdge startEdge = tracer.At(0.0);
    double start = 0.0;
    const int count = SliceCount();
    for (int i = 1; i <= count; ++i) {
        const double v = std::fabs(SliceValue(i));
        if (!(v > 0))
            continue;   // a zero or missing value has no slice
        const double share = Share(v);
        const double sweep = share * 360;
        const PieEdge endEdge = tracer.At(start + sweep);
        const PieEdge anchorEdge = labels ? anchors.At(start + sweep / 2) : PieEdge{};
        const PieSliceGeometry geo = AssemblePieSlice(frame, start, sweep, startEdge, endEdge, anchorEdge);
        m_raster.Draw(geo, i);
        if (labels) {
            const CLabelTexts::Label& label =
                named ? texts->Named(PieNamedLabelText(CFont::Initial(), m_pOptions->Labels,
                                                       CategoryName(i - 1, inColumns), share, v, i))
                      : texts->Get(share, v, i);
            const std::string& text = label.text;
            const Rect rc = Rect::FromCorner(geo.ptAnchor.x, geo.ptAnchor.y, 1, 1);
            const unsigned format = geo.nLabelFormat | kDtNoClip;
            if (!(rc == hereRect && format == hereFormat)) {
                waitingHere.clear();
                hereRect = rc;
                hereFormat = format;
            }
            if (!waitingHere.contains(label.id)) {
                // Without fills nothing drawn later can cover a label.
                bool waits = true;
                if (filled)
                    waits = waiting->AddUnless(text, rc, format, fillsMayReach);
                else
                    waiting->Add(text, rc, format);
                if (waits) {
                    waitingHere.insert(label.id);
                } else {
                    const CFont* old = dc.SelectFont(nullptr);
                    dc.DrawText(text, rc, format);
                    dc.SelectFont(old);
                }
            }
        }
        startEdge = endEdge;
        start += sweep;
    }
}

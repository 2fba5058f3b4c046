#include "graphs/StockPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "data/DataTable.h"
#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GlyphPlacings.h"
#include "engine/GraphFonts.h"
#include "engine/PixelMath.h"
#include "engine/PixelRuns.h"
#include "engine/TextUnion.h"
#include "engine/VerticalAxis.h"
#include "graphs/RowLookup.h"
#include "resources/StringTable.h"
#include "settings/StockOptions.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kAxisTitleWidth = 20;
constexpr int kLabelRows = 40;   // two rows of period labels under the price plot
constexpr int kValueLabelWidth = 30;
constexpr int kFirstDayNumber = 25569;   // 1 January 1970
constexpr int kEndDayNumber = 50424;     // 19 January 2038, the first day not shown as a date

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

void DrawLine(Canvas& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}   // namespace

StockSubtype StockSubtypeOf(uint32_t flags)
{
    if (flags & kStockHighLowClose)
        return StockSubtype::HighLowClose;
    if (flags & kStockOpenHighLowClose)
        return StockSubtype::OpenHighLowClose;
    if (flags & kStockVolumeHighLowClose)
        return StockSubtype::VolumeHighLowClose;
    if (flags & kStockVolumeOpenHighLowClose)
        return StockSubtype::VolumeOpenHighLowClose;
    return StockSubtype::HighLowClose;
}

int StockColumnCount(StockSubtype subtype)
{
    switch (subtype) {
    case StockSubtype::HighLowClose: return 3;
    case StockSubtype::OpenHighLowClose: return 4;
    case StockSubtype::VolumeHighLowClose: return 4;
    case StockSubtype::VolumeOpenHighLowClose: return 5;
    }
    return 3;
}

bool StockHasVolume(StockSubtype subtype)
{
    return subtype == StockSubtype::VolumeHighLowClose || subtype == StockSubtype::VolumeOpenHighLowClose;
}

bool StockHasOpen(StockSubtype subtype)
{
    return subtype == StockSubtype::OpenHighLowClose || subtype == StockSubtype::VolumeOpenHighLowClose;
}

int StockArrangementTextId(StockSubtype subtype) { return 5200 + int(subtype); }

CalendarDate CalendarDateFromDayNumber(int dayNumber)
{
    // Whole 400-year cycles first (146097 days each), so any int comes out in a few steps.
    constexpr int kCycleDays = 146097;
    long long days = (long long)dayNumber - kFirstDayNumber;
    long long year = 1970 + 400 * (days / kCycleDays);
    days %= kCycleDays;
    while (days < 0) {
        --year;
        days += DaysInYear(int(year));
    }
    while (days >= DaysInYear(int(year))) {
        days -= DaysInYear(int(year));
        ++year;
    }
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    for (; month < 11; ++month) {
        const int length = kMonthDays[month] + (month == 1 && IsLeapYear(int(year)));
        if (days < length)
            break;
        days -= length;
    }
    return {int(year), month + 1, int(days) + 1};
}

namespace {

// FormatStockDate's label of a cell of this text and number, into out.
void AppendStockDate(std::u16string_view text, double number, std::string& out)
{
    bool digits = true, ascii = true;
    for (char16_t c : text) {
        digits = digits && c >= u'0' && c <= u'9';
        ascii = ascii && c < 0x80;
    }
    if (digits && number >= kFirstDayNumber && number < kEndDayNumber) {
        const CalendarDate date = CalendarDateFromDayNumber(int(number));
        out += std::to_string(date.month);
        out += '/';
        out += std::to_string(date.day);
        return;
    }
    if (ascii) {
        for (char16_t c : text)
            out += char(c);
        return;
    }
    for (size_t i = 0; i < text.size();)
        AppendUtf8(out, NextUtf16CodePoint(text, i));
}

}   // namespace

std::string FormatStockDate(const CDataTable& table, int column, int row)
{
    int index = 0;
    if (!table.GetCellIndex(column, row, index))
        return table.GetText(column, row);
    std::string out;
    AppendStockDate(table.GetTextView(column, row), table.GetValue(column, row), out);
    return out;
}

void DrawStockAxisTitle(Canvas& canvas, const Rect& rc, std::string_view title, bool scaled, int exponent)
{
    const int y = rc.bottom - rc.Height() / 2;
    if (!scaled || exponent == 0) {
        DrawVerticalText(canvas, title, rc.left + 9, y, kFontVerticalTitle, true, false);
        return;
    }
    if (exponent == 3 || exponent == 6 || exponent == 9) {
        const char* word = exponent == 3 ? "(thousands)" : exponent == 6 ? "(millions)" : "(billions)";
        DrawVerticalText(canvas, title, rc.left, y, kFontVerticalTitle, true, false);
        DrawVerticalText(canvas, word, rc.left + 14, y, kFontVerticalSmall, true, false);
        return;
    }
    const std::string lead = std::string(title) + " (x 10";
    const std::string power = std::to_string(exponent);
    const int a = DrawVerticalText(canvas, lead, rc.left, 0, kFontVerticalTitle, false, true).cx;
    const int e = DrawVerticalText(canvas, power, rc.left, 0, kFontVerticalSmall, false, true).cx;
    const int start = y + (a + e + 6) / 2;
    DrawVerticalText(canvas, lead, rc.left, start, kFontVerticalTitle, false, false);
    DrawVerticalText(canvas, power, rc.left, start - a - 2, kFontVerticalSmall, false, false);
    DrawVerticalText(canvas, ")", rc.left, start - a - 2 - e - 1, kFontVerticalTitle, false, false);
}

StockLayout ComputeStockLayout(const Rect& rcImage, int imageWidth, bool titled, bool xLabel, bool yLabel, bool volume)
{
    StockLayout lo;
    const int L = rcImage.left + 5, T = rcImage.top + 3, right = rcImage.right - 25, B = rcImage.bottom - 3;
    lo.rcInset = {L, T, right, B};

    const int top = titled ? T + kTitleHeight : T + 3;
    lo.rcTitle = Rect::FromCorner(L + 1, T - 1, imageWidth - 2, kTitleHeight);
    int bottom = xLabel ? B - kTitleHeight : B;
    lo.rcXTitle = Rect::FromCorner(L + 1, B - kTitleHeight, imageWidth - 2, kTitleHeight);

    if (volume) {
        bottom -= 3;
        const int hv = TruncPixel(0.4 * (bottom - top - 19));
        lo.rcVolume = {0, bottom - hv + 1, right, bottom};
        bottom -= hv;
    }
    bottom -= kLabelRows;
    const int left = rcImage.left + (yLabel ? 85 : 65);
    const int d = yLabel ? kAxisTitleWidth : 0;

    const int e = volume ? lo.rcVolume.bottom : bottom;
    lo.rcYTitle = Rect::FromCorner(L + 1, top, kAxisTitleWidth, e - top + 1);
    lo.rcPriceTitle = Rect::FromCorner(L + d + 1, top, kAxisTitleWidth, bottom - top + 1);
    if (volume) {
        lo.rcVolume.left = left;
        lo.rcVolumeTitle =
            Rect::FromCorner(L + d + 1, lo.rcVolume.top, kAxisTitleWidth, lo.rcVolume.bottom - lo.rcVolume.top + 1);
    }
    lo.rcPrice = {left, top, right, bottom};
    return lo;
}

int StockLabelStride(double pixelsPerPeriod)
{
    if (pixelsPerPeriod >= 22)
        return 1;
    for (int k = 1; k <= 9; ++k)
        if (k * pixelsPerPeriod > 22)
            return k;
    return 10;
}

int CStockPainter::PeriodX(int period) const
{
    const Rect& plot = m_layout.rcPrice;
    return plot.left + TruncPixel(double(period) / m_nPeriods * plot.Width());
}

int CStockPainter::PriceY(double price) const
{
    const Rect& plot = m_layout.rcPrice;
    return plot.bottom - TruncPixel(AxisFraction(m_price.axis, price) * plot.Height());
}

int CStockPainter::VolumeY(double volume) const
{
    const Rect& plot = m_layout.rcVolume;
    return plot.bottom - TruncPixel(AxisFraction(m_volume.axis, volume) * plot.Height());
}

// Written at fixed rows of the canvas, across the whole target, whatever the image size.
void CStockPainter::DrawColumnMessage()
{
    const std::string lines[] = {
        LoadText(1015),
        FillText(LoadText(1016), {std::to_string(StockColumnCount(m_subtype))}),
        LoadText(5205),
        LoadText(StockArrangementTextId(m_subtype)),
    };
    const int rows[] = {70, 85, 105, 125};
    Canvas& dc = Dc();
    const std::optional<Rect> imageClip = dc.GetClipRgn();
    dc.SelectClipRgn(m_rcTarget);   // the message belongs to the target, not to the image
    for (int i = 0; i < 4; ++i)
        dc.DrawText(lines[i], {0, rows[i], m_rcTarget.right, rows[i] + 20}, kDtCenter | kDtTop | kDtNoClip);
    dc.SelectClipRgn(imageClip);
}

// The price extent (the columns after the volume) and, for the volume subtypes, the volume
// extent (the volume column), in one pass over a large table's rows; each is taken in the order
// the column scans take it, so that even the sign of a zero extreme is theirs, and, as they do,
// leaves missing (NaN) values out.
void CStockPainter::ComputeExtents(ValueRange& price, ValueRange& volume) const
{
    const CDataTable& table = Table();
    const int firstPrice = m_nFirstDataColumn + (m_bVolume ? 1 : 0);
    if (!m_bVolume || table.Values() == nullptr || !table.IsColumnInRange(firstPrice) ||
        !table.IsColumnInRange(m_nFirstDataColumn)) {
        price = ScanColumnsMinMax(table, firstPrice, -1).value_or(ValueRange{}).Widened();
        volume =
            m_bVolume ? ScanColumnMinMax(table, m_nFirstDataColumn).value_or(ValueRange{}).Widened() : ValueRange{};
        return;
    }
    const long long K = table.GetColumnCount(), rows = table.GetRowCount();
    const double* row = table.Values();
    // A NaN fails every comparison, so it is never taken.
    double priceLo = HUGE_VAL, priceHi = -HUGE_VAL, volumeLo = HUGE_VAL, volumeHi = -HUGE_VAL;
    for (long long r = 0; r < rows; ++r, row += K) {
        const double v = row[m_nFirstDataColumn];
        volumeLo = v < volumeLo ? v : volumeLo;
        volumeHi = v > volumeHi ? v : volumeHi;
        for (long long c = firstPrice; c < K; ++c) {
            const double p = row[c];
            priceLo = p < priceLo ? p : priceLo;
            priceHi = p > priceHi ? p : priceHi;
        }
    }
    price = (priceLo <= priceHi ? ValueRange{priceLo, priceHi} : ValueRange{}).Widened();
    volume = (volumeLo <= volumeHi ? ValueRange{volumeLo, volumeHi} : ValueRange{}).Widened();
}

int CStockPainter::PaintGraph()
{
    const uint32_t flags = m_pOptions->Options;
    m_subtype = StockSubtypeOf(flags);
    m_bVolume = StockHasVolume(m_subtype);
    m_layout = {};
    m_price = {};
    m_volume = {};
    const int required = StockColumnCount(m_subtype);
    if (m_frame.nColumns < required) {
        m_bDates = false;
        DrawColumnMessage();
        return 0;
    }
    m_bDates = m_frame.nColumns >= required + 1;
    m_nFirstDataColumn = m_bDates ? 1 : 0;

    const ValueRange periods = ValueRange{0.0, double(m_frame.nRows)}.Widened();
    ValueRange price, volume;
    ComputeExtents(price, volume);
    m_nPeriods = std::max(1, TruncPixel(periods.max - periods.min));

    const std::string& title = CGraphOptions::Title();
    const std::string& xLabel = CGraphOptions::XaxisLabel();
    const std::string& yLabel = CGraphOptions::YaxisLabel();
    m_layout = ComputeStockLayout(m_frame.rcImage, m_frame.nWidth, !title.empty(), !xLabel.empty(), !yLabel.empty(),
                                  m_bVolume);
    m_frame.rcInset = m_layout.rcInset;

    auto range = [](StockAxis& out, ValueRange data, int height) {
        out.axis = ComputeNiceAxis(data.min, data.max, std::max(1, VerticalTargetIntervals(height)));
        out.axis.dataMin = data.min;
        out.axis.dataMax = data.max;
        out.scale = ComputeScaleExponent(data.min, data.max, out.axis.step);
    };
    range(m_price, price, m_layout.rcPrice.Height());
    if (m_bVolume)
        range(m_volume, volume, m_layout.rcVolume.Height());
    m_nPixelsPerCategory = m_layout.rcPrice.Width() / m_nPeriods;

    Canvas& dc = Dc();
    DrawTitle(dc, m_layout.rcTitle, title);
    DrawCategoryAxis();
    DrawValueAxis(m_layout.rcPrice, m_price, m_layout.rcPriceTitle, 5207);
    if (m_bVolume)
        DrawValueAxis(m_layout.rcVolume, m_volume, m_layout.rcVolumeTitle, 5206);
    DrawVerticalAxisTitle(dc, m_layout.rcYTitle, yLabel, false, 0, false);
    std::optional<ScopedClip> insideBorder;
    if (flags & kStockBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    DrawMarks();
    DrawAxisFrame(m_layout.rcPrice);
    if (m_bVolume)
        DrawAxisFrame(m_layout.rcVolume);
    return 1;
}

namespace {

constexpr unsigned kLabelFormat = kDtCenter | kDtTop | kDtNoClip;

}   // namespace

// Boundaries on one pixel column share one tick and one gridline. The labels, black text under
// the plot where only the black ticks reach, are drawn as the union of their glyphs. Only a
// squeezed plot puts gridline rows among the labels; there each boundary's label is drawn in
// turn with its tick and gridlines, so a later gridline lies over an earlier label.
void CStockPainter::DrawCategoryAxis()
{
    Canvas& dc = Dc();
    const Rect& price = m_layout.rcPrice;
    const Rect& volume = m_layout.rcVolume;
    const bool gridlines = (m_pOptions->Options & kStockXGrid) != 0;
    const double w = double(price.Width()) / m_nPeriods;
    const int stride = StockLabelStride(w);
    const int sign = w >= 0 ? 1 : -1;   // the runs want a rising function
    // A wide box centred on xc: the label is centred and may spill beyond its period.
    constexpr int kHalf = 200;
    const CFont& font = m_bDates ? TheGraphFonts().legend : dc.CurrentFont();
    CTextUnion labels(dc, font);
    // Dates take turns between two rows, kept in two unions so that each finds its row at once.
    CTextUnion lowerLabels(dc, font);
    CCentredTexts upper(labels, font, kLabelFormat), lower(lowerLabels, font, kLabelFormat);
    std::string label;
    // Label k is the ((k - 1) / stride + 1)-th; dates alternate rows by that count.
    auto addLabel = [&](long long k, std::u16string_view text, double number) {
        const int xc = price.left + TruncPixel((k - 0.5) * w);
        if (!m_bDates) {
            const int top = price.bottom + 2;
            upper.Add(std::to_string(k), {xc - kHalf, top, xc + kHalf, top + 16});
            return;
        }
        const long long count = (k - 1) / stride + 1;
        const int top = price.bottom + (count % 2 == 0 ? 2 : 18);
        label.clear();
        AppendStockDate(text, number, label);
        (count % 2 == 0 ? upper : lower).Add(label, {xc - kHalf, top, xc + kHalf, top + 16});
    };
    auto addPeriod = [&](long long k) {
        if (m_bDates)
            addLabel(k, Table().GetTextView(0, int(k - 1)), Table().GetValue(0, int(k - 1)));
        else
            addLabel(k, {}, 0.0);
    };
    auto flush = [&] {
        upper.Flush();
        lower.Flush();
        labels.Flush();
        lowerLabels.Flush();
    };
    const int labelTop = price.bottom + 2, labelBottom = price.bottom + (m_bDates ? 34 : 18);
    const bool interleaved = gridlines && (GridlinesReachLabels(price, labelTop, labelBottom) ||
                                           (m_bVolume && GridlinesReachLabels(volume, labelTop, labelBottom)));
    ForEachPixelRun(
        m_nPeriods + 1, [&](int k) { return sign * (price.left + TruncPixel(k * w)); },
        [&](int first, int end, int signedX) {
            const int x = sign * signedX;
            auto boundary = [&] {
                DrawLine(dc, x, price.bottom - 3, x, price.bottom + 3);
                if (m_bVolume)
                    DrawLine(dc, x, volume.bottom - 3, x, volume.bottom + 3);
                if (gridlines && (first != 0 || end > 1)) {
                    DrawGridLine(dc, x, price.bottom - 4, x, price.top);
                    if (m_bVolume)
                        DrawGridLine(dc, x, volume.bottom - 4, x, volume.top);
                }
            };
            boundary();
            if (!interleaved)
                return;
            // Boundary k's label follows its tick and gridlines: all but the run's
            // last label lie under the run's column again.
            const int last = end - 1;
            bool any = false;
            for (long long k = FirstLabelled(std::max(first, 1), stride); k < last; k += stride) {
                addPeriod(k);
                any = true;
            }
            if (any) {
                flush();
                boundary();
            }
            if (last >= 1 && (last - 1) % stride == 0) {
                addPeriod(last);
                flush();
            }
        });
    if (interleaved) {
        // drawn run by run above
    } else if (!m_bDates) {
        for (int k = 1; k <= m_nPeriods; k += stride)
            addLabel(k, {}, 0.0);
    } else {
        // The date cells of a large table lie far apart in memory: a block of them is located
        // and their texts fetched first, in a loop short enough for the reads to overlap.
        constexpr int kBlock = 256;
        const CDataTable& table = Table();
        std::vector<std::u16string_view> texts;
        std::vector<double> numbers;
        for (long long k0 = 1; k0 <= m_nPeriods; k0 += (long long)kBlock * stride) {
            texts.clear();
            numbers.clear();
            for (long long k = k0; k <= m_nPeriods && k < k0 + (long long)kBlock * stride; k += stride) {
                texts.push_back(table.GetTextView(0, int(k - 1)));
                numbers.push_back(table.GetValue(0, int(k - 1)));
                __builtin_prefetch(texts.back().data());
            }
            for (size_t j = 0; j < texts.size(); ++j)
                addLabel(k0 + (long long)j * stride, texts[j], numbers[j]);
        }
    }
    flush();
    DrawHorizontalAxisTitle(dc, m_layout.rcXTitle, CGraphOptions::XaxisLabel(), false, 0, false);
}

void CStockPainter::DrawValueAxis(const Rect& plot, const StockAxis& axis, const Rect& rcTitle, int titleId)
{
    Canvas& dc = Dc();
    const bool gridlines = (m_pOptions->Options & kStockYGrid) != 0;
    const int n = axis.axis.nIntervals;
    for (int i = 0; i <= n; ++i) {
        const double v = AxisTickValue(axis.axis, i, axis.scale.scaled ? axis.scale.exponent : 0);
        const int y = TruncPixel(plot.bottom - i * (double(plot.Height()) / n));
        const std::string label = FitNumberText(FormatNumber(v), dc, kValueLabelWidth);
        dc.DrawText(label, Rect::FromCorner(plot.left - 33, y - 12, kValueLabelWidth, 25), kDtRight | kDtVCenter);
        DrawLine(dc, plot.left - 2, y, plot.left + 3, y);
        if (gridlines && v != 0)
            DrawGridLine(dc, plot.left + 5, y, plot.right, y);
    }
    DrawStockAxisTitle(dc, rcTitle, LoadText(titleId), axis.scale.scaled, axis.scale.exponent);
}

CStockPainter::DataColumns CStockPainter::Columns() const
{
    // Data columns in order: [volume] [open] high low close.
    DataColumns c{};
    int column = m_nFirstDataColumn;
    c.volume = m_bVolume ? column++ : -1;
    c.open = StockHasOpen(m_subtype) ? column++ : -1;
    c.high = column++;
    c.low = column++;
    c.close = column;
    return c;
}

void CStockPainter::DrawMarks()
{
    Canvas& dc = Dc();
    const CDataTable& table = Table();
    const DataColumns columns = Columns();
    const int cw = m_nPixelsPerCategory;
    const int pad = TruncPixel(cw * 0.1);
    const int b = cw - 2 * pad;
    if (b >= 0 && b <= 2) {
        DrawThinMarks(columns, pad, b);
        return;
    }
    for (int i = 0; i < m_frame.nRows; ++i) {
        const int x = PeriodX(i);
        const int xc = x + cw / 2 - 2;
        const double high = table.GetValue(columns.high, i), low = table.GetValue(columns.low, i);
        const double close = table.GetValue(columns.close, i);
        const double openValue = columns.open >= 0 ? table.GetValue(columns.open, i) : 0.0;
        // A period missing any of its prices gets no mark.
        if (!std::isnan(high) && !std::isnan(low) && !std::isnan(close) && !std::isnan(openValue)) {
            const int yHigh = PriceY(high);
            const int yLow = PriceY(low);
            const int yClose = PriceY(close);
            DrawLine(dc, xc, yHigh, xc, yLow + 1);
            DrawLine(dc, xc + 1, yHigh, xc + 1, yLow + 1);
            if (columns.open >= 0) {
                const Rect body = Rect{x + pad, yClose, x + pad + b - 1, PriceY(openValue)}.Normalized();
                if (openValue != close)
                    dc.FillRect(body, Brush::Solid(close > openValue ? kWhite : kBlack));
                FrameBlack(dc, body.Closed());
            } else {
                DrawLine(dc, xc, yClose, xc + 5, yClose);
            }
        }
        if (m_bVolume && !std::isnan(table.GetValue(columns.volume, i))) {
            const int yVolume = VolumeY(table.GetValue(columns.volume, i));
            const Rect bar = Rect{x + pad, yVolume, x + pad + b - 1, m_layout.rcVolume.bottom}.Normalized();
            FillSeriesRect(dc, bar, 1);
            FrameBlack(dc, bar.Closed());
        }
    }
}

// Bodies and volume bars two pixels wide or less are all frame, so every mark is black: the
// periods that share a pixel column leave the union of their marks, drawn once per run of rows.
// Each cell is read once, in the table's order, and its row found without a division.
void CStockPainter::DrawThinMarks(const DataColumns& columns, int pad, int b)
{
    Canvas& dc = Dc();
    const Rect bounds = dc.VisibleBounds();
    if (bounds.IsEmpty())
        return;
    // Rows are clamped to a few rows beyond the visible ones, which moves no mark's part within
    // them: the high-low line of a reversed pair starts two rows below the low.
    constexpr int kMargin = 4;
    const int lo = bounds.top - kMargin, hi = bounds.bottom - 1 + kMargin;
    const long long periods = m_frame.nRows;
    const RowLookup priceRow(RowMap{m_price.axis, m_layout.rcPrice.bottom, m_layout.rcPrice.Height()}, lo, hi,
                             periods * 4);
    const RowLookup volumeRow(RowMap{m_volume.axis, m_layout.rcVolume.bottom, m_layout.rcVolume.Height()}, lo, hi,
                              m_bVolume ? periods : 0);
    const int volumeBottom = std::clamp(m_layout.rcVolume.bottom, lo, hi);
    const double* values = Table().Values();
    const long long K = Table().GetColumnCount();
    // Per kind of mark, +1 on the row where an interval of rows starts and -1 after it ends, for
    // the rows lo .. hi + 2.
    const size_t n = size_t(hi - lo + 3);
    std::vector<int> lines(n), ticks(n), boxes(n), bars(n);
    // Neighbouring periods' marks mostly overlap or touch: each kind keeps the interval it is
    // growing and writes it out only when a mark leaves it, which spares a write per mark to the
    // same few counts.
    // An empty interval lies far from any row, so that no mark touches it.
    constexpr int kEmptyTop = 1 << 29, kEmptyBottom = -(1 << 29);
    struct Interval {
        int* d;
        int lo;
        int top = kEmptyTop, bottom = kEmptyBottom;

        void Add(int t, int b)   // rows t .. b
        {
            if (t > b)
                return;
            if (t <= bottom + 1 && b >= top - 1) {
                top = std::min(top, t);
                bottom = std::max(bottom, b);
                return;
            }
            Flush();
            top = t;
            bottom = b;
        }
        void Flush()
        {
            if (top <= bottom) {
                ++d[top - lo];
                --d[bottom - lo + 1];
            }
            top = kEmptyTop;
            bottom = kEmptyBottom;
        }
    };
    // Calls draw(top, end) for each run of covered rows within the visible ones, and clears d.
    auto runs = [&](std::vector<int>& d, auto draw) {
        int depth = 0, start = -1;
        for (size_t i = 0; i < n; ++i) {
            depth += d[i];
            d[i] = 0;
            const int row = lo + int(i);
            const bool covered = depth > 0 && row >= bounds.top && row < bounds.bottom;
            if (covered && start < 0)
                start = row - lo;
            else if (!covered && start >= 0) {
                draw(lo + start, row);
                start = -1;
            }
        }
    };
    const int cw = m_nPixelsPerCategory;
    const int sign = m_layout.rcPrice.Width() >= 0 ? 1 : -1;   // the runs want a rising function
    ForEachPixelRun(
        m_frame.nRows, [&](int i) { return sign * PeriodX(i); },
        [&](int first, int end, int signedX) {
            const int x = sign * signedX;
            const int xc = x + cw / 2 - 2;
            Interval line{lines.data(), lo}, tick{ticks.data(), lo}, box{boxes.data(), lo}, bar{bars.data(), lo};
            // One loop per subtype, so that the loop tests nothing but the marks.
            auto walk = [&](auto hasOpen, auto hasVolume) {
                RowCursor high(priceRow), low(priceRow), close(priceRow), open(priceRow), volume(volumeRow);
                const int cHigh = columns.high, cLow = columns.low, cClose = columns.close, cOpen = columns.open,
                          cVolume = columns.volume;
                const double* row = values + first * K;
                for (long long i = first; i < end; ++i, row += K) {
                    // A period missing any of its prices gets no mark, one missing its volume no
                    // bar: one test of the values already loaded (a NaN is not equal to itself).
                    const double vHigh = row[cHigh], vLow = row[cLow], vClose = row[cClose];
                    const double vOpen = hasOpen ? row[cOpen] : 0.0;
                    if ((vHigh == vHigh) & (vLow == vLow) & (vClose == vClose) & (vOpen == vOpen)) {
                        const int yHigh = high(vHigh);
                        const int yLow = low(vLow);
                        const int yClose = close(vClose);
                        // The line from yHigh to yLow + 1 leaves out its end.
                        if (yHigh <= yLow)
                            line.Add(yHigh, yLow);
                        else
                            line.Add(yLow + 2, yHigh);
                        if constexpr (hasOpen) {
                            const int yOpen = open(vOpen);
                            box.Add(std::min(yOpen, yClose), std::max(yOpen, yClose));
                        } else {
                            tick.Add(yClose, yClose);
                        }
                    }
                    if constexpr (hasVolume) {
                        if (!std::isnan(row[cVolume])) {
                            const int yVolume = volume(row[cVolume]);
                            bar.Add(std::min(yVolume, volumeBottom), std::max(yVolume, volumeBottom));
                        }
                    }
                }
            };
            const bool hasOpen = columns.open >= 0;
            if (hasOpen && m_bVolume)
                walk(std::true_type{}, std::true_type{});
            else if (hasOpen)
                walk(std::true_type{}, std::false_type{});
            else if (m_bVolume)
                walk(std::false_type{}, std::true_type{});
            else
                walk(std::false_type{}, std::false_type{});
            line.Flush();
            tick.Flush();
            box.Flush();
            bar.Flush();
            runs(lines, [&](int top, int bottom) {
                DrawLine(dc, xc, top, xc, bottom);
                DrawLine(dc, xc + 1, top, xc + 1, bottom);
            });
            runs(ticks, [&](int top, int bottom) {
                for (int y = top; y < bottom; ++y)
                    DrawLine(dc, xc, y, xc + 5, y);
            });
            // A box from column x + pad to x + pad + b - 1, both inclusive.
            const Rect columns = Rect{x + pad, 0, x + pad + b - 1, 0}.Normalized().Closed();
            runs(boxes, [&](int top, int bottom) {
                dc.FillSolidRect({columns.left, top, columns.right, bottom}, kBlack);
            });
            runs(bars, [&](int top, int bottom) {
                dc.FillSolidRect({columns.left, top, columns.right, bottom}, kBlack);
            });
        });
}

void CStockPainter::DrawAxisFrame(const Rect& plot)
{
    Canvas& dc = Dc();
    DrawLine(dc, plot.left, plot.top, plot.left, plot.bottom);
    DrawLine(dc, plot.left, plot.bottom, plot.right + 1, plot.bottom);
}

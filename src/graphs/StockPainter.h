#pragma once
// Graph type 7: every table row is a trading period, drawn as a high-low line with a close
// tick or an open-close body; the volume subtypes add a plot of volume bars below the prices.
// An extra first column holds the periods' dates.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/AxisRanging.h"
#include "engine/NumberFormat.h"
#include "graphs/TypedPainter.h"
#include "settings/StockOptions.h"

class CDataTable;

enum class StockSubtype { HighLowClose, OpenHighLowClose, VolumeHighLowClose, VolumeOpenHighLowClose };

// The lowest set subtype bit of the flags; High-Low-Close when none is set.
StockSubtype StockSubtypeOf(uint32_t flags);
// Data columns the subtype needs (a date column comes on top).
int StockColumnCount(StockSubtype subtype);
bool StockHasVolume(StockSubtype subtype);
bool StockHasOpen(StockSubtype subtype);
// Text number of the subtype's column order ("Date<optional>   High   Low   Close ").
int StockArrangementTextId(StockSubtype subtype);

struct CalendarDate {
    int year = 1970;
    int month = 1;   // 1 .. 12
    int day = 1;     // 1 .. 31
};

// The date of a spreadsheet day number; 25569 is 1 January 1970.
CalendarDate CalendarDateFromDayNumber(int dayNumber);
// A date cell's label: "month/day" for a cell of plain digits holding a day number from
// 1 January 1970 to 18 January 2038, otherwise the cell's text unchanged.
std::string FormatStockDate(const CDataTable& table, int column, int row);

// The vertical title of the price or volume axis, with "(thousands)", "(millions)" or
// "(billions)" beside it whatever the scaling preference, or a raised "x 10" exponent.
void DrawStockAxisTitle(Canvas& canvas, const Rect& rc, std::string_view title, bool scaled, int exponent);

struct StockLayout {
    Rect rcInset;
    Rect rcTitle;
    Rect rcXTitle;
    Rect rcYTitle;   // spans both plots
    Rect rcPriceTitle;
    Rect rcVolumeTitle;   // volume subtypes only
    Rect rcPrice;         // from (left, top) to (right, bottom)
    Rect rcVolume;        // volume subtypes only
};

// rcImage is the graph image, imageWidth the whole W.
StockLayout ComputeStockLayout(const Rect& rcImage, int imageWidth, bool titled, bool xLabel, bool yLabel, bool volume);

struct StockAxis {
    ValueAxis axis;   // with the extent it was computed from
    ScaleDecision scale;
};

// Label step of the period axis for w pixels per period: periods 1, 1 + k, ... are labelled.
int StockLabelStride(double pixelsPerPeriod);

class CStockPainter : public CTypedPainter<CStockOptions> {
public:
    // The state of the last paint.
    StockSubtype Subtype() const { return m_subtype; }
    bool HasDates() const { return m_bDates; }
    const StockLayout& Layout() const { return m_layout; }
    const StockAxis& PriceAxis() const { return m_price; }
    const StockAxis& VolumeAxis() const { return m_volume; }
    int PixelsPerCategory() const { return m_nPixelsPerCategory; }
    int PeriodX(int period) const;
    int PriceY(double price) const;
    int VolumeY(double volume) const;

protected:
    int PaintGraph() override;
    // The period axis and the marks. The tests keep the literal drawing of each, period by
    // period, overriding these, to check these pixel for pixel.
    virtual void DrawCategoryAxis();
    virtual void DrawMarks();

    // The table's columns of the fields; -1 for a field the subtype has not.
    struct DataColumns {
        int volume, open, high, low, close;
    };
    DataColumns Columns() const;

private:
    void DrawColumnMessage();
    void ComputeExtents(ValueRange& price, ValueRange& volume) const;
    void DrawValueAxis(const Rect& plot, const StockAxis& axis, const Rect& rcTitle, int titleId);
    void DrawThinMarks(const DataColumns& columns, int pad, int b);
    void DrawAxisFrame(const Rect& plot);

protected:
    StockSubtype m_subtype = StockSubtype::HighLowClose;
    bool m_bVolume = false;
    bool m_bDates = false;
    int m_nFirstDataColumn = 0;
    int m_nPeriods = 0;
    int m_nPixelsPerCategory = 0;
    StockLayout m_layout;
    StockAxis m_price;
    StockAxis m_volume;
};

#pragma once
// The slow, plain drawings of the graph types: every cell drawn as its own bar, segment, marker
// or period, one after another, every category numbered and ticked one by one. Kept to check
// the shipped painters, which draw only what shows, pixel for pixel.
#include <string_view>

#include "engine/HorizontalAxis.h"
#include "engine/VerticalAxis.h"
#include "graphs/BarPainter.h"
#include "graphs/ColumnPainter.h"
#include "graphs/DescBarPainter.h"
#include "graphs/LinePainter.h"
#include "graphs/ScatterPainter.h"
#include "graphs/StockPainter.h"

class Canvas;

// The category axis of the column and line graphs, boundary by boundary.
// With names, every category's name in turn, drawn where its stride says.
void DrawCategoryAxisLiteral(Canvas& dc, const VerticalAxisLayout& layout, bool gridlines, std::string_view xLabel,
                             const CategoryNameFn& names = {});

// The bar graph's category axis, category by category.
void DrawSideCategoryAxisLiteral(Canvas& dc, const HorizontalAxisLayout& layout, bool gridlines,
                                 std::string_view yLabel, const CategoryNameFn& names = {});

class CLiteralColumnPainter : public CColumnPainter {
protected:
    void DrawCategories(bool gridlines, std::string_view xLabel) override;
    void DrawGroupedColumns() override;
    void DrawStackedColumns() override;
};

class CLiteralBarPainter : public CBarPainter {
protected:
    void DrawCategories(bool gridlines, std::string_view yLabel) override;
    void DrawGroupedBars() override;
    void DrawStackedBars() override;
};

class CLiteralLinePainter : public CLinePainter {
protected:
    void DrawCategories(bool gridlines, std::string_view xLabel) override;
    void DrawSeries() override;
};

class CLiteralDescBarPainter : public CDescBarPainter {
protected:
    int DescriptionWidth() override;
    void DrawDescriptions() override;
    void DrawBars() override;
};

class CLiteralStockPainter : public CStockPainter {
protected:
    void DrawCategoryAxis() override;
    void DrawMarks() override;

private:
    void DrawVolumeBarLiteral(int period);
};

class CLiteralScatterPainter : public CScatterPainter {
protected:
    void DrawSeries() override { DrawSeriesPointByPoint(); }
};

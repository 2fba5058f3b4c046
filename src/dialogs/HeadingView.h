#pragma once
// The column headings of the data browser. A heading wider than its column ends in "…"
// where it is cut: right-aligned, the header would otherwise show its end ("umn A").
#include <QHeaderView>

class CHeadingView : public QHeaderView {
public:
    explicit CHeadingView(QWidget* pParent);

    // The text shown in the heading of the column at logicalIndex, at its present width.
    QString ShownText(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    QString Elided(const QString& text, const QFontMetrics& metrics, int logicalIndex) const;
};

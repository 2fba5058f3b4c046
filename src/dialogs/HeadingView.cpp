/*
 * A horizontal header view that shortens each heading to its section's width before the style
 * draws it. initStyleOptionForIndex and ShownText both pass the text through Elided, so the text
 * reported is cut the same way as the text painted.
 */
#include "dialogs/HeadingView.h"

#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

CHeadingView::CHeadingView(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent) {}

QString CHeadingView::ShownText(int logicalIndex) const
{
    // With no model there is no heading text.
    if (model() == nullptr)
        return {};
    return Elided(model()->headerData(logicalIndex, orientation()).toString(), fontMetrics(), logicalIndex);
}

void CHeadingView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->text = Elided(option->text, option->fontMetrics, logicalIndex);
}

QString CHeadingView::Elided(const QString& text, const QFontMetrics& metrics, int logicalIndex) const
{
    // The style draws a heading's text inside this margin on each side.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // The room for text is the section width less the margin on both sides, never below 0. A
    // section 80 wide with a margin of 4 leaves 72 pixels.
    return metrics.elidedText(text, Qt::ElideRight, std::max(0, sectionSize(logicalIndex) - 2 * margin));
}

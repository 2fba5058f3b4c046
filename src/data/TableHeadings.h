#pragma once
// Which of a table's edges are labels rather than data. The first row is a heading row when
// the table has at least two rows and that row holds no number and at least one text (empty
// cells allowed); the first column is a name column when the table has at least two columns
// and, below any heading row, it holds no number and at least one text. A cell is a number
// under the table's number rule (as shown: the text is wholly a shown number; plain: it starts
// with a C decimal); dates are names under both rules; empty cells (no text, or spaces only)
// are neither.
#include <string_view>

#include "data/ShownNumber.h"

class CDataTable;

// Whether headings are looked for at all: Off draws every cell as data.
enum class LabelRule : int { Off = 0, Automatic = 1 };

struct TableHeadings {
    bool headingRow = false;
    bool nameColumn = false;

    bool operator==(const TableHeadings&) const = default;
};

enum class CellKind { Empty, Number, Text };

// What one cell's text is under a number rule read with the given mark.
CellKind KindOfCell(std::u16string_view text, bool asShown, DecimalMark mark);

// The first column's scan stops at its first number, so a table of numbers costs a few cells.
TableHeadings DetectHeadings(const CDataTable& table);

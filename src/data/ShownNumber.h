#pragma once
// Numbers as a spreadsheet shows them: `1,234.50`, `1.234,56`, `1 234,5`, `($1,234.00)`,
// `5,00 €`, `12%`. A cell's shown number is, spaces aside, an optional currency sign or code
// before or after, an optional leading sign or accounting parentheses (negative), digits whose
// groups of three may be split by one kind of separator (`,` `.` space, no-break spaces,
// apostrophe; never the decimal mark), one decimal mark with its fraction, an optional
// exponent and an optional `%` (the number is kept in percent points). A text that is not
// wholly such a number reads as ReadCellNumber reads it. The decimal mark is one per table.
#include <cstdint>
#include <string_view>

enum class DecimalMark : uint8_t {
    Undecided,   // the table alone cannot tell; read as Point
    Point,       // 1,234.5
    Comma,       // 1.234,5
};

// How a table's cells become numbers.
struct NumberRule {
    bool asShown = true;                             // false: the leading C decimal alone, the old rule
    DecimalMark forced = DecimalMark::Undecided;     // a mark that overrides the table's own
    DecimalMark fallback = DecimalMark::Undecided;   // the session locale's mark, for tables that cannot tell
    bool emptyGaps = false;                          // an empty cell is missing (NaN), not 0

    bool operator==(const NumberRule&) const = default;
};

// The decimal mark of a locale named as in LC_NUMERIC (`de_DE.UTF-8`, `pt_BR`, `fr_CH@euro`):
// Undecided for C, POSIX and the languages whose mark is neither a point nor a comma.
DecimalMark DecimalMarkOfLocale(std::string_view name);
// The session's decimal mark: that of the locale the environment's LC_ALL, LC_NUMERIC or LANG
// names, the first that is set.
DecimalMark LocaleDecimalMark();

// True when the cell holds no text, or only spaces (plain or no-break): an empty cell.
bool IsBlankCell(std::u16string_view text);
// The number text shows with the given decimal mark. A plain C decimal (`-7`, `1234.5`,
// `3.2e5`) reads exactly as ReadCellNumber reads it, except under Comma when its point is
// followed by exactly three digits (`1.200` is then twelve hundred). Never throws; only the
// given span is looked at.
double ReadShownNumber(std::u16string_view text, DecimalMark mark);

// True when the whole text, spaces aside, is a number as shown with the given decimal mark (a
// C decimal, or a shown number as above).
bool IsShownNumber(std::u16string_view text, DecimalMark mark);

// The decimal mark of a table in the import's form (cells split by TAB, rows by CR or LF): the
// mark under which more of its cells read wholly as shown numbers (`1.234,56`, `1234,5` and
// `1,5` count for Comma; `1,234.5` and `2.5` for Point). A table whose cells read alike either
// way, or whose only ambiguous cells are plain C decimals (`1.200`), is Point: files written by
// programs read as they always have. fallback (the locale's mark, or Undecided) is given when
// the cells cannot tell (a tie, or ambiguous cells such as `1,200` and nothing else). Large
// texts are sampled, and the scan stops once one mark leads clearly.
DecimalMark DecideDecimalMark(std::u16string_view importText, DecimalMark fallback);

#pragma once
// The pasted block of spreadsheet cells: a grid stored row by row, each cell a span of the
// pasted text and the number that text starts with. Out-of-range reads never fail.
//
// Cells follow one another in the text, so a cell's span is not stored: the table keeps where
// every kCellsPerCheckpoint-th cell begins and, for each cell, how far past that it begins (16
// bits; a cell further off is found by walking over the cells before it). Memory: 10.25 bytes
// per cell plus the text.
//
// A table may also be a block of another: the cells right of and below a corner, answering
// every read as a table of their own. A block shares the other table's text and, when it
// keeps whole rows, its numbers; it holds them alive, so nothing done to the other table
// afterwards (Clear, Swap, a new paste, RereadNumbers) changes or frees what the block reads.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/TextConvert.h"
#include "data/ClipboardSource.h"
#include "data/ShownNumber.h"

enum PasteResult : int {
    kPasteOk = 0,
    kPasteClipboardLocked = 1,
    kPasteNoText = 2,
    kPasteUnreadable = 3,
    kPasteOutOfMemory = 4,
    kPasteCancelled = 5,   // the import was called off; never reported, as whoever cancelled knows
};

// The most cells a paste may make; a text asking for more is refused as out of memory rather
// than left to exhaust the machine.
inline constexpr int64_t kMaxPasteCells = int64_t(1) << 27;
// The longest text a paste may take, in UTF-16 units: cells are found by 32-bit offsets into it.
inline constexpr int64_t kMaxPasteChars = INT32_MAX;

class CDataTable {
public:
    CDataTable() = default;
    CDataTable(const CDataTable&) = delete;
    CDataTable& operator=(const CDataTable&) = delete;

    void Clear();
    // Exchanges two tables' contents: a table filled away from the interface thread takes the
    // place of the one shown in one step.
    void Swap(CDataTable& other) noexcept;
    bool IsValid() const { return m_bValid; }
    int GetColumnCount() const { return m_bValid ? m_nColumns : 0; }
    int GetRowCount() const { return m_bValid ? m_nRows : 0; }
    int GetCellCount() const { return m_bValid ? m_nCells : 0; }
    bool IsColumnInRange(int c) const { return m_bValid && c >= 0 && c < m_nColumns; }
    bool IsRowInRange(int r) const { return m_bValid && r >= 0 && r < m_nRows; }
    // index is written whenever both c and r are in range.
    bool GetCellIndex(int c, int r, int& index) const
    {
        if (!IsColumnInRange(c) || !IsRowInRange(r))
            return false;
        index = c + r * m_nColumns;   // cannot overflow: it is below m_nCells
        return index >= 0 && index < m_nCells;
    }

    double GetValue(int c, int r) const;
    // The cell's text as pasted, in UTF-8; "???" out of range.
    std::string GetText(int c, int r) const;
    // The same text as pasted, without converting it; empty out of range. Inline, as passes over
    // a whole large table read it for every row.
    std::u16string_view GetTextView(int c, int r) const
    {
        int index = 0;
        if (!GetCellIndex(c, r, index))
            return {};
        return CellText(StorageIndex(c, r));
    }
    // Reads the flat index c + r * columns without checking c and r apart, so a column past
    // the end of a row reads into the next row; 0.0 outside the cells.
    double GetValueAt(int c, int r) const;
    // The numbers of all cells, row by row (GetCellCount of them); nullptr while empty. For
    // passes over a whole large table, where per-cell range checks would cost more than the work.
    const double* Values() const { return m_bValid ? m_pData : nullptr; }

    static PasteResult CheckClipboard(IClipboardSource& clipboard, bool closeAfterwards);
    PasteResult PasteFromClipboard(IClipboardSource& clipboard);
    // The clipboard's text as PasteFromClipboard takes it, without touching any table.
    static PasteResult ReadClipboard(IClipboardSource& clipboard, std::u16string& text);
    // Clears the table and parses text: TAB between cells, CR plus one more character
    // between rows, the first line setting the column count.
    PasteResult PasteFromText(std::u16string_view text);
    // The same, taking over the text instead of copying it. When cancel is raised during the
    // import, the table is left empty and kPasteCancelled returned.
    PasteResult PasteFromOwnedText(std::u16string&& text, const std::atomic<bool>* cancel = nullptr);
    // The same, but the cells at the given indices (row by row, ascending) take the given
    // numbers whatever their text reads, under every rule and through RereadNumbers: a
    // workbook's number cells, whose values are known exactly.
    PasteResult PasteWithKnownValues(std::u16string&& text, std::vector<std::pair<int, double>>&& known,
                                     const std::atomic<bool>* cancel = nullptr);

    // Makes this table the block of whole whose top left cell is (firstColumn, firstRow): no
    // copy when it keeps whole rows, else a compacted copy of the numbers. A block with no cells
    // is an empty table. False (and empty) when the copy could not be made.
    bool ShareBlock(const CDataTable& whole, int firstColumn, int firstRow);

    // The text pasted, all of it; a block answers the text of the table it was taken from.
    const std::u16string& GetRawText() const;

    // The rule the next import reads numbers by; RereadNumbers applies it to the table held
    // (a block keeps the numbers it was taken with).
    void SetNumberRule(const NumberRule& rule) { m_rule = rule; }
    const NumberRule& GetNumberRule() const { return m_rule; }
    void RereadNumbers();
    // The decimal mark the cells were read with (Point under the old rule).
    DecimalMark GetDecimalMark() const { return m_mark; }

private:
    static constexpr int kCellsPerCheckpoint = 16;
    // The offset of a cell too far past its checkpoint for 16 bits.
    static constexpr uint16_t kFarCell = UINT16_MAX;

    struct FreeDeleter {
        void operator()(void* p) const { std::free(p); }
    };

    // The pasted text and where its cells lie, shared by a table and its blocks. Only a table
    // that holds it alone writes to it; one shared is replaced, never changed.
    struct Storage {
        std::unique_ptr<double[], FreeDeleter> pValues;
        std::u16string strText;
        // Where the scan for the end of cell k * kCellsPerCheckpoint began: just after the TAB
        // or CR that ended the cell before it (0 for the first cell).
        std::unique_ptr<uint32_t[], FreeDeleter> pCheckpoints;
        // For each cell, where its scan began less its checkpoint, or kFarCell.
        std::unique_ptr<uint16_t[], FreeDeleter> pOffsets;
        int nWritten = 0;                            // cells the text filled; the rest are empty
        std::vector<std::pair<int, double>> known;   // cells whose numbers are given, not read
        int64_t nCapacity = 0;                       // cells the arrays can hold
    };

    Storage& OwnStorage();
    void ResetForPaste();
    PasteResult ParseText(const std::atomic<bool>* cancel = nullptr);
    bool SplitCells(const std::atomic<bool>* cancel);
    template <typename ReadNumber>
    bool SplitCellsReading(const std::atomic<bool>* cancel, ReadNumber read);
    // The text of a cell by its index in the storage's grid.
    std::u16string_view CellText(int64_t storageIndex) const;
    int64_t StorageIndex(int c, int r) const
    {
        return int64_t(c + m_nFirstColumn) + int64_t(r + m_nFirstRow) * m_nStride;
    }

    bool m_bValid = false;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nCells = 0;
    std::shared_ptr<Storage> m_pStorage;
    // The numbers of this table's cells, row by row: the storage's, or m_pOwnValues.
    const double* m_pData = nullptr;
    std::unique_ptr<double[], FreeDeleter> m_pOwnValues;   // a block's compacted numbers
    // Where this table's cells lie in the storage's grid of m_nStride columns.
    int m_nFirstColumn = 0;
    int m_nFirstRow = 0;
    int m_nStride = 0;
    NumberRule m_rule;
    DecimalMark m_mark = DecimalMark::Point;
};

// Text 1000 with its %s replaced by the reason text of the result (1001 to 1004, else 1005).
std::string PasteErrorMessage(int result);

#include "data/DataTable.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/NumberParse.h"
#include "resources/StringTable.h"

namespace {

constexpr char16_t kTab = u'\t';
constexpr char16_t kCr = u'\r';

// The first TAB or CR at or after p, or n when there is none. Eight characters at a time where
// the processor allows: most cells are short, and finding a cell's end is most of reading it.
size_t NextBreak(const char16_t* t, size_t p, size_t n)
{
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi16(kTab), cr = _mm_set1_epi16(kCr);
    for (; p + 8 <= n; p += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, tab), _mm_cmpeq_epi16(units, cr)));
        if (found != 0)
            return p + size_t(std::countr_zero(unsigned(found)) / 2);
    }
#endif
    while (p < n && t[p] != kTab && t[p] != kCr)
        ++p;
    return p;
}

struct CellSpan {
    size_t start, length;
    size_t end;   // the TAB or CR that ends the cell, n when none does
};

// The cell whose scan begins at p, just after the TAB or CR that ended the cell before. After
// a CR it starts one character later (that character belongs to the line break, whatever it
// is, yet a TAB or CR there still ends a cell, an empty one). It runs to the next TAB or CR,
// except that a CR ending the text stays in it.
CellSpan CellFrom(std::u16string_view t, size_t p)
{
    const size_t n = t.size();
    const size_t end = NextBreak(t.data(), p, n);
    const size_t start = p + (p > 0 && t[p - 1] == kCr);
    const size_t stop = end + 1 == n && t[end] == kCr ? n : end;
    return {start, stop > start ? stop - start : 0, end};
}

}   // namespace

void CDataTable::Clear()
{
    m_pStorage.reset();
    m_pData = nullptr;
    m_pOwnValues.reset();
    m_nFirstColumn = 0;
    m_nFirstRow = 0;
    m_nStride = 0;
    m_bValid = false;
    m_nColumns = 0;
    m_nRows = 0;
    m_nCells = 0;
}

void CDataTable::Swap(CDataTable& other) noexcept
{
    std::swap(m_bValid, other.m_bValid);
    std::swap(m_nColumns, other.m_nColumns);
    std::swap(m_nRows, other.m_nRows);
    std::swap(m_nCells, other.m_nCells);
    m_pStorage.swap(other.m_pStorage);
    std::swap(m_pData, other.m_pData);
    m_pOwnValues.swap(other.m_pOwnValues);
    std::swap(m_nFirstColumn, other.m_nFirstColumn);
    std::swap(m_nFirstRow, other.m_nFirstRow);
    std::swap(m_nStride, other.m_nStride);
    std::swap(m_rule, other.m_rule);
    std::swap(m_mark, other.m_mark);
}

bool CDataTable::ShareBlock(const CDataTable& whole, int firstColumn, int firstRow)
{
    assert(&whole != this);
    Clear();
    m_rule = whole.m_rule;
    m_mark = whole.m_mark;
    if (!whole.m_bValid || firstColumn < 0 || firstRow < 0 || firstColumn >= whole.m_nColumns ||
        firstRow >= whole.m_nRows)
        return true;
    const int columns = whole.m_nColumns - firstColumn;
    const int rows = whole.m_nRows - firstRow;
    if (firstColumn == 0 && !whole.m_pOwnValues) {
        m_pData = whole.m_pData + size_t(firstRow) * size_t(whole.m_nColumns);   // whole rows: shared as they are
    } else {
        m_pOwnValues.reset(static_cast<double*>(std::malloc(size_t(rows) * size_t(columns) * sizeof(double))));
        if (!m_pOwnValues)
            return false;
        for (int r = 0; r < rows; ++r)
            std::memcpy(m_pOwnValues.get() + size_t(r) * size_t(columns),
                        whole.m_pData + size_t(r + firstRow) * size_t(whole.m_nColumns) + size_t(firstColumn),
                        size_t(columns) * sizeof(double));
        m_pData = m_pOwnValues.get();
    }
    m_pStorage = whole.m_pStorage;
    m_nFirstColumn = whole.m_nFirstColumn + firstColumn;
    m_nFirstRow = whole.m_nFirstRow + firstRow;
    m_nStride = whole.m_nStride;
    m_nColumns = columns;
    m_nRows = rows;
    m_nCells = rows * columns;
    m_bValid = true;
    return true;
}

const std::u16string& CDataTable::GetRawText() const
{
    static const std::u16string kNone;
    return m_pStorage ? m_pStorage->strText : kNone;
}

double CDataTable::GetValue(int c, int r) const
{
    int index = 0;
    return GetCellIndex(c, r, index) ? m_pData[size_t(index)] : 0.0;
}

std::string CDataTable::GetText(int c, int r) const
{
    int index = 0;
    if (!GetCellIndex(c, r, index))
        return "???";
    return Utf16ToUtf8(CellText(StorageIndex(c, r)));
}

// A cell the text never reached (rows after a final line break, the end of a short last row)
// is empty.
std::u16string_view CDataTable::CellText(int64_t storageIndex) const
{
    const Storage& s = *m_pStorage;
    const std::u16string_view t(s.strText);
    if (storageIndex >= s.nWritten)
        return t.substr(0, 0);
    const int index = int(storageIndex);
    size_t p = s.pCheckpoints[size_t(index / kCellsPerCheckpoint)];
    if (s.pOffsets[size_t(index)] != kFarCell) {
        p += s.pOffsets[size_t(index)];
    } else {
        for (int skip = index % kCellsPerCheckpoint; skip > 0; --skip)
            p = NextBreak(t.data(), p, t.size()) + 1;
    }
    const CellSpan cell = CellFrom(t, p);
    return t.substr(cell.start, cell.length);
}

double CDataTable::GetValueAt(int c, int r) const
{
    const int64_t index = int64_t(c) + int64_t(r) * m_nColumns;
    if (index < 0 || index >= m_nCells || !m_pData)
        return 0.0;
    return m_pData[size_t(index)];
}

PasteResult CDataTable::CheckClipboard(IClipboardSource& clipboard, bool closeAfterwards)
{
    PasteResult result = kPasteOk;
    if (!clipboard.Open())
        result = kPasteClipboardLocked;
    else if (!clipboard.HasUnicodeText())
        result = kPasteNoText;
    if (closeAfterwards)
        clipboard.Close();
    return result;
}

PasteResult CDataTable::ReadClipboard(IClipboardSource& clipboard, std::u16string& text)
{
    PasteResult result = CheckClipboard(clipboard, false);
    if (result == kPasteOk) {
        std::optional<std::u16string> copy;
        try {
            copy = clipboard.GetUnicodeText();
        } catch (const std::bad_alloc&) {
            copy.reset();
        }
        if (copy)
            text = std::move(*copy);
        else
            result = kPasteUnreadable;
    }
    clipboard.Close();
    return result;
}

PasteResult CDataTable::PasteFromClipboard(IClipboardSource& clipboard)
{
    std::u16string text;
    const PasteResult result = ReadClipboard(clipboard, text);
    if (result != kPasteOk)
        return result;
    ResetForPaste();
    OwnStorage().strText = std::move(text);   // the private copy becomes the table's text
    return ParseText();
}

PasteResult CDataTable::PasteFromText(std::u16string_view text)
{
    ResetForPaste();
    try {
        // A view of our own text stays readable through ResetForPaste: shared storage is
        // replaced, not changed, and storage held alone keeps its text until here.
        std::u16string& own = OwnStorage().strText;
        const std::less_equal<const char16_t*> atOrBefore;
        if (atOrBefore(own.data(), text.data()) && atOrBefore(text.data(), own.data() + own.size()))
            own = std::u16string(text);
        else
            own.assign(text);
    } catch (const std::bad_alloc&) {
        Clear();
        return kPasteOutOfMemory;
    }
    return ParseText();
}

PasteResult CDataTable::PasteFromOwnedText(std::u16string&& text, const std::atomic<bool>* cancel)
{
    ResetForPaste();
    OwnStorage().strText = std::move(text);
    return ParseText(cancel);
}

PasteResult CDataTable::PasteWithKnownValues(std::u16string&& text, std::vector<std::pair<int, double>>&& known,
                                             const std::atomic<bool>* cancel)
{
    ResetForPaste();
    Storage& s = OwnStorage();
    s.strText = std::move(text);
    s.known = std::move(known);
    return ParseText(cancel);
}

CDataTable::Storage& CDataTable::OwnStorage()
{
    if (!m_pStorage || m_pStorage.use_count() > 1)
        m_pStorage = std::make_shared<Storage>();
    return *m_pStorage;
}

// Empties the table as Clear does, but keeps the text's and the arrays' storage for the paste
// that follows: repeated pastes then reuse memory instead of faulting in fresh pages.
void CDataTable::ResetForPaste()
{
    m_bValid = false;
    m_nColumns = 0;
    m_nRows = 0;
    m_nCells = 0;
    m_pData = nullptr;
    m_pOwnValues.reset();
    m_nFirstColumn = 0;
    m_nFirstRow = 0;
    m_nStride = 0;
    if (m_pStorage && m_pStorage.use_count() == 1) {
        m_pStorage->nWritten = 0;
        m_pStorage->known.clear();
    } else
        m_pStorage.reset();   // a block still reads it
}

PasteResult CDataTable::ParseText(const std::atomic<bool>* cancel)
{
    // Checkpoints hold 32-bit offsets, and rows x columns is taken in 64 bits so that a text of
    // many TABs and many CRs cannot wrap it around into a small allocation.
    Storage& s = OwnStorage();
    const std::u16string_view t(s.strText);
    if (t.size() > size_t(kMaxPasteChars)) {
        Clear();
        return kPasteOutOfMemory;
    }
    const size_t firstCr = std::min(t.find(kCr), t.size());
    const int64_t columns = 1 + std::count(t.begin(), t.begin() + ptrdiff_t(firstCr), kTab);
    const int64_t rows = 1 + std::count(t.begin() + ptrdiff_t(firstCr), t.end(), kCr);
    const int64_t cells = rows * columns;
    if (cells > kMaxPasteCells) {
        Clear();
        return kPasteOutOfMemory;
    }

    // Reused arrays are cleared by hand, which touches every page: only worth it while small.
    constexpr int64_t kMaxReusedCells = int64_t(1) << 22;
    const auto checkpoints = [](int64_t n) { return size_t((n + kCellsPerCheckpoint - 1) / kCellsPerCheckpoint); };
    if (cells <= s.nCapacity && s.nCapacity / 4 <= cells && cells <= kMaxReusedCells) {
        std::memset(s.pValues.get(), 0, size_t(cells) * sizeof(double));
        std::memset(s.pCheckpoints.get(), 0, checkpoints(cells) * sizeof(uint32_t));
        std::memset(s.pOffsets.get(), 0, size_t(cells) * sizeof(uint16_t));
    } else {
        // calloc: fresh arrays start zero-filled without touching every page.
        s.nCapacity = 0;
        s.pValues.reset();
        s.pCheckpoints.reset();
        s.pOffsets.reset();
        s.pValues.reset(static_cast<double*>(std::calloc(size_t(cells), sizeof(double))));
        s.pCheckpoints.reset(static_cast<uint32_t*>(std::calloc(checkpoints(cells), sizeof(uint32_t))));
        s.pOffsets.reset(static_cast<uint16_t*>(std::calloc(size_t(cells), sizeof(uint16_t))));
        if (!s.pValues || !s.pCheckpoints || !s.pOffsets) {
            Clear();
            return kPasteOutOfMemory;
        }
        s.nCapacity = cells;
    }
    m_pData = s.pValues.get();
    m_nStride = int(columns);
    m_nColumns = int(columns);
    m_nRows = int(rows);
    m_nCells = int(cells);
    m_bValid = true;
    if (!SplitCells(cancel)) {
        Clear();
        return kPasteCancelled;
    }
    return kPasteOk;
}

void CDataTable::RereadNumbers()
{
    if (!m_bValid || m_pOwnValues || m_nFirstColumn != 0 || m_nFirstRow != 0)
        return;
    if (m_pStorage.use_count() > 1) {
        // Blocks read the numbers held: the new ones go to storage of our own.
        auto fresh = std::make_shared<Storage>();
        try {
            fresh->strText = m_pStorage->strText;
            fresh->known = m_pStorage->known;
        } catch (const std::bad_alloc&) {
            return;
        }
        const size_t cells = size_t(m_nCells);
        fresh->pValues.reset(static_cast<double*>(std::calloc(cells, sizeof(double))));
        fresh->pCheckpoints.reset(static_cast<uint32_t*>(
            std::calloc((cells + kCellsPerCheckpoint - 1) / kCellsPerCheckpoint, sizeof(uint32_t))));
        fresh->pOffsets.reset(static_cast<uint16_t*>(std::calloc(cells, sizeof(uint16_t))));
        if (!fresh->pValues || !fresh->pCheckpoints || !fresh->pOffsets)
            return;   // the numbers stay as they were read
        fresh->nCapacity = m_nCells;
        m_pStorage = std::move(fresh);
        m_pData = m_pStorage->pValues.get();
    }
    SplitCells(nullptr);
}

// Decides the table's decimal mark, once, and reads every cell by the rule in force.
bool CDataTable::SplitCells(const std::atomic<bool>* cancel)
{
    // Each rule gets its own instance of the reading loop: a per-cell test of the rule would
    // cost the import of a large table.
    const auto split = [this, cancel](auto read) {
        const double empty = m_rule.emptyGaps ? std::numeric_limits<double>::quiet_NaN() : 0.0;
        const bool done = m_rule.emptyGaps ? SplitCellsReading(cancel,
                                                               [read, empty](std::u16string_view cell) {
                                                                   return IsBlankCell(cell) ? empty : read(cell);
                                                               })
                                           : SplitCellsReading(cancel, read);
        // Cells the text never reached (a short last row) are empty.
        if (done) {
            double* values = m_pStorage->pValues.get();
            std::fill(values + m_pStorage->nWritten, values + m_nCells, empty);
            for (const auto& cell : m_pStorage->known) {
                if (cell.first >= 0 && cell.first < m_nCells)
                    values[cell.first] = cell.second;
            }
        }
        return done;
    };
    if (!m_rule.asShown) {
        m_mark = DecimalMark::Point;
        return split([](std::u16string_view cell) { return ReadCellNumber(cell); });
    }
    m_mark = m_rule.forced != DecimalMark::Undecided ? m_rule.forced
                                                     : DecideDecimalMark(m_pStorage->strText, m_rule.fallback);
    if (m_mark == DecimalMark::Undecided)
        m_mark = DecimalMark::Point;
    const DecimalMark mark = m_mark;
    return split([mark](std::u16string_view cell) { return ReadShownNumber(cell, mark); });
}

// Cells are stored in reading order, one after another; those of rows longer than the first
// row are dropped once they run past the last cell. False when cancel was raised.
template <typename ReadNumber>
bool CDataTable::SplitCellsReading(const std::atomic<bool>* cancel, ReadNumber read)
{
    Storage& s = *m_pStorage;
    const std::u16string_view t(s.strText);
    const size_t n = t.size();
    int k = 0;
    size_t p = 0;            // where the scan for the end of cell k begins
    size_t checkpoint = 0;   // the same for the last cell whose position is kept whole
    while (n > 0 && k < m_nCells) {
        if (k % kCellsPerCheckpoint == 0) {
            if (cancel != nullptr && k % (1 << 16) == 0 && cancel->load(std::memory_order_relaxed))
                return false;
            checkpoint = p;
            s.pCheckpoints[size_t(k / kCellsPerCheckpoint)] = uint32_t(p);
        }
        s.pOffsets[size_t(k)] = uint16_t(std::min<size_t>(p - checkpoint, kFarCell));
        const CellSpan cell = CellFrom(t, p);
        s.pValues[size_t(k++)] = read(t.substr(cell.start, cell.length));
        // The text ends in this cell unless a TAB ends it (a final TAB is followed by one
        // more, empty, cell) or a CR before the last character does.
        if (cell.end == n || (cell.end + 1 == n && t[cell.end] == kCr))
            break;
        p = cell.end + 1;
    }
    s.nWritten = k;
    return true;
}

std::string PasteErrorMessage(int result)
{
    const int reasonId =
        (result >= kPasteClipboardLocked && result <= kPasteOutOfMemory) ? kTextPasteError + result : kTextPasteUnknown;
    return FillText(LoadText(kTextPasteError), {LoadText(reasonId)});
}

#include "data/DataTable.h"

#include <algorithm>
#include <bit>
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

}  // namespace

void CDataTable::Clear()
{
    m_pValues.reset();
    m_pCheckpoints.reset();
    m_pOffsets.reset();
    m_nCapacity = 0;
    m_nWritten = 0;
    m_bValid = false;
    m_nColumns = 0;
    m_nRows = 0;
    m_nCells = 0;
    m_strText.clear();
    m_strText.shrink_to_fit();
}

void CDataTable::Swap(CDataTable& other) noexcept
{
    std::swap(m_bValid, other.m_bValid);
    std::swap(m_nColumns, other.m_nColumns);
    std::swap(m_nRows, other.m_nRows);
    std::swap(m_nCells, other.m_nCells);
    m_pValues.swap(other.m_pValues);
    m_strText.swap(other.m_strText);
    m_pCheckpoints.swap(other.m_pCheckpoints);
    m_pOffsets.swap(other.m_pOffsets);
    std::swap(m_nWritten, other.m_nWritten);
    std::swap(m_nCapacity, other.m_nCapacity);
    std::swap(m_rule, other.m_rule);
    std::swap(m_mark, other.m_mark);
}

double CDataTable::GetValue(int c, int r) const
{
    int index = 0;
    return GetCellIndex(c, r, index) ? m_pValues[size_t(index)] : 0.0;
}

std::string CDataTable::GetText(int c, int r) const
{
    int index = 0;
    if (!GetCellIndex(c, r, index))
        return "???";
    return Utf16ToUtf8(CellText(index));
}

// A cell the text never reached (rows after a final line break, the end of a short last row)
// is empty.
std::u16string_view CDataTable::CellText(int index) const
{
    const std::u16string_view t(m_strText);
    if (index >= m_nWritten)
        return t.substr(0, 0);
    size_t p = m_pCheckpoints[size_t(index / kCellsPerCheckpoint)];
    if (m_pOffsets[size_t(index)] != kFarCell) {
        p += m_pOffsets[size_t(index)];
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
    if (index < 0 || index >= m_nCells || !m_pValues)
        return 0.0;
    return m_pValues[size_t(index)];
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
    m_strText = std::move(text);   // the private copy becomes the table's text
    return ParseText();
}

PasteResult CDataTable::PasteFromText(std::u16string_view text)
{
    ResetForPaste();
    try {
        const std::less_equal<const char16_t*> atOrBefore;
        if (atOrBefore(m_strText.data(), text.data()) && atOrBefore(text.data(), m_strText.data() + m_strText.size()))
            m_strText = std::u16string(text);   // a view of our own text
        else
            m_strText.assign(text);
    } catch (const std::bad_alloc&) {
        Clear();
        return kPasteOutOfMemory;
    }
    return ParseText();
}

PasteResult CDataTable::PasteFromOwnedText(std::u16string&& text, const std::atomic<bool>* cancel)
{
    ResetForPaste();
    m_strText = std::move(text);
    return ParseText(cancel);
}

// Empties the table as Clear does, but keeps the text's and the arrays' storage for the paste
// that follows: repeated pastes then reuse memory instead of faulting in fresh pages.
void CDataTable::ResetForPaste()
{
    m_bValid = false;
    m_nColumns = 0;
    m_nRows = 0;
    m_nCells = 0;
    m_nWritten = 0;
}

PasteResult CDataTable::ParseText(const std::atomic<bool>* cancel)
{
    // Checkpoints hold 32-bit offsets, and rows x columns is taken in 64 bits so that a text of
    // many TABs and many CRs cannot wrap it around into a small allocation.
    const std::u16string_view t(m_strText);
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
    if (cells <= m_nCapacity && m_nCapacity / 4 <= cells && cells <= kMaxReusedCells) {
        std::memset(m_pValues.get(), 0, size_t(cells) * sizeof(double));
        std::memset(m_pCheckpoints.get(), 0, checkpoints(cells) * sizeof(uint32_t));
        std::memset(m_pOffsets.get(), 0, size_t(cells) * sizeof(uint16_t));
    } else {
        // calloc: fresh arrays start zero-filled without touching every page.
        m_nCapacity = 0;
        m_pValues.reset();
        m_pCheckpoints.reset();
        m_pOffsets.reset();
        m_pValues.reset(static_cast<double*>(std::calloc(size_t(cells), sizeof(double))));
        m_pCheckpoints.reset(static_cast<uint32_t*>(std::calloc(checkpoints(cells), sizeof(uint32_t))));
        m_pOffsets.reset(static_cast<uint16_t*>(std::calloc(size_t(cells), sizeof(uint16_t))));
        if (!m_pValues || !m_pCheckpoints || !m_pOffsets) {
            Clear();
            return kPasteOutOfMemory;
        }
        m_nCapacity = cells;
    }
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
    if (m_bValid)
        SplitCells(nullptr);
}

// Decides the table's decimal mark, once, and reads every cell by the rule in force.
bool CDataTable::SplitCells(const std::atomic<bool>* cancel)
{
    // Each rule gets its own instance of the reading loop: a per-cell test of the rule would
    // cost the import of a large table.
    const auto split = [this, cancel](auto read) {
        const double empty = m_rule.emptyGaps ? std::numeric_limits<double>::quiet_NaN() : 0.0;
        const bool done = m_rule.emptyGaps ? SplitCellsReading(cancel, [read, empty](std::u16string_view cell) {
            return IsBlankCell(cell) ? empty : read(cell);
        })
                                           : SplitCellsReading(cancel, read);
        // Cells the text never reached (a short last row) are empty.
        if (done)
            std::fill(m_pValues.get() + m_nWritten, m_pValues.get() + m_nCells, empty);
        return done;
    };
    if (!m_rule.asShown) {
        m_mark = DecimalMark::Point;
        return split([](std::u16string_view cell) { return ReadCellNumber(cell); });
    }
    m_mark = m_rule.forced != DecimalMark::Undecided ? m_rule.forced : DecideDecimalMark(m_strText, m_rule.fallback);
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
    const std::u16string_view t(m_strText);
    const size_t n = t.size();
    int k = 0;
    size_t p = 0;            // where the scan for the end of cell k begins
    size_t checkpoint = 0;   // the same for the last cell whose position is kept whole
    while (n > 0 && k < m_nCells) {
        if (k % kCellsPerCheckpoint == 0) {
            if (cancel != nullptr && k % (1 << 16) == 0 && cancel->load(std::memory_order_relaxed))
                return false;
            checkpoint = p;
            m_pCheckpoints[size_t(k / kCellsPerCheckpoint)] = uint32_t(p);
        }
        m_pOffsets[size_t(k)] = uint16_t(std::min<size_t>(p - checkpoint, kFarCell));
        const CellSpan cell = CellFrom(t, p);
        m_pValues[size_t(k++)] = read(t.substr(cell.start, cell.length));
        // The text ends in this cell unless a TAB ends it (a final TAB is followed by one
        // more, empty, cell) or a CR before the last character does.
        if (cell.end == n || (cell.end + 1 == n && t[cell.end] == kCr))
            break;
        p = cell.end + 1;
    }
    m_nWritten = k;
    return true;
}

std::string PasteErrorMessage(int result)
{
    const int reasonId =
        (result >= kPasteClipboardLocked && result <= kPasteOutOfMemory) ? kTextPasteError + result : kTextPasteUnknown;
    return FillText(LoadText(kTextPasteError), {LoadText(reasonId)});
}

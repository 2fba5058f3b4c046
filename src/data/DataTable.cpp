#include "data/DataTable.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <new>

#include "data/NumberParse.h"
#include "resources/StringTable.h"

namespace {

constexpr char16_t kTab = u'\t';
constexpr char16_t kCr = u'\r';

}  // namespace

void CDataTable::Clear()
{
    m_pValues.reset();
    m_pSpans.reset();
    m_nCapacity = 0;
    m_bValid = false;
    m_nColumns = 0;
    m_nRows = 0;
    m_nCells = 0;
    m_strText.clear();
    m_strText.shrink_to_fit();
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
    const CellSpan& span = m_pSpans[size_t(index)];
    return Utf16ToUtf8(std::u16string_view(m_strText).substr(size_t(span.start), size_t(span.length)));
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

PasteResult CDataTable::PasteFromClipboard(IClipboardSource& clipboard)
{
    PasteResult result = CheckClipboard(clipboard, false);
    std::optional<std::u16string> text;
    if (result == kPasteOk) {
        try {
            text = clipboard.GetUnicodeText();
        } catch (const std::bad_alloc&) {
            text.reset();
        }
        if (!text)
            result = kPasteUnreadable;
    }
    clipboard.Close();
    if (result != kPasteOk)
        return result;
    ResetForPaste();
    m_strText = std::move(*text);   // the private copy becomes the table's text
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

PasteResult CDataTable::PasteFromOwnedText(std::u16string&& text)
{
    ResetForPaste();
    m_strText = std::move(text);
    return ParseText();
}

// Empties the table as Clear does, but keeps the text's and the arrays' storage for the paste
// that follows: repeated pastes then reuse memory instead of faulting in fresh pages.
void CDataTable::ResetForPaste()
{
    m_bValid = false;
    m_nColumns = 0;
    m_nRows = 0;
    m_nCells = 0;
}

PasteResult CDataTable::ParseText()
{
    // Spans hold 32-bit offsets, and rows x columns is taken in 64 bits so that a text of many
    // TABs and many CRs cannot wrap it around into a small allocation.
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
    if (cells <= m_nCapacity && m_nCapacity / 4 <= cells && cells <= kMaxReusedCells) {
        std::memset(m_pValues.get(), 0, size_t(cells) * sizeof(double));
        std::memset(m_pSpans.get(), 0, size_t(cells) * sizeof(CellSpan));
    } else {
        // calloc: fresh arrays start zero-filled without touching every page.
        m_nCapacity = 0;
        m_pValues.reset();
        m_pSpans.reset();
        m_pValues.reset(static_cast<double*>(std::calloc(size_t(cells), sizeof(double))));
        m_pSpans.reset(static_cast<CellSpan*>(std::calloc(size_t(cells), sizeof(CellSpan))));
        if (!m_pValues || !m_pSpans) {
            Clear();
            return kPasteOutOfMemory;
        }
        m_nCapacity = cells;
    }
    m_nColumns = int(columns);
    m_nRows = int(rows);
    m_nCells = int(cells);
    m_bValid = true;
    SplitCells();
    return kPasteOk;
}

// A span of negative length (a TAB or CR right after a CR) is stored empty, and cells of
// rows longer than the first row are dropped once they run past the last cell.
void CDataTable::StoreCell(int index, int64_t start, int64_t length)
{
    if (index >= m_nCells)
        return;
    length = std::max<int64_t>(length, 0);
    m_pSpans[size_t(index)] = {int32_t(start), int32_t(length)};
    m_pValues[size_t(index)] = ReadCellNumber(std::u16string_view(m_strText).substr(size_t(start), size_t(length)));
}

void CDataTable::SplitCells()
{
    const char16_t* const t = m_strText.data();
    const int64_t n = int64_t(m_strText.size());
    int k = 0;
    int64_t s = 0;
    for (int64_t j = 0; j < n; ++j) {
        while (j < n - 1 && t[j] != kTab && t[j] != kCr)
            ++j;
        if (t[j] == kTab) {
            StoreCell(k++, s, j - s);
            s = j + 1;
        }
        if (t[j] == kCr || j == n - 1) {
            // The last character ends the last cell, whatever it is (a final CR stays in it).
            if (j == n - 1)
                StoreCell(k++, std::min(s, n), n - s);
            else
                StoreCell(k++, s, j - s);
            s = j + 2;   // the character after a CR belongs to the line break
        }
        if (k >= m_nCells)
            return;
    }
}

std::string PasteErrorMessage(int result)
{
    const int reasonId =
        (result >= kPasteClipboardLocked && result <= kPasteOutOfMemory) ? kTextPasteError + result : kTextPasteUnknown;
    return FillText(LoadText(kTextPasteError), {LoadText(reasonId)});
}

/*
 * Reads a workbook's bytes into the cells of one sheet and range. ReadWorkbook checks the
 * selection and the declared part sizes, then lets orcus detect the format and read it into a
 * CWorkbookStore. The store's CSheetCells take each cell by (row, column), while CSharedStrings,
 * CCellStyles and CGlobalSettings gather what is needed afterwards. Only after the filter has
 * finished does each sheet's Resolve fill in shared-string texts and turn date-formatted numbers
 * into date text, since those parts may come after the sheets. The chosen sheet's cells are then
 * copied row by row into WorkbookCells; otherwise a reason is set.
 */
#include "workbook/WorkbookReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include <orcus/exception.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_gnumeric.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xls_xml.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include "base/AsciiCase.h"
#include "workbook/CellStyles.h"
#include "workbook/PartNames.h"

namespace ss = orcus::spreadsheet;

namespace {

// The most cells a workbook may fill before it is refused: far more than a table holds, so
// that only a file made to exhaust memory meets it.
constexpr size_t kMaxStoredCells = size_t(1) << 24;

// Formulas' references: only for formulas to find their cells, which the cached values make
// unnecessary, but the xlsx and ods readers ask for it.
class CReferences : public ss::iface::import_reference_resolver {
public:
    // Every address resolves to sheet 0: the sheet part ParseCellRange returns is dropped, and an
    // address that does not parse throws.
    ss::src_address_t resolve_address(std::string_view address) override
    {
        std::string sheet;
        CellRange range;
        if (!ParseCellRange(address, sheet, range))
            throw orcus::invalid_arg_error("not a cell address");
        return {0, range.firstRow, range.firstColumn};
    }
    ss::src_range_t resolve_range(std::string_view text) override
    {
        std::string sheet;
        CellRange range;
        if (!ParseCellRange(text, sheet, range))
            throw orcus::invalid_arg_error("not a range");
        return {{0, range.firstRow, range.firstColumn}, {0, range.lastRow, range.lastColumn}};
    }
};

class CGlobalSettings : public ss::iface::import_global_settings {
public:
    // Keeps the date origin the reader announces. Until then it is 1899-12-30, the day 0 that
    // SerialDateText treats as the 1900 system.
    void set_origin_date(int year, int month, int day) override
    {
        m_origin[0] = year, m_origin[1] = month, m_origin[2] = day;
    }
    const int* Origin() const { return m_origin; }
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override { m_grammar = grammar; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return m_grammar; }
    void set_character_set(orcus::character_set_t) override {}

private:
    ss::formula_grammar_t m_grammar = ss::formula_grammar_t::unknown;
    // Year, month, day; read back through Origin() when Resolve converts dates.
    int m_origin[3] = {1899, 12, 30};
};

// Named expressions and ranges are accepted and discarded.
class CNamedExpressions : public ss::iface::import_named_expression {
public:
    void set_base_position(const ss::src_address_t&) override {}
    void set_named_expression(std::string_view, std::string_view) override {}
    void set_named_range(std::string_view, std::string_view) override {}
    void commit() override {}
};

class CWorkbookStore;

// One sheet's cells as orcus hands them over, by row and column.
class CSheetCells : public ss::iface::import_sheet, public ss::iface::import_formula {
public:
    // Holds a reference to the store that owns this sheet and counts its cells, so the sheet must
    // not outlive it.
    CSheetCells(CWorkbookStore& store, std::string name) : m_store(store), m_strName(std::move(name)) {}
    const std::string& Name() const { return m_strName; }
    const std::map<std::pair<int, int>, WorkbookCell>& Cells() const { return m_cells; }

    import_formula* get_formula() override { return this; }

    // The text becomes a number only when from_chars consumes all of it. "12.5" is a number;
    // "12abc" becomes text, and "" is stored as a text cell with no characters.
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override
    {
        double value = 0;
        const char* end = s.data() + s.size();
        const auto [stop, error] = std::from_chars(s.data(), end, value);
        if (!s.empty() && error == std::errc() && stop == end)
            SetNumber(row, col, value);
        else
            SetText(row, col, s);
    }
    // The shared strings may come after the sheets: the texts are looked up in Resolve.
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override
    {
        // An empty text placeholder goes in first, so the cell exists and is counted. The string
        // id is kept only if Put stored the cell, since Put drops cells outside the sheet's
        // bounds.
        Put(row, col, {WorkbookCellKind::Text, std::string(), 0});
        if (m_cells.count({row, col}) != 0)
            m_stringIds[{row, col}] = sindex;
    }
    // Once everything is read: shared strings into their cells, dates' serial numbers into
    // date text.
    void Resolve();
    void set_value(ss::row_t row, ss::col_t col, double value) override { SetNumber(row, col, value); }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override { SetNumber(row, col, value ? 1 : 0); }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override
    {
        // As text, so that a column of dates names the rows as a pasted one does.
        char buffer[64];
        // Midnight gives the date alone; otherwise seconds are cut to whole ones, so 13:45:30.9
        // reads 13:45:30.
        if (hour == 0 && minute == 0 && second == 0)
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
        else
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                          int(second));
        SetText(row, col, buffer);
    }
    // A later format for the same cell overwrites the earlier one; Resolve applies these after the
    // ranges.
    void set_format(ss::row_t row, ss::col_t col, size_t xf) override { m_formats[{row, col}] = xf; }
    void set_format(ss::row_t rowStart, ss::col_t colStart, ss::row_t rowEnd, ss::col_t colEnd, size_t xf) override
    {
        // Ranges beyond the first 100,000 are ignored. The CellRange is built as first column,
        // first row, last column, last row.
        if (m_formatRanges.size() < 100000)
            m_formatRanges.push_back({{colStart, rowStart, colEnd, rowEnd}, xf});
    }
    void fill_down_cells(ss::row_t srcRow, ss::col_t srcCol, ss::row_t rangeSize) override
    {
        const auto source = m_cells.find({srcRow, srcCol});
        if (source == m_cells.end())
            return;
        const WorkbookCell cell = source->second;
        // Copies the source cell into the rangeSize rows below it, stopping before
        // kMaxWorkbookRows; a missing source copies nothing.
        for (ss::row_t r = 1; r <= rangeSize && srcRow + r < kMaxWorkbookRows; ++r)
            Put(srcRow + r, srcCol, cell);
    }
    ss::iface::import_named_expression* get_named_expression() override { return &m_names; }
    ss::range_size_t get_sheet_size() const override { return {kMaxWorkbookRows, kMaxWorkbookColumns}; }

    // The formula's cached value is the cell; the formula itself is not needed.
    void set_position(ss::row_t row, ss::col_t col) override
    {
        // Resetting m_formula means a formula that reports no result commits an empty cell, which
        // erases whatever was stored there.
        m_nFormulaRow = row;
        m_nFormulaColumn = col;
        m_formula = {};
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override
    {
        m_formula = {WorkbookCellKind::Text, std::string(value), 0};
    }
    void set_result_value(double value) override
    {
        // An infinite or NaN result counts as no result.
        if (std::isfinite(value))
            m_formula = {WorkbookCellKind::Number, ShortestNumberText(value), value};
        else
            m_formula = {};
    }
    void set_result_bool(bool value) override { set_result_value(value ? 1 : 0); }
    void set_result_empty() override { m_formula = {}; }
    // An empty cell erases the position; otherwise the cached result replaces any value already
    // stored there.
    void commit() override { Put(m_nFormulaRow, m_nFormulaColumn, m_formula); }

    void SetNumber(ss::row_t row, ss::col_t col, double value)
    {
        // A formula never calculated (openpyxl stores no results) is an empty cell.
        if (!std::isfinite(value))
            return Put(row, col, {});
        // Each number keeps both its value and its shortest text; Resolve may later replace it
        // with date text.
        Put(row, col, {WorkbookCellKind::Number, ShortestNumberText(value), value});
    }
    void SetText(ss::row_t row, ss::col_t col, std::string_view text)
    {
        Put(row, col, {WorkbookCellKind::Text, std::string(text), 0});
    }

private:
    void Put(ss::row_t row, ss::col_t col, WorkbookCell cell);

    CWorkbookStore& m_store;
    std::string m_strName;
    CNamedExpressions m_names;
    std::map<std::pair<int, int>, WorkbookCell> m_cells;   // by (row, column)
    std::map<std::pair<int, int>, size_t> m_stringIds;     // text cells' shared strings
    std::map<std::pair<int, int>, size_t> m_formats;       // cell formats by cell
    std::vector<std::pair<CellRange, size_t>> m_formatRanges;
    ss::row_t m_nFormulaRow = 0;
    ss::col_t m_nFormulaColumn = 0;
    WorkbookCell m_formula;
};

class CSharedStrings : public ss::iface::import_shared_strings {
public:
    // Null for an index past the end, which Resolve treats like an empty string.
    const std::string* At(size_t index) const { return index < m_strings.size() ? &m_strings[index] : nullptr; }
    size_t append(std::string_view s) override
    {
        m_strings.emplace_back(s);
        return m_strings.size() - 1;
    }
    size_t add(std::string_view s) override
    {
        // add reuses the index of a text seen before through add. append always adds a new entry
        // and does not enter it in m_index.
        const auto found = m_index.find(std::string(s));
        if (found != m_index.end())
            return found->second;
        m_index.emplace(std::string(s), m_strings.size());
        return append(s);
    }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    // Rich-text runs are joined without their formatting; commit_segments stores the joined text
    // as one string.
    void append_segment(std::string_view s) override { m_strSegments += s; }
    size_t commit_segments() override
    {
        const size_t index = append(m_strSegments);
        m_strSegments.clear();
        return index;
    }

private:
    std::vector<std::string> m_strings;
    std::map<std::string, size_t> m_index;
    std::string m_strSegments;
};

// The import factory: sheets in order, the shared strings, nothing of styles or formulas.
class CWorkbookStore : public ss::iface::import_factory {
public:
    ss::iface::import_shared_strings* get_shared_strings() override { return &m_strings; }
    ss::iface::import_global_settings* get_global_settings() override { return &m_settings; }
    ss::iface::import_styles* get_styles() override { return &m_styles; }
    ss::iface::import_named_expression* get_named_expression() override { return &m_names; }
    ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override
    {
        return &m_references;
    }
    ss::iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override
    {
        // Past 10,000 sheets the read is ended with an exception.
        if (m_sheets.size() >= 10000)
            throw std::runtime_error("too many sheets");
        m_sheets.push_back(std::make_unique<CSheetCells>(*this, std::string(name)));
        return m_sheets.back().get();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override
    {
        // Matches by exact name; the first match wins.
        for (auto& sheet : m_sheets) {
            if (sheet->Name() == name)
                return sheet.get();
        }
        return nullptr;
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override
    {
        // An index out of range gives null.
        return index >= 0 && size_t(index) < m_sheets.size() ? m_sheets[size_t(index)].get() : nullptr;
    }
    void finalize() override {}

    const CSharedStrings& Strings() const { return m_strings; }
    const CCellStyles& Styles() const { return m_styles; }
    const int* Origin() const { return m_settings.Origin(); }
    const std::vector<std::unique_ptr<CSheetCells>>& Sheets() const { return m_sheets; }
    void CountCell()
    {
        // The count covers all sheets and only grows, so a cell erased later still counts. Storing
        // more than 2^24 cells throws.
        if (++m_nCells > kMaxStoredCells)
            throw std::runtime_error("too many cells");
    }

private:
    CSharedStrings m_strings;
    CGlobalSettings m_settings;
    CCellStyles m_styles;
    CNamedExpressions m_names;
    CReferences m_references;
    std::vector<std::unique_ptr<CSheetCells>> m_sheets;
    size_t m_nCells = 0;
};

void CSheetCells::Resolve()
{
    // Shared strings come before dates. A cell whose id is missing from the table, or whose string
    // is empty, is removed instead of left as empty text.
    for (const auto& [at, id] : m_stringIds) {
        const std::string* text = m_store.Strings().At(id);
        if (text == nullptr || text->empty())
            m_cells.erase(at);
        else
            m_cells[at].text = *text;
    }
    m_stringIds.clear();
    const CCellStyles& styles = m_store.Styles();
    // Only Number cells with a date format change, and only when SerialDateText returns text. Once
    // converted a cell is Text, so a second matching format leaves it alone.
    const auto toDate = [this, &styles](WorkbookCell& cell, size_t xf) {
        if (cell.kind != WorkbookCellKind::Number || !styles.IsDateXf(xf))
            return;
        const int* origin = m_store.Origin();
        std::string text = SerialDateText(cell.value, origin[0], origin[1], origin[2]);
        if (!text.empty())
            cell = {WorkbookCellKind::Text, std::move(text), 0};
    };
    // Ranges are applied before per-cell formats. Cells are ordered by row, then column, so
    // lower_bound starts at the range's first row, the walk stops after its last row, and columns
    // outside the range are skipped.
    for (const auto& [range, xf] : m_formatRanges) {
        for (auto it = m_cells.lower_bound({range.firstRow, 0});
             it != m_cells.end() && it->first.first <= range.lastRow; ++it) {
            if (it->first.second >= range.firstColumn && it->first.second <= range.lastColumn)
                toDate(it->second, xf);
        }
    }
    for (const auto& [at, xf] : m_formats) {
        const auto cell = m_cells.find(at);
        if (cell != m_cells.end())
            toDate(cell->second, xf);
    }
}

void CSheetCells::Put(ss::row_t row, ss::col_t col, WorkbookCell cell)
{
    // Cells outside the sheet bounds are dropped.
    if (row < 0 || col < 0 || row >= kMaxWorkbookRows || col >= kMaxWorkbookColumns)
        return;
    // A later value at the same position wins over a pending shared string, so its id is dropped
    // before the cell is stored.
    m_stringIds.erase({row, col});
    if (cell.kind == WorkbookCellKind::Empty) {
        m_cells.erase({row, col});
        return;
    }
    // Only a newly added position counts toward the cell cap; overwriting one does not.
    auto [it, added] = m_cells.insert_or_assign({int(row), int(col)}, std::move(cell));
    if (added)
        m_store.CountCell();
}

// The sheet the selection names: by exact name, else by name ignoring ASCII case, else by number.
const CSheetCells* FindSheet(const CWorkbookStore& store, const std::string& name)
{
    const auto& sheets = store.Sheets();
    // No name selects the first sheet.
    if (name.empty())
        return sheets.empty() ? nullptr : sheets.front().get();
    for (const auto& sheet : sheets) {
        if (sheet->Name() == name)
            return sheet.get();
    }
    for (const auto& sheet : sheets) {
        if (AsciiLower(sheet->Name()) == AsciiLower(name))
            return sheet.get();
    }
    // A number counts from 1: "2" picks the second sheet, unless the loops above already found a
    // sheet named "2".
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size() && number >= 1 && size_t(number) <= sheets.size())
        return sheets[size_t(number - 1)].get();
    return nullptr;
}

// An encrypted Office Open XML workbook: an OLE2 file with an "EncryptedPackage" stream.
bool IsEncryptedPackage(std::string_view bytes)
{
    std::string name;
    // The name in UTF-16LE, each character followed by a zero byte, the form in which OLE2
    // directories store stream names; the whole file is searched.
    for (const char c : std::string_view("EncryptedPackage"))
        name += std::string{c, '\0'};
    return bytes.find(name) != std::string_view::npos;
}

bool IsFlatOds(std::string_view bytes)
{
    // The namespace and office:document must appear in the first 4,096 bytes; the spreadsheet MIME
    // type may appear anywhere.
    const std::string_view head = bytes.substr(0, 4096);
    return head.find("urn:oasis:names:tc:opendocument:xmlns:office") != std::string_view::npos &&
           head.find("office:document") != std::string_view::npos &&
           bytes.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos;
}

void ReadWith(orcus::iface::import_filter& filter, std::string_view bytes) { filter.read_stream(bytes); }

}   // namespace

bool ReadWorkbook(std::string_view bytes, const WorkbookSelection& selection, WorkbookCells& cells, std::string& reason)
{
    // Reset first, so a failed call leaves no cells from an earlier one.
    cells = {};
    std::string sheetName = selection.sheet;
    CellRange range;
    const bool ranged = !selection.cells.empty();
    if (ranged) {
        std::string rangeSheet;
        if (!ParseCellRange(selection.cells, rangeSheet, range)) {
            reason = "'" + selection.cells + "' is no range of cells (A1:D20, or Sheet2!B2:E9)";
            return false;
        }
        // A sheet named in the range (Sheet2!B2:E9) must agree with the selected sheet, or
        // replaces it when none was selected.
        if (!rangeSheet.empty()) {
            if (!sheetName.empty() && sheetName != rangeSheet) {
                reason = "the sheet '" + sheetName + "' and the range's sheet '" + rangeSheet + "' differ";
                return false;
            }
            sheetName = rangeSheet;
        }
    }
    if (bytes.empty()) {
        reason = "the file is empty";
        return false;
    }

    // A workbook's parts are XML that compresses a hundredfold: a few megabytes from an email
    // can say they unpack to gigabytes, which orcus would set aside before reading a byte.
    constexpr uint64_t kMaxPartBytes = uint64_t(1) << 30;
    // Checked on the raw bytes before orcus sees them; bytes that are no ZIP archive give 0 and
    // pass.
    if (LargestDeclaredPart(bytes) > kMaxPartBytes) {
        reason = "a part of the workbook would unpack to more than 1 GB";
        return false;
    }

    CWorkbookStore store;
    try {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        switch (orcus::detect(data, bytes.size())) {
        case orcus::format_t::xlsx: {
            // Relationships that name their parts by absolute paths (as openpyxl writes them) are
            // made relative first, which is all orcus can follow.
            const std::string mended = MendAbsolutePartNames(bytes);
            orcus::orcus_xlsx filter(&store);
            // The mended package is read only when one was made; otherwise orcus reads the
            // original bytes.
            ReadWith(filter, mended.empty() ? bytes : std::string_view(mended));
            break;
        }
        case orcus::format_t::ods: {
            orcus::orcus_ods filter(&store);
            ReadWith(filter, bytes);
            break;
        }
        case orcus::format_t::xls_xml: {
            orcus::orcus_xls_xml filter(&store);
            ReadWith(filter, bytes);
            break;
        }
        case orcus::format_t::gnumeric: {
            orcus::orcus_gnumeric filter(&store);
            ReadWith(filter, bytes);
            break;
        }
        default:
            // Bytes orcus does not recognize may still be a flat OpenDocument spreadsheet, which
            // is wrapped as a package for the ods filter. Anything else only gets a reason that
            // fits what it looks like.
            if (IsFlatOds(bytes)) {
                const std::string package = PackageFlatOds(bytes);
                orcus::orcus_ods filter(&store);
                ReadWith(filter, package);
                break;
            }
            if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
                reason = IsEncryptedPackage(bytes) ? "the workbook is protected by a password; save it without one"
                                                   : "binary .xls is not read; save it as .xlsx or .ods";
            else if (bytes.find("urn:oasis:names:tc:opendocument:xmlns:office") != std::string_view::npos)
                reason = "an OpenDocument file that is not a spreadsheet";
            else if (bytes.starts_with("PK\x03\x04"))
                reason = "not a spreadsheet workbook this program reads (.ods, .xlsx), or a damaged one";
            else
                reason = "not a spreadsheet workbook";
            return false;
        }
    } catch (const std::bad_alloc&) {
        // This also covers the bad_alloc that MendAbsolutePartNames rethrows, and allocations that
        // fail under the address-space limit main sets.
        reason = "out of memory";
        return false;
    } catch (const std::exception& error) {
        reason = std::string("damaged workbook (") + error.what() + ")";
        return false;
    }

    // Every sheet is resolved and named, not just the selected one, so an error can list all sheet
    // names.
    for (const auto& sheet : store.Sheets()) {
        sheet->Resolve();
        cells.sheetNames.push_back(sheet->Name());
    }
    const CSheetCells* sheet = FindSheet(store, sheetName);
    if (sheet == nullptr) {
        reason =
            store.Sheets().empty() ? "the workbook has no sheets" : "the workbook has no sheet '" + sheetName + "'";
        return false;
    }
    cells.sheet = sheet->Name();
    const auto& stored = sheet->Cells();
    if (!ranged) {
        if (stored.empty()) {
            reason = "the sheet '" + sheet->Name() + "' has no cells";
            return false;
        }
        // Without a range, the bounds are those of the stored cells. The rows come from the map's
        // first and last keys, since it is ordered by row, and the columns from a scan. Example:
        // cells at only (1,1) and (4,3) give rows 1 to 4 and columns 1 to 3, so 4 rows of 3
        // columns.
        range = {kMaxWorkbookColumns, stored.begin()->first.first, 0, stored.rbegin()->first.first};
        for (const auto& entry : stored) {
            range.firstColumn = std::min(range.firstColumn, entry.first.second);
            range.lastColumn = std::max(range.lastColumn, entry.first.second);
        }
    }
    cells.range = range;
    cells.columns = range.lastColumn - range.firstColumn + 1;
    cells.rows = range.lastRow - range.firstRow + 1;
    // Multiplied in 64 bits so that a huge range cannot overflow before the comparison.
    if (int64_t(cells.columns) * cells.rows > kMaxPasteCells) {
        reason = "the range holds more cells than a table can";
        return false;
    }
    cells.cells.resize(size_t(cells.columns) * size_t(cells.rows));
    bool any = false;
    for (auto it = stored.lower_bound({range.firstRow, 0}); it != stored.end() && it->first.first <= range.lastRow;
         ++it) {
        const int c = it->first.second;
        if (c < range.firstColumn || c > range.lastColumn)
            continue;
        // Row-major order: in the example above, the cell at (4,3) lands at (4 − 1) × 3 + (3 − 1)
        // = 11, the last of 12.
        const size_t index =
            size_t(it->first.first - range.firstRow) * size_t(cells.columns) + size_t(c - range.firstColumn);
        cells.cells[index] = it->second;
        any = true;
    }
    // Never an empty graph for a workbook: a range of no cells is the user's mistake to hear of.
    if (!any) {
        // Only a given range reaches this, because bounds taken from the cells always hold one.
        // The text after the last ! is the range without its sheet; with no !, npos + 1 wraps to 0
        // and keeps the whole text.
        reason = "the cells " + selection.cells.substr(selection.cells.rfind('!') + 1) + " of the sheet '" +
                 sheet->Name() + "' are empty";
        // The sheet names survive the reset so that the error can list them.
        std::vector<std::string> sheetNames = std::move(cells.sheetNames);
        cells = {};
        cells.sheetNames = std::move(sheetNames);
        return false;
    }
    return true;
}

#pragma once
// Table files: the text of a .tsv/.txt or .csv file turned into the import's own form (TAB
// between cells, CR LF between rows), so that a file fills the table by the same rules as a
// paste.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/DataTable.h"
#include "data/InputText.h"

enum class TableFormat {
    Tsv,   // TAB between cells, LF or CR LF between rows, as a spreadsheet copies cells
    Csv,   // RFC 4180 quoting; comma, semicolon or TAB between cells
};

// By the name's extension, ignoring case: .csv is CSV; .tsv, .txt and anything else TSV.
TableFormat TableFormatForPath(std::string_view path);

// The cell separator of a CSV text: the most frequent of comma, semicolon and TAB outside
// quotes in the first record, comma on a tie unless every comma stands between two digits
// (decimal commas, as in `Jan;1,5`); a UTF-8 byte-order mark is skipped first.
char DetectCsvDelimiter(std::string_view csv);

// CSV text (UTF-8) in the import's form, written into text: cells split by TAB, rows by
// CR LF, quotes removed and "" inside quotes made one quote, one final line break dropped. A
// TAB, CR or LF inside a cell becomes a space (CR LF one space), as the table cannot hold
// them. A leading UTF-8 byte-order mark is skipped. Rows shorter than the longest are made as
// long with empty cells. On an unterminated quote returns false with badLine the 1-based line
// on which the quoted cell began; false too (badLine untouched) when the padded text would be
// longer or have more cells than a table holds.
bool CsvToImportText(std::string_view csv, std::u16string& text, int& badLine);

// A table file's bytes in the import's form (UTF-16, CR LF rows, one final line break
// dropped), written into text. The bytes may be UTF-8 (a byte-order mark skipped), UTF-16
// with its byte-order mark, or Windows-1252 when they are not UTF-8; a NUL byte elsewhere
// makes them "not a text table". Failed with reason (no path in it) when the bytes cannot be a
// table; TooLarge, before the text is made, when it would be longer than maxUnits.
InputRead TableTextFromBytes(std::string_view bytes, TableFormat format, std::u16string& text, std::string& reason,
                             size_t maxUnits = size_t(kMaxPasteChars));

// The one way a table is read from a file or standard input ("" or "-"): its bytes read with
// ReadInputText's bounds, then converted as TableTextFromBytes does. reason has no path in it.
InputRead ReadTableFile(const std::string& path, TableFormat format, std::u16string& text, std::string& reason,
                        const std::atomic<bool>* cancel = nullptr);

/*
 * Holds the program's texts in one constant array, sorted by number and checked at compile time,
 * and finds them by binary search. LoadText and LoadTextFrom always return a text: a missing
 * number falls back to the entry numbered kFallbackId, then to a literal. FillText then puts
 * values into a text's %s and %d places, in order.
 */
#include "resources/StringTable.h"

#include <algorithm>

namespace {

// Numbers may have gaps but must stay ascending, since FindText searches with lower_bound. The %s
// and %d in a text are places FillText fills in order, so their order must match the values
// callers pass.
constexpr StringEntry kEntries[] = {
    {128, "Tallyplot\n\nTallyplot\n\n\nTallyplot.Document\nTallyplot Document"},
    {1000, "Error: Unable to paste data from clipboard.\nReason: %s"},
    {1001, "Cannot access clipboard.  Another application may have it locked."},
    {1002, "Required data format not found on clipboard."},
    {1003, "Unable to read data from clipboard."},
    {1004, "Insufficent memory to paste data into application."},
    {1005, "Unknown error."},
    {1006, "No data exists to create graph."},
    {1007, "Tallyplot error:"},
    {1008, "Error. Plot engine not installed."},
    {1009, "???"},
    {1010, "This action will cause the current plot data to be overwritten.  Continue?"},
    {1011, "Warning"},
    {1012, "There is no graph image to copy."},
    {1013, "Tallyplot cannot create the descriptive bar graph."},
    {1014, "This graph type requires a minumum of 2 rows and columns of data."},
    {1015, "Tallyplot cannot create the stock graph."},
    {1016, "The type of stock graph you have selected requires a minumum of %d data columns."},
    {1018, "Unable to save bitmap image to specified file.\n%s"},
    {1019, "The bitmap path/filename may not exceed 255 characters.\n%d characters have been supplied.\nWould you like "
           "to re-enter the bitmap filename?"},
    {1020, "Unable to save settings to file; the changes of this session are lost.\n%s"},
    {1500, "Column"},
    {1501, "Bar"},
    {1502, "Descriptive Bar"},
    {1503, "Pie"},
    {1504, "XY Scatter/Line"},
    {1505, "Line"},
    {1506, "Stock"},
    {2000, "Grouped columns: Value comparison across categories."},
    {2001, "Grouped bars: Value comparison across categories."},
    {2002, "Descriptive bars: Single series comparison with value description."},
    {2003, "Pie: Individual values displayed as a contribution to a whole."},
    {2004, "XY Scatter/Line: Comparison of value pairs.  Option to connect points."},
    {2005, "Line: Displays trend over category."},
    {2007, "Stock: High-Low-Close, Open/Volume-High-Low-Close, Volume-Open-High-Low-Close"},
    {3000, "Tallyplot Data Browser"},
    {3001, "Row"},
    {3002, "Column"},
    {3003, "Tallyplot will use the following data to generate the graph..."},
    {3004, "No valid data is available on the clipboard."},
    {3005, "To load your spreadsheet data into Tallyplot, please perform the following:"},
    {3006, "   1. Select the desired group of data cells in your spreadsheet."},
    {3007, "   2. From your spreadsheet, select Edit/Copy (Ctrl+C)."},
    {3008, "Then..."},
    {3009, "   A. Activate Tallyplot by clicking on its window."},
    {3010, "   B. Select Edit/Paste Data from Clipboard."},
    {3011, "   C. Select the desired graph type."},
    {3012, "Or..."},
    {3013, "   A. Double-click/tap the Tallyplot icon in the system tray."},
    {3014, "        (This will automatically paste the data into Tallyplot.)"},
    {3015, "   B. Select your desired graph type."},
    {4000, "Line Graph Properties"},
    {4001, "Column Graph Properties"},
    {4002, "Bar Graph Properties"},
    {4003, "Pie Graph Properties"},
    {4004, "Descriptive Bar Graph Properties"},
    {4005, "Stock Graph Properties"},
    {4006, "Scatter/Line Graph Properties"},
    {4007, "Tallyplot Preferences"},
    {4008, "Auto axis scaling/labeling preferences"},
    {5000, "An error has occurred.\nPlease report this Quorvane, Inc. thank you.\n\nSec: %s\nCode: %d\nMsg: %s"},
    {5001, "Preferences"},
    {5002, "Scaling"},
    {5003, "Size"},
    {5004, "Bar Properties"},
    {5005, "Column Properties"},
    {5006, "Line Properties"},
    {5007, "Pie Properties"},
    {5008, "Descriptive Bar Properties"},
    {5009, "Scatter Properties"},
    {5010, "Stock Properties"},
    {5011, "Color Order"},
    {5200, "Date<optional>   High   Low   Close "},
    {5201, "Date<optional>   Open   High   Low   Close "},
    {5202, "Date<optional>   Volume   High   Low   Close "},
    {5203, "Date<optional>   Volume   Open   High   Low   Close "},
    {5204, "Notes:  This type requires %d columns/series.  If %d columns are supplied, the first column may contain "
           "supplemental information such as the date."},
    {5205, "Arrange your data in this order..."},
    {5206, "Volume"},
    {5207, "Stock Price"},
    {5208, "Tallyplot has detected that your device supports %d colors/grayscales.\n\nColors for filled areas may be "
           "selected on devices that do not support color.  Please note however that graphs using color fills may not "
           "always display correctly in this case."},
    {5209, "For more information, or details on placing an order for Tallyplot, please visit our website at:"},
    {5210, "www.quorvane.example.com"},
    {5211, "or contact Quorvane at one of the following:"},
    {5212, "%s@quorvane.example.com\n+1 206 555 0100\n+1 206 555 0199\nQuorvane, Inc.\n100 Example Way\nSpringfield, "
           "WA 98000"},
    {5213, "tallyplot"},
    {6000, "blue"},
    {6001, "yellow"},
    {6002, "green"},
    {6003, "red"},
    {6004, "dark blue"},
    {6005, "light gray"},
    {6006, "dark teal"},
    {6007, "white"},
    {6008, "purple"},
    {6009, "dark purple"},
    {6010, "teal"},
    {6011, "dark yellow"},
    {6012, "dark green"},
    {6013, "dark gray"},
    {6014, "dark red"},
    {6015, "black"},
};

// Each neighbouring pair must strictly increase, which proves both order and uniqueness: entering
// 1500 twice, or 1501 before 1500, stops the build.
constexpr bool IsSortedById()
{
    for (size_t i = 1; i < std::size(kEntries); ++i)
        if (kEntries[i - 1].id >= kEntries[i].id)
            return false;
    return true;
}
static_assert(IsSortedById(), "text numbers must be ascending and unique");

// Must be a number present in the table; otherwise LoadTextFrom goes straight to the literal.
constexpr int kFallbackId = 1009;

}   // namespace

// kEntries has static storage duration, so a table built from it stays valid for the whole run.
StringTable AppStringTable() { return kEntries; }

// Expects a table sorted ascending by id, as kEntries is checked to be; nullopt only when the
// number is absent.
std::optional<std::string_view> FindText(StringTable table, int id)
{
    // lower_bound gives the first entry whose id is not below the key. Example: 1017 has no entry
    // and lands on 1018, whose id differs, so the result is nullopt; a key above 6015 reaches end.
    const auto it =
        std::lower_bound(table.begin(), table.end(), id, [](const StringEntry& e, int key) { return e.id < key; });
    if (it == table.end() || it->id != id)
        return std::nullopt;
    return it->text;
}

std::string LoadTextFrom(StringTable table, int id)
{
    // An entry whose text is empty is still returned as found.
    if (const auto text = FindText(table, id))
        return std::string(*text);
    if (const auto fallback = FindText(table, kFallbackId))
        return std::string(*fallback);
    return "???";
}

std::string LoadText(int id) { return LoadTextFrom(AppStringTable(), id); }

// Each %s or %d takes the next value whatever its letter, with no number formatting, so callers
// pass numbers as text. Example: ("Code: %d Msg: %s", {"7", "oops"}) gives "Code: 7 Msg: oops". A
// place with no value left vanishes and spare values are ignored. A '%' before any other character
// is copied, so "%%d" gives "%" and then the value.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' that is the last character fails the bounds test and is copied as it is.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd')) {
            if (next != values.end())
                out += *next++;
            // Skips the placeholder's letter so that it is not copied.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

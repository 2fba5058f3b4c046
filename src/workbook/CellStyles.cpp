/*
 * Tells date formats from number formats and turns serial day numbers into date text. CCellStyles
 * consults IsDateFormat for each cell format, and the sheet reader applies SerialDateText to
 * numbers whose format is a date. The two civil-day helpers convert between calendar dates and
 * days counted from 1970-01-01.
 */
#include "workbook/CellStyles.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

bool IsDateFormat(size_t id, std::string_view code)
{
    // The built-in ids count as dates whatever their code says; a custom code is scanned only when
    // the id is outside these ranges.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    bool quoted = false;
    int bracket = 0;
    // Example: "[Red]0.00" keeps its d inside brackets and "0 \"days\"" keeps it inside quotes, so
    // both read as numbers. "dd/mm/yyyy" returns at its first d. The letter m is not tested, so a
    // code such as "mmm" reads as a number.
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;   // the next character is shown as it is (or is padding)
        } else if (c == '[') {
            ++bracket;
        } else if (c == ']') {
            // Clamped at zero, so a stray closing bracket cannot make later letters count as
            // bracketed.
            bracket = bracket > 0 ? bracket - 1 : 0;
        } else if (bracket == 0) {
            switch (c) {
            case 'd':
            case 'D':
            case 'y':
            case 'Y':
            case 'h':
            case 'H':
            case 's':
            case 'S': return true;
            default: break;
            }
        }
    }
    return false;
}

namespace {

// Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Example: 1899-12-30 gives -25569, so a 1900-system serial of 25569 lands on day 0, which is
    // 1970-01-01.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

}   // namespace

std::string SerialDateText(double serial, int originYear, int originMonth, int originDay)
{
    // An empty result tells Resolve to keep the cell as a number.
    if (!std::isfinite(serial) || serial < 0 || serial > 3e6)
        return {};
    // The 1900 system counts a 29 February 1900: its days before 1 March are one off.
    const bool system1900 = originYear == 1899 || originYear == 1900;
    // Serial 60, the 29 February the 1900 system counts, becomes 61 and so 1 March 1900. Serial 1
    // becomes 2, which from 1899-12-30 is 1 January 1900.
    if (system1900 && serial < 61)
        serial += 1;
    const double whole = std::floor(serial);
    int64_t seconds = std::llround((serial - whole) * 86400.0);
    int64_t day = int64_t(whole) + DaysFromCivil(system1900 ? 1899 : originYear, system1900 ? 12 : originMonth,
                                                 system1900 ? 30 : originDay);
    // Rounding can push a fraction just under a whole day to 86400 seconds, which is carried into
    // the next day's midnight. Example: 45306.5 gives "2024-01-15 12:00:00".
    if (seconds >= 86400)
        ++day, seconds -= 86400;
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(day, y, m, d);
    char buffer[64];
    if (seconds == 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", int(y), int(m), int(d));
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", int(y), int(m), int(d),
                      int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return buffer;
}

#pragma once
// Dates as spreadsheets and data files write them: `2024-01-15`, `2024/1/15`, `15/01/2024`,
// `1/15/24`, `15.01.2024`, `15-Jan-2024`, `15 January 2024`, `Jan 15, 2024`, `Jan-24`, `15-Jan`,
// `2024-01`, with an optional time after the date (`2024-01-15 09:30`, `2024-01-15T09:30:00Z`).
// Month names are English, full or in three letters, in any case. Spaces around are ignored.
#include <string_view>

// True when the whole text is one date in a form above with a month of 1 to 12 and a day of 1
// to 31 (for a numeric date, one of its two readings, day first or month first, must fit).
bool IsDateText(std::u16string_view text);

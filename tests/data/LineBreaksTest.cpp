#include "data/LineBreaks.h"

#include <gtest/gtest.h>

#include "base/TextConvert.h"

TEST(ImportTextFromUtf8, LineBreaksBecomeCrLfAndTheFinalOneGoes)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"1\t2\n3\t4\n", "1\t2\r\n3\t4"},       // a text file's LF rows; the final break goes
        {"1\t2\r\n3\t4\r\n", "1\t2\r\n3\t4"},   // a spreadsheet copy's CR LF rows
        {"1\n2\r\n3", "1\r\n2\r\n3"},           // mixed breaks, no final one
        {"\n\n1", "\r\n\r\n1"},                 // bare LFs at the very start
        {"1\n\n", "1\r\n"},                     // only one final break is dropped
        {"1\r2", "1\r2"},                       // a lone CR is left to the import
        {"Umsätze\n€ 5\n", "Umsätze\r\n€ 5"},   // other characters convert as ever
        {"\n", ""},
        {"", ""},
        {"\xF0\x9F\x93\x88\xFF\n", "\xF0\x9F\x93\x88\xEF\xBF\xBD"},   // a surrogate pair; an invalid byte
        {"\r\n", ""},
        {"\r", "\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImportTextFromUtf8(c.in), Utf8ToUtf16(c.out)) << "input: " << c.in;
        // The length learnt without converting, which refuses a text too long for a table.
        EXPECT_EQ(ImportTextLengthOfUtf8(c.in), Utf8ToUtf16(c.out).size()) << "input: " << c.in;
    }
}

/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, including that malformed
 * input turns into U+FFFD replacement characters and is never dropped.
 */
#include "base/TextConvert.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(TextConvert, Utf8ToUtf16)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // In each malformed case below, every byte of the bad sequence becomes its own U+FFFD: the
    // three bytes of an encoded surrogate give three.
    const Case cases[] = {
        {"ASCII", "1\t2\r\n", u"1\t2\r\n"},
        {"two and three bytes", "Caf\xc3\xa9 \xe2\x84\xa2", u"Caf\u00e9 \u2122"},
        {"four bytes become a surrogate pair", "\xf0\x9f\x93\x88", u"\U0001F4C8"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         u"a\ufffd"
         "b"},
        {"a truncated sequence", "\xe2\x84", u"\ufffd\ufffd"},
        {"an overlong form", "\xc0\xaf", u"\ufffd\ufffd"},
        {"an encoded surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(TextConvert, Utf16ToUtf8)
{
    EXPECT_EQ(Utf16ToUtf8(u"Caf\u00e9 \u2122 \U0001F4C8"), "Caf\xc3\xa9 \xe2\x84\xa2 \xf0\x9f\x93\x88");
    // A lone surrogate becomes the three UTF-8 bytes of U+FFFD, and the character after it is
    // still converted.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xef\xbf\xbdx");   // lone high surrogate
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");           // lone low surrogate
}

}   // namespace

#include "image/FileName.h"

#include <gtest/gtest.h>

TEST(FileName, Sanitize)
{
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"a:b?c", "abc"},
        {"  \tgraph \n", "graph"},                        // white space trimmed at both ends
        {"/home/me/graphs/q1", "/home/me/graphs/q1"},     // the folder separator stays
        {"\\My Documents\\graph", "My Documentsgraph"},   // backslash is not a separator here
        {"*?\"<>|:", ""},
        {" a <b> ", "a b"},   // inner spaces stay
        {"Umsätze €.bmp", "Umsätze €.bmp"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitizeFileName(c.typed), c.saved) << c.typed;
}

/*
 * Checks the Rect type, whose right and bottom edges lie outside it, and the lookups that map
 * graph types to name ids, description ids and command ids and commands back to types. Input with
 * no entry gives 0.
 */
#include "base/Geometry.h"

#include <gtest/gtest.h>

#include "engine/GraphType.h"

TEST(Rect, RightAndBottomAreExclusive)
{
    // FromCorner adds the size to the corner: right = 10 + 3 = 13, bottom = 20 + 2 = 22.
    Rect rc = Rect::FromCorner(10, 20, 3, 2);
    EXPECT_EQ(rc, (Rect{10, 20, 13, 22}));
    EXPECT_EQ(rc.Width(), 3);
    EXPECT_EQ(rc.Height(), 2);
    EXPECT_TRUE(rc.Contains(10, 20));
    EXPECT_TRUE(rc.Contains(12, 21));
    EXPECT_FALSE(rc.Contains(13, 21));   // right edge is outside
    EXPECT_FALSE(rc.Contains(12, 22));   // bottom edge is outside
}

TEST(Rect, EmptyAndIntersection)
{
    EXPECT_TRUE((Rect{5, 5, 5, 10}).IsEmpty());   // zero width
    // A top below the bottom (10 against 4) also counts as empty.
    EXPECT_TRUE((Rect{5, 10, 9, 4}).IsEmpty());   // inverted
    EXPECT_EQ((Rect{0, 0, 10, 10}).Intersected({5, 5, 20, 20}), (Rect{5, 5, 10, 10}));
    EXPECT_TRUE((Rect{0, 0, 10, 10}).Intersected({10, 0, 20, 10}).IsEmpty());   // touching edges share nothing
    // Normalized swaps each inverted pair, left with right and top with bottom.
    EXPECT_EQ((Rect{4, 9, 1, 2}).Normalized(), (Rect{1, 2, 4, 9}));
    Rect moved{0, 0, 2, 2};
    moved.Offset(3, -1);
    EXPECT_EQ(moved, (Rect{3, -1, 5, 1}));
}

TEST(GraphType, NamesDescriptionsAndCommands)
{
    EXPECT_EQ(GraphTypeNameId(kGraphColumn), 1500);
    EXPECT_EQ(GraphTypeDescriptionId(kGraphStock), 2007);   // 2006 is skipped
    EXPECT_EQ(GraphTypeCommand(kGraphPie), 32821);
    EXPECT_EQ(GraphTypeOfCommand(32826), kGraphLine);
    // Type 0, type 8 and command 32824 have no entry, and each lookup gives 0 for them.
    EXPECT_EQ(GraphTypeNameId(0), 0);
    EXPECT_EQ(GraphTypeCommand(8), 0);
    EXPECT_EQ(GraphTypeOfCommand(32824), 0);
}

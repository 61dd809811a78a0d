/*
 * Checks that the effect table holds the fixed count of entries, indexed from 1 with fixed names,
 * rejecting index 0 and any index past the end. It also checks that every entry has its own
 * procedure even where a name repeats.
 */
#include "effects/EffectTable.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

using effects::EffectTable;

TEST(EffectTable, IndexedFromOneWithFixedNames)
{
    // The program has exactly 150 effects: the count itself is pinned here.
    ASSERT_EQ(EffectTable.size(), 150);
    EXPECT_STREQ(EffectTable[1].Name, "Expand from right");
    EXPECT_STREQ(EffectTable[76].Name, "Unven shred from bottom");
    EXPECT_STREQ(EffectTable[134].Name, "Push and sqeeze down");
    EXPECT_STREQ(EffectTable[145].Name, "Rectangles apear from left and disapear to right");
    EXPECT_STREQ(EffectTable[150].Name, "Rotational star");
    EXPECT_THROW(EffectTable[0], std::out_of_range);
    // Index EffectCount + 1 is the first one past the end and must throw like 0.
    EXPECT_THROW(EffectTable[effects::EffectCount + 1], std::out_of_range);
}

TEST(EffectTable, OnlyTwoNamesRepeatAndEveryEntryHasItsOwnProcedure)
{
    std::set<std::string> names;
    std::set<effects::TransitionEffect> procs;
    for (int i = 1; i <= effects::EffectCount; ++i) {
        names.insert(EffectTable[i].Name);
        ASSERT_NE(EffectTable[i].Proc, nullptr) << i;
        procs.insert(EffectTable[i].Proc);
    }
    // Entries 33 and 18, and 34 and 25, share names, so 150 entries give 148 distinct names.
    EXPECT_EQ(names.size(), 148u);
    EXPECT_EQ(procs.size(), size_t(effects::EffectCount));
    EXPECT_STREQ(EffectTable[33].Name, EffectTable[18].Name);
    EXPECT_STREQ(EffectTable[34].Name, EffectTable[25].Name);
    // A shared name still means a separate procedure: the procedure set stays at the full count.
    EXPECT_NE(EffectTable[33].Proc, EffectTable[18].Proc);
}

/*
 * Checks that the list's quick membership answer agrees with a linear search of the entries it
 * keeps. Entries stay in the order they were added, duplicates included, while contains() must be
 * right for any position asked, whether or not reserve() made room for it. After clear() the same
 * object is filled again, so nothing from the earlier pass may show through.
 */
#include "board/IndexList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace wsp {
namespace {

// What the list answers must be what a scan of its entries answers, whatever was added.
void expectAnswersAsAScan(const IndexList& list, int32_t from, int32_t to)
{
    for (int32_t index = from; index <= to; ++index) {
        const bool scanned = std::find(list.begin(), list.end(), index) != list.end();
        EXPECT_EQ(list.contains(index), scanned) << "position " << index;
    }
}

TEST(IndexList, AnswersAsAScanOfItsEntriesInOrder)
{
    const struct {
        const char* name;
        std::size_t reserved;
        std::vector<int32_t> added;
    } cases[] = {
        {"empty", 0, {}},
        {"within the reserved room", 49, {24, 0, 48, 7}},
        {"beyond the reserved room", 4, {3, 70, 12}},
        {"nothing reserved", 0, {5, 1}},
        {"a position added twice", 9, {2, 2, 8}},
        {"negative entries", 9, {-1, 4, -7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexList list;
        // The reserved size is no upper bound: 70 is added after reserve(4) and must still be
        // found.
        list.reserve(c.reserved);
        for (const int32_t index : c.added) {
            list.push_back(index);
        }
        EXPECT_EQ(list.entries(), c.added);
        EXPECT_EQ(list.size(), c.added.size());
        // The range reaches past the lowest entry, -7, and the highest, 70, so misses are asked
        // for on both sides.
        expectAnswersAsAScan(list, -8, 80);
    }
}

TEST(IndexList, ClearForgetsEveryEntryAndTheListFillsAgain)
{
    IndexList list;
    list.reserve(49);
    // Mixes a duplicate, a negative and an entry beyond the reserved 49, since clear() has to
    // forget all three kinds.
    for (const int32_t index : {3, 48, -2, 3, 60}) {
        list.push_back(index);
    }
    list.clear();
    EXPECT_TRUE(list.empty());
    expectAnswersAsAScan(list, -4, 64);

    // The next pass reuses the storage: only what it adds is in.
    list.push_back(48);
    list.push_back(7);
    EXPECT_EQ(list.entries(), (std::vector<int32_t>{48, 7}));
    expectAnswersAsAScan(list, -4, 64);
}

} // namespace
} // namespace wsp

/*
 * Checks which names in the profile folder the program may treat as its own when it removes data.
 * A table pairs each name with the expected answer of ProfileFiles::isOwn, and one loop compares
 * them all. The near misses matter as much as the hits, because a wrong yes would let a removal
 * delete something the player put there.
 */
#include <gtest/gtest.h>

#include "data/server/ProfileFiles.h"
#include "platform/files/ProfileLock.h"

namespace wsp {
namespace {

// What a removal may delete is known by name; a near miss is someone else's file.
TEST(ProfileFiles, OnlyTheGamesOwnNamesAreOwn) {
    // Temporary copies need a dot, an own name, then .tmp or .part and two numbers joined by an
    // underscore: ".state.tmp4242_0" passes, ".state.tmp12_" lacks the second number, and
    // ".notes.tmp12_3" has a foreign base name.
    struct Case {
        const char* name;
        bool own;
    } cases[] = {
        {"state", true},
        {"state_backup", true},
        {"state_split", true},
        {"WPDConfig.json", true},
        {"WPDConfig.json.broken", true},
        {"ConfigChecker_SO.json", true},
        {"statistics.db", true},
        {"statistics.db-journal", true},
        {"statistics.db-wal", true},
        {"statistics.db-shm", true},
        {"statistics.db.broken", true},
        {"statistics.db.broken-wal", true},
        {"diu.yek", true},
        {"app_events.jsonl", true},
        {"app_events.jsonl.tmp", true},
        {"house_advert.mp4", true},
        {".state.tmp4242_0", true},
        {".state_backup.part17_3", true},
        {".WPDConfig.json.tmp1_22", true},
        {".house_advert.mp4.tmp8_0", true},
        {"state.broken-20261230-143000", true},
        {"state_backup.broken-20261230-143000-2", true},
        {"soft_update", true},
        {"soft_update_unpacking", true},
        {"soft_update_retired", true},
        {"softupdate_zips", true},
        {"expansion", true},
        {"expansion_zips", true},
        // The lock holds the profile until the run ends.
        {ProfileLock::FILE_NAME, false},
        {".bashrc", false},
        {".ssh", false},
        {"Documents", false},
        {"state.txt", false},
        {"state_backup2", false},
        {"States", false},
        {".state.tmp", false},
        {".state.tmpabc", false},
        {".state.tmp12_", false},
        {".notes.tmp12_3", false},
        {"statistics.db-foo", false},
        {"state-wal", false},
        {"app_events.jsonl.old", false},
        {"expansion2", false},
        {"", false},
        {".", false},
        {"..", false},
    };
    // The quoted name in the message also makes a failure of the empty name readable.
    for (const Case& c : cases) EXPECT_EQ(ProfileFiles::isOwn(c.name), c.own) << '"' << c.name << '"';
}

} // namespace
} // namespace wsp

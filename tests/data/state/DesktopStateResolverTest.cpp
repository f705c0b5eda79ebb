/*
 * Runs the start-up resolver on files in temporary folders and checks which profile the game ends
 * up with. The app folder holds the base state and the storage folder holds the player's files:
 * state, its backup and the split parked during a migration. Each test lays out files, calls
 * resolve and then reads back the folder together with the counters its callbacks filled. A
 * finished run calls the completion callback once and leaves no split behind, while a failed or
 * interrupted one does not call it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "data/state/DesktopStateResolver.h"
#include "data/state/StateFileText.h"
#include "data/state/SortedJsonEncoder.h"
#include "platform/core/RuntimeError.h"
#include "platform/files/Files.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

// The blanks make this text differ from the layout the encoder writes, so comparing bytes with
// BASE tells a plain copy from a state that was parsed and written again.
const std::string BASE = "{ \"version\": 200, \"lives\": {\"value\": 5} }";
const std::string OLD = "{\"version\":150,\"lives\":{\"value\":2}}";
const std::string NEWER = "{\"version\":250,\"lives\":{\"value\":3}}";
// The outer brace is never closed, so parsing fails although the version and the marker text are
// intact. A message that quoted the file would show the marker.
const std::string SECRET = "{\"version\":200,\"cash\":{\"value\":\"SECRET-PROFILE\"}";

// Gives each test its own pair of folders. The counters add up over several resolve calls in one
// test, so a test that resolves in a loop resets the ones it checks per run.
class Resolving : public ::testing::Test {
protected:
    testing::TempFolder app, storage;
    Folders folders{app.path(), storage.path()};
    int callbacks = 0;
    int dropTests = 0;
    std::vector<std::pair<Value, Value>> merges;

    // The base state lies in the app folder only. Storage starts empty, which is the layout of a
    // first run.
    void SetUp() override { put(app / "data/state", BASE); }

    static void put(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string text(const std::string& name) const { return Files::readText(storage / name); }
    bool has(const std::string& name) const { return Files::exists(storage / name); }

    // Resolves with the game's rule: migrate a saved state older than the base state.
    void resolve(DesktopStateResolver& resolver, bool merge = true) {
        resolver.resolveState(
            nullptr, [this] { ++callbacks; },
            [this](const Value& saved, const Value& base) {
                ++dropTests;
                // A saved state without a version counts as 0 and is therefore older than the
                // base, so it is migrated.
                return saved["version"].asNumber(0) < base["version"].asNumber();
            },
            [this, &resolver, merge](const Value& base, const Value& old) {
                merges.emplace_back(base, old);
                // Returning without a save stands for a run that ends in the middle of a
                // migration: the call is recorded, but nothing reaches the disk.
                if (!merge) return;
                // The merged state is the base with only the lives taken from the old one. From
                // BASE and OLD it gets version 200 and lives 2, so both sources can be recognised
                // in the result.
                Value::Object fields = base.asObject();
                fields.set("lives", old["lives"]);
                resolver.saveMergedState(Value(fields));
            });
    }
};

TEST_F(Resolving, SettlesEachStartingLayoutOfTheStorageFolder) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::string expectedState; // empty: the migrated state
        int dropTests;
        int merges;
    };
    // A valid profile too large for any real one: refused before it is read.
    const std::string huge = "{\"version\":250,\"pad\":\"" + std::string(StateFileText::MAX_BYTES, 'x') + "\"}";
    // The two numbers are the expected calls of the drop test and of the merge. A newer backup
    // that replaces a bad state is tested twice, an old backup once before it is merged, and a
    // parked split goes to the merge without a test.
    const Case cases[] = {
        {"first run copies the base state byte for byte", {}, BASE, 0, 0},
        {"a state over the size cap falls back to its backup", {{"state", huge}, {"state_backup", NEWER}}, NEWER, 2, 0},
        {"a state equal to the base is not tested", {{"state", BASE}}, BASE, 0, 0},
        {"a state of the same version stays", {{"state", "{\"version\":200}"}}, "{\"version\":200}", 1, 0},
        {"a newer state stays", {{"state", NEWER}}, NEWER, 1, 0},
        {"an older state is migrated", {{"state", OLD}}, "", 1, 1},
        {"a state without a version is migrated", {{"state", "{\"lives\":{\"value\":2}}"}}, "", 1, 1},
        {"a split left by an interrupted run is migrated whatever state holds",
         {{"state", NEWER}, {"state_split", OLD}}, "", 0, 1},
        {"an empty state falls back to its backup", {{"state", ""}, {"state_backup", NEWER}}, NEWER, 2, 0},
        {"a broken state falls back to its backup", {{"state", "{\"vers"}, {"state_backup", NEWER}}, NEWER, 2, 0},
        {"an old backup is migrated", {{"state", "{"}, {"state_backup", OLD}}, "", 1, 1},
        {"a broken state without a backup starts from the base", {{"state", "{"}}, BASE, 0, 0},
        {"a broken state and backup start from the base", {{"state", "{"}, {"state_backup", "[]"}}, BASE, 0, 0},
        {"a broken split is set aside and state migrated again", {{"state", OLD}, {"state_split", "{"}}, "", 1, 1},
        {"a missing state beside a good backup is restored from it", {{"state_backup", NEWER}}, NEWER, 2, 0},
        {"a missing state beside an old backup migrates the backup", {{"state_backup", OLD}}, "", 1, 1},
        {"a missing state beside a broken backup is a first run", {{"state_backup", "{"}}, BASE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the folder keeps files of one case, such as a broken state moved aside, out of
        // the next.
        std::filesystem::remove_all(storage.path());
        std::filesystem::create_directories(storage.path());
        for (const auto& [name, content] : c.files) put(storage / name, content);
        callbacks = dropTests = 0;
        merges.clear();
        DesktopStateResolver resolver(folders);
        resolve(resolver);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(dropTests, c.dropTests);
        // This must stop the test on a mismatch, because merges[0] is read below.
        ASSERT_EQ(static_cast<int>(merges.size()), c.merges);
        EXPECT_FALSE(has("state_split"));
        // The player is told when a saved game was there and could not be used.
        const std::string name = c.name;
        // The expected value comes from the case name, so renaming one of these three cases
        // changes what is checked. A missing state with a broken backup counts as a lost game too,
        // unlike a first run in an empty folder.
        EXPECT_EQ(resolver.startedOver(), name.find("broken state without") != std::string::npos ||
                                              name.find("broken state and backup") != std::string::npos ||
                                              name.find("beside a broken backup") != std::string::npos);
        if (c.merges == 0) {
            EXPECT_EQ(text("state"), c.expectedState);
        } else {
            // Each migrating case carries lives 2 in the file that should be the source. Where
            // state holds NEWER beside a split of OLD, a 3 here would mean the wrong file was
            // migrated.
            EXPECT_EQ(merges[0].first["version"].asNumber(), 200);
            EXPECT_EQ(merges[0].second["lives"]["value"].asNumber(), 2);
            const Value saved = Value::parseJson(text("state"));
            EXPECT_EQ(saved["version"].asNumber(), 200);
            EXPECT_EQ(saved["lives"]["value"].asNumber(), 2);
            EXPECT_EQ(text("state"), SortedJsonEncoder::encode(saved)) << "migrated state in the sorted layout";
        }
    }
}

TEST_F(Resolving, BrokenFilesAreMovedAsideByTimeAndTheNewestFewKept) {
    // The resolver gets its time from this variable, so the stamps in the file names do not depend
    // on the real clock.
    double now = 1798500000000; // 2026-12-29
    auto brokenStates = [&] {
        std::vector<std::string> names;
        for (const auto& path : Files::list(storage.path())) {
            const std::string name = path.filename().string();
            if (name.starts_with("state.broken-")) names.push_back(name);
        }
        return names;
    };
    for (int run = 1; run <= 5; ++run) {
        // The run number at the end tells the moved files apart later.
        put(storage / "state", SECRET + std::to_string(run));
        // With an empty backup there is nothing to fall back to, so each run starts again from
        // BASE and moves both files aside.
        put(storage / "state_backup", "");
        DesktopStateResolver resolver(folders, [&] { return now; });
        callbacks = 0;
        resolve(resolver);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(text("state"), BASE);
        // Two in one second as well: the second gets a suffix instead of replacing the first.
        if (run != 2) now += 61000;
    }
    const std::vector<std::string> kept = brokenStates();
    ASSERT_EQ(kept.size(), DesktopStateResolver::KEPT_BROKEN);
    // Five files were moved aside and those of runs 3, 4 and 5 remain. Run 3 has the same second
    // as run 2 and must still count as the newer one. The indexes rely on the folder being listed
    // in name order.
    EXPECT_EQ(text(kept[0]), SECRET + "3");
    EXPECT_EQ(text(kept[2]), SECRET + "5");
    const auto files = Files::list(storage.path());
    EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                            [](const auto& p) { return p.filename().string().starts_with("state_backup.broken-"); }));
}

TEST_F(Resolving, AnInterruptedMigrationResumesFromTheParkedState) {
    put(storage / "state", OLD);
    {
        DesktopStateResolver resolver(folders);
        resolve(resolver, /*merge=*/false); // the run ends before the migration is saved
        EXPECT_EQ(callbacks, 0);
        // The parked copy keeps the old bytes unchanged, so the next run can migrate from the same
        // input.
        EXPECT_EQ(text("state_split"), OLD);
    }
    DesktopStateResolver resolver(folders);
    resolve(resolver);
    EXPECT_EQ(callbacks, 1);
    // One merge comes from the interrupted run and one from the second, which found the split and
    // started the migration over.
    EXPECT_EQ(merges.size(), 2u);
    EXPECT_FALSE(has("state_split"));
    EXPECT_EQ(Value::parseJson(text("state"))["lives"]["value"].asNumber(), 2);
}

// The versions are chosen so that the choice of base shows: 250 is older than the updated 300 and
// is migrated, whereas against the app folder's 200 it would have stayed.
TEST_F(Resolving, AStateFromADataUpdateIsTheBaseState) {
    put(storage / "soft_update/state", "{\"version\":300}");
    put(storage / "state", "{\"version\":250}");
    DesktopStateResolver resolver(folders);
    resolve(resolver);
    EXPECT_EQ(resolver.baseStatePath(), storage / "soft_update/state");
    EXPECT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].first["version"].asNumber(), 300);
}

// The error has to help in finding the damaged file, so it names the path and the size, but it
// must not carry profile content into a message or log.
TEST_F(Resolving, ABrokenBaseStateReportsWhereItBrokeWithoutItsText) {
    put(app / "data/state", SECRET);
    put(storage / "state", NEWER);
    DesktopStateResolver resolver(folders);
    try {
        resolve(resolver);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        const std::string message = e.what();
        EXPECT_EQ(e.errorID(), DesktopStateResolver::PARSE_ERROR);
        EXPECT_NE(message.find("State Resolver Error: Error parsing JSON \n"), std::string::npos);
        EXPECT_NE(message.find((app / "data/state").string()), std::string::npos);
        EXPECT_NE(message.find(std::to_string(SECRET.size()) + " bytes"), std::string::npos);
        EXPECT_EQ(message.find("SECRET-PROFILE"), std::string::npos);
    }
    // The error leaves before the completion callback, so the game does not go on with a
    // half-resolved state.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(text("state"), NEWER) << "the saved profile is untouched";
}

TEST_F(Resolving, AMissingBaseStateRaisesTheReadErrorWithTheLog) {
    // SetUp wrote the only base state, so after this neither folder has one.
    std::filesystem::remove(app / "data/state");
    DesktopStateResolver resolver(folders);
    try {
        resolve(resolver);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.errorID(), Files::FILE_NOT_FOUND);
        const std::string message = e.what();
        EXPECT_NE(message.find("StateResolver Read File ERROR: \n"), std::string::npos);
        EXPECT_NE(message.find("(exists: false)"), std::string::npos);
        EXPECT_NE(message.find("error 3003 (file does not exists)"), std::string::npos);
    }
    EXPECT_EQ(callbacks, 0);
}

} // namespace
} // namespace wsp

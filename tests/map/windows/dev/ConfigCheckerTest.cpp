// The configuration checker between a kept and a current game configuration, over a store in a
// temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/ModelRegistry.h"
#include "map/MapGameData.h"
#include "map/windows/dev/ConfigChecker.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;

// Deriving from ModelAccessLevel gives access to modelKey(), the argument that the game's events()
// accessor takes before the tests can fill the collection.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Keeps the game, the versions and the shown messages as members, so a test can change the
// "current" side between two calls on the same checker.
class ConfigCheckerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test name make up the folder name, so two tests of one run do not share
        // a store. A run with the same seed gets the same name again, which is why the folder is
        // removed before it is created.
        folder = fs::temp_directory_path() / ("config_checker_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        MapGameData::registerCollections(registry);
        current = std::make_shared<MapGameData>(registry);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The events file with these event idents and group ids.
    void events(MapGameData& game, const std::vector<std::string>& idents, const std::vector<std::string>& groups) {
        // Both arrays are put in before any entry, so an empty list still reads as an empty array
        // and not as an absent key.
        Value data = Value::object({{"events", Value::array()}, {"eventGroups", Value::array()}});
        for (const auto& ident : idents) data.objectRef()["events"].push(Value::object({{"ident", ident}}));
        for (const auto& id : groups) data.objectRef()["eventGroups"].push(Value::object({{"id", id}}));
        game.events(Writer::key()).readExternal(data);
    }

    // The callbacks capture this and read the members at the time of the call. A test may
    // therefore replace the game or raise the version after the checker was built, and the next
    // comparison sees the new values. The checker must not call them once the fixture is gone. The
    // sellables service stays unset here; one test adds it.
    ConfigChecker::Services services() {
        ConfigChecker::Services s;
        s.storage = folder;
        s.game = [this] { return current.get(); };
        s.makeGameData = [this] { return std::make_shared<MapGameData>(registry); };
        s.profileVersion = [this] { return Value(version); };
        s.platformVersion = [this] { return platform; };
        s.show = [this](const std::string& text) { shown.push_back(text); };
        return s;
    }

    fs::path folder;
    ModelRegistry registry;
    std::shared_ptr<MapGameData> current;
    // A double, yet the messages print it without a fraction: 3 appears as "3".
    double version = 3;
    std::string platform = "1.0.0";
    std::vector<std::string> shown;
};

// The kept copy is made first, then the current game is replaced by a new object, so the
// comparison has an old and a new side that differ.
TEST_F(ConfigCheckerFixture, ReportsWhatTheCurrentConfigurationDropped) {
    events(*current, {"garden", "harvest", "frost"}, {"spring", "autumn"});
    ConfigChecker checker(nullptr, services());
    checker.saveConfigs();

    // The new version drops one event and one group and brings one event of its own.
    current = std::make_shared<MapGameData>(registry);
    // "harvest" and "autumn" are gone, which makes the two warnings. "carnival" exists only on the
    // new side and gets no line, since only losses are reported.
    events(*current, {"garden", "frost", "carnival"}, {"spring"});
    version = 4;
    platform = "1.1.0";
    checker.compareConfigs();

    // The whole list is compared, so the order of the messages, their line breaks and the absence
    // of further ones all count.
    const std::vector<std::string> expected{"Comparing versions:\nold 3 (1.0.0),  new 4(1.1.0)\n",
                                            "event missing! harvest",
                                            "event group missing! autumn",
                                            "checked: events, warnings: 2\n",
                                            "not checked: characters"};
    EXPECT_EQ(shown, expected);
}

// Without an earlier saveConfigs() there is no old side: both the version and the platform print
// as undefined, and the one event and one group of the current game raise no warning.
TEST_F(ConfigCheckerFixture, NothingKeptReadsUndefinedAndNoWarnings) {
    events(*current, {"garden"}, {"spring"});
    ConfigChecker checker(nullptr, services());
    checker.compareConfigs();
    // Asserted, because the next lines index the first two messages and must not run on a shorter
    // list.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Comparing versions:\nold undefined (undefined),  new 3(1.0.0)\n");
    EXPECT_EQ(shown[1], "checked: events, warnings: 0\n");
}

// The first copy holds "harvest" under version 3, the second only "garden" under version 5. Had
// the first survived, the header would say old 3, or the missing "harvest" would raise the
// warnings to 1.
TEST_F(ConfigCheckerFixture, KeepingTwiceReplacesTheFirstCopyAndStaysAcrossRuns) {
    events(*current, {"garden", "harvest"}, {});
    {
        // The inner scope destroys this checker before the later one is built, so nothing can pass
        // between them in the checker's own memory.
        ConfigChecker first(nullptr, services());
        first.saveConfigs();
        current = std::make_shared<MapGameData>(registry);
        events(*current, {"garden"}, {});
        version = 5;
        first.saveConfigs();
    }
    // A later run reads the copy from the store's file.
    ConfigChecker later(nullptr, services());
    later.compareConfigs();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Comparing versions:\nold 5 (1.0.0),  new 5(1.0.0)\n");
    EXPECT_EQ(shown[1], "checked: events, warnings: 0\n");
    EXPECT_TRUE(fs::exists(folder / "ConfigChecker_SO.json"));
}

TEST_F(ConfigCheckerFixture, TwoProductsSoldUnderOneStoreIdAreReported) {
    // The shipped configuration sells each product under a store id of its own; a sale moved onto
    // a bank pack's id is reported.
    std::ifstream in(fs::path(WISPENDALE_SOURCE_DIR) / "data" / "main_config.json");
    Value config = Value::parseJson(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // The unchanged pass has to come first: the move is written into the shared config and is not
    // undone.
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "shipped");
        if (moved) config.objectRef()["balance"].objectRef()["sale_prototypes"].arrayRef()[1].set("goods_ident", "wispendale.cash.medium");
        // Pins down which entry index 1 is, because the expected warning names "real_offer_1". If
        // the entries were reordered, the test would stop here and not at a puzzling message.
        ASSERT_EQ(config["balance"]["sale_prototypes"][1]["ident"].asString(), "real_offer_1");
        shown.clear();
        ConfigChecker::Services s = services();
        s.sellables = [&config] { return config; };
        ConfigChecker checker(nullptr, std::move(s));
        checker.compareConfigs();
        if (moved) {
            // Searched for anywhere in the list, while the summary must be the last message. One
            // id shared by two products counts as one warning, not two.
            EXPECT_NE(std::find(shown.begin(), shown.end(), "store id sold twice! wispendale.cash.medium: bank_pack_2, real_offer_1"),
                      shown.end());
            EXPECT_EQ(shown.back(), "checked: store ids, warnings: 1\n");
        } else {
            EXPECT_EQ(shown.back(), "checked: store ids, warnings: 0\n");
        }
    }
}

} // namespace
} // namespace wsp

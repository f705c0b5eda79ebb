/*
 * Checks how SystemData gets its section models from a ModelRegistry, fills them from parsed JSON
 * and picks a split group for a user. A registry comes first: the constructor takes a pointer to
 * it and throws when a required model is absent or has the wrong type. After that readExternal
 * hands the top-level sections to their models, while processSplit takes an access key, the split
 * configuration and a user id and leaves its outcome in split(). The registry is a local declared
 * before the root that points to it, so it outlives that root.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/SystemData.h"
#include "core/PlainModel.h"
#include "core/registry/ModelRegistry.h"
#include "core/support/LogCapture.h"

namespace wsp {
namespace {

// Deriving from ModelAccessLevel gives access to modelKey(), which is passed on publicly so that
// the tests can call processSplit.
class Writer : public ModelAccessLevel {
public:
    static ModelAccessLevel::Key key() { return modelKey(); }
};

// A registry with plain models under the keys the root model asks for, and a SplitData.
ModelRegistry rootModels() {
    ModelRegistry registry;
    test::fillRootModels(registry);
    registry.setModel<SplitData>("split_data");
    return registry;
}

// An empty ident means that no group was chosen. A prefix is the group's name with a slash when
// the group switches that feature on or lists the level, and is empty otherwise.
struct SplitCase {
    const char* name;
    const char* config;
    const char* userId;
    std::optional<std::string> ident;
    const char* tutorialPrefix;
    const char* levelPrefixOfL1;
};

// The group is chosen by the id's last digit, compared as a number, first group in key order;
// an unchosen group leaves every prefix empty.
TEST(SplitGroup, IsChosenByTheLastDigitOfTheUserId) {
    // The first id ends in 7, which a lists, so ident is a; its tutorial flag and its listed l1
    // both give a/. In 12x the last character is no digit and counts as 0, which picks z. Key
    // order means the order in which the JSON is written, not the alphabet: b stands before a
    // there and wins although both list 4. A 7 written as a string does not match the number 7.
    const std::vector<SplitCase> cases = {
        {"digit 7 in a", R"({"a":{"ids":[7],"tutorial":true,"ad":false,"levels":["l1"]},"b":{"ids":[1]}})",
         "1234567890123457", "a", "a/", "a/"},
        {"tutorial off", R"({"a":{"ids":[7],"tutorial":false,"levels":["l1"]}})", "7", "a", "", "a/"},
        {"level not listed", R"({"a":{"ids":[7],"tutorial":true,"levels":["l2"]}})", "17", "a", "a/", ""},
        {"digit in no group", R"({"a":{"ids":[1,2],"tutorial":true},"b":{"ids":[3]}})", "9", std::nullopt, "", ""},
        {"group without ids", R"({"a":{"tutorial":true,"levels":["l1"]},"b":{"ids":[5],"tutorial":true}})", "5", "b",
         "b/", ""},
        {"ids not a list", R"({"a":{"ids":5,"tutorial":true},"b":{"ids":[5]}})", "5", "b", "", ""},
        {"digit as a string", R"({"a":{"ids":["7"],"tutorial":true}})", "7", std::nullopt, "", ""},
        {"letter counts as 0", R"({"a":{"ids":[1]},"z":{"ids":[0],"tutorial":true}})", "12x", "z", "z/", ""},
        {"empty id counts as 0", R"({"z":{"ids":[0],"tutorial":true}})", "", "z", "z/", ""},
        {"first group in key order wins", R"({"b":{"ids":[4],"tutorial":true},"a":{"ids":[4]}})", "4", "b", "b/", ""},
        {"not an object", R"([1,2,3])", "4", std::nullopt, "", ""},
    };
    const ModelRegistry registry = rootModels();
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, so that a group chosen by one case cannot show up in the next.
        SystemData root(&registry);
        root.processSplit(Writer::key(), Value::parseJson(c.config), c.userId);
        EXPECT_EQ(root.split().ident(), c.ident);
        EXPECT_EQ(root.split().getTutorialPrefix(), c.tutorialPrefix);
        EXPECT_EQ(root.split().getLevelPrefix("l1"), c.levelPrefixOfL1);
        if (!c.ident) {
            EXPECT_EQ(root.split().getAdPrefix(), "");
        }
    }
}

TEST(SplitGroup, AnUnknownKeyOfTheGroupIsLoggedAndTheOthersAreRead) {
    // Has to exist before processSplit runs, because it records just the lines written while it is
    // alive.
    test::LogCapture logs;
    const ModelRegistry registry = rootModels();
    SystemData root(&registry);
    // The unknown key stands between ad and levels, so finding x among the levels shows that
    // reading goes on past it.
    root.processSplit(Writer::key(), Value::parseJson(R"({"a":{"ids":[3],"ad":true,"colour":"red","levels":["x"]}})"),
                      "3");
    EXPECT_EQ(root.split().ident(), "a");
    EXPECT_EQ(root.split().getAdPrefix(), "a/");
    EXPECT_EQ(root.split().getLevelPrefix("x"), "a/");
    bool warned = false;
    // Looks for a part of the line, so the test does not depend on the prefix or on other lines
    // logged meanwhile.
    for (const std::string& line : logs.lines()) warned = warned || line.find("'colour' not found on wsp::SplitData") != std::string::npos;
    EXPECT_TRUE(warned);
}

// Each top-level key goes to its own model; models made by the registry are the registered ones.
TEST(SystemData, ReadsEachTopLevelKeyOfTheMainConfigurationIntoItsModel) {
    const ModelRegistry registry = rootModels();
    SystemData root(&registry);
    root.readExternal(Value::parseJson(R"({
        "environment": {"urls": {"textures": [{"texture": "t/a.png"}], "files": ["f/x.json"], "configs": ["c/y.json"],
                                 "share": "share/", "layouts": "layouts/", "levels": "levels/",
                                 "sounds": ["s/click.mp3"], "music": ["theme"]}},
        "rating": {"stars": 4}, "game": {"preloaderHintsCount": 3},
        "gui": {"startComponents": ["component_map_travel", "component_main_life"], "cashIconValues": [10, 100]},
        "balance": {"maxLives": 5}, "bankData": {"products": []}, "segmentation": {"segments": []}})"));

    EXPECT_EQ(root.gui().startComponents(), (std::vector<std::string>{"component_map_travel", "component_main_life"}));
    EXPECT_EQ(root.gui().getCashIconValues(), (std::vector<std::int32_t>{10, 100}));
    const EnvironmentURLs& urls = root.environment().urls();
    EXPECT_EQ(urls.textures().size(), 1u);
    EXPECT_EQ(urls.files(), std::vector<std::string>{"f/x.json"});
    EXPECT_EQ(urls.configs(), std::vector<std::string>{"c/y.json"});
    EXPECT_EQ(urls.share(), "share/");
    EXPECT_EQ(urls.layouts(), "layouts/");
    EXPECT_EQ(urls.music(), std::vector<std::string>{"theme"});
    // The JSON above has no videoAd key, and the model is there all the same.
    EXPECT_TRUE(root.environment().videoAdData());
    // The pointer form of dynamic_cast gives null on a wrong type, which the next line turns into
    // a readable failure. The reference form used further down throws std::bad_cast instead.
    auto* game = dynamic_cast<test::PlainModel*>(&root.game());
    ASSERT_NE(game, nullptr);
    // The section is called game in the JSON, but its model is registered under game_data.
    EXPECT_EQ(game->key(), "game_data");
    EXPECT_EQ(game->data()["preloaderHintsCount"].asInt(), 3);
    EXPECT_EQ(dynamic_cast<test::PlainModel&>(root.balance()).data()["maxLives"].asInt(), 5);
    EXPECT_EQ(dynamic_cast<test::PlainModel&>(root.rating()).data()["stars"].asInt(), 4);
}

// A table without a section's model, or with one of the wrong type, is refused at once instead of
// keeping the section as data nobody reads.
TEST(SystemData, ARegistryWithoutASectionsModelOrWithTheWrongTypeIsRefusedAtOnce) {
    ModelRegistry wrongSplit = rootModels();
    // Replaces the entry made by rootModels. The factory returns a valid model that is not a
    // SplitData, so it is the type that gets refused here, not a missing entry.
    wrongSplit.setModel("split_data", []() -> std::shared_ptr<IBaseData> { return std::make_shared<test::PlainModel>(); });
    EXPECT_THROW(SystemData{&wrongSplit}, std::logic_error);

    // Each round leaves out one key and expects the exception to name it. For bank_data the
    // registry gets split_data and the seven other keys, so nothing else can be the reason for the
    // refusal.
    for (const char* key : {"bank_data", "segmentation_data", "rating_data", "game_data"}) {
        ModelRegistry registry;
        registry.setModel<SplitData>("split_data");
        for (const char* other : {"game_data", "user_data", "proto_balance", "tutorial_data", "video_ad_data",
                                  "rating_data", "bank_data", "segmentation_data"}) {
            if (std::string(other) == key) continue;
            // Captures the pointer by value. It points to a string literal, which lives as long as
            // the program, so the factory may be called after the loop has moved on.
            registry.setModel(other, [other]() -> std::shared_ptr<IBaseData> { return std::make_shared<test::PlainModel>(other); });
        }
        try {
            SystemData root(&registry);
            // Reached when the constructor did not throw; without it an accepted registry would
            // pass unnoticed.
            ADD_FAILURE() << "no model under " << key << " was accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(SystemData{nullptr}, std::logic_error);
}

} // namespace
} // namespace wsp

/*
 * Feeds small JSON quest graphs and scenarios to a ScenariosController and checks which animation
 * bundles it plans, queues, turns into libraries and disposes. The builders make the JSON text,
 * the fixture parses it into the prototype collections, and the controller reads those through
 * pointers, so a test can change the user's quests and stars between two plans. A plan test calls
 * data() and give() before loadResourcesForScenarios(). Where libraries matter, load() puts the
 * files into the loader before instantiateResourcesForScenarios() runs. The last test leaves
 * bundles aside and asks which map the played scenarios lead to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "core/animation/AnimationFixture.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/support/LogCapture.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "map/MapModuleUserData.h"
#include "map/QuestsData.h"
#include "map/ScenariosProtoCollection.h"
#include "map/UserQuestData.h"
#include "map/UserTempMapData.h"
#include "map/quests/ScenarioResourcesStorage.h"
#include "map/quests/ScenariosController.h"
#include "platform/core/Value.h"

namespace wsp {
namespace {

using test::AnimationFixture;
using test::libraryJson;
using test::LogCapture;
using Names = std::vector<std::string>;

// The model setters take a key as their first argument. Deriving from ModelAccessLevel makes
// modelKey() reachable, and key() passes it on to the tests.
struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// One clip with one layer and one keyframe. load() wraps it in libraryJson(), so the bundles a
// test delivers differ in name and not in content.
const char* kMovie = R"({"id":"clip","layers":[{"name":"body","keyframes":[{"index":0,"duration":2,"ref":"dot"}]}]})";

// The clip serves as the character's name too. show("Cat_a") is what later appears in a plan as
// "mapchar_Cat". The text goes in unescaped, so it must hold no quotes.
std::string show(const std::string& clip) {
    return R"({"type":"character_action","character":{"name":")" + clip + R"(","clip":")" + clip + R"("}})";
}
// A step whose data is plain text. What the text means depends on the type: a map ident for
// change_map, a bundle name for movie, a dialog ident for show_dialog, a comma list of them for
// show_random_dialog.
std::string step(const std::string& type, const std::string& data) {
    return R"({"type":")" + type + R"(","data":")" + data + R"("})";
}
// The steps are finished JSON objects and are joined without quotes. An empty list gives
// "steps":[], a scenario that exists but plans nothing.
std::string scenario(const std::string& ident, const std::vector<std::string>& steps) {
    std::string joined;
    for (const auto& s : steps) joined += (joined.empty() ? "" : ",") + s;
    return R"({"ident":")" + ident + R"(","steps":[)" + joined + "]}";
}
// An empty start or finish means the quest has no such scenario. Parents are plain idents and get
// their quotes here: {"q1"} becomes "parents":["q1"]. The graph is written from child to parent,
// while the plan walks it from parent to child.
std::string quest(const std::string& ident, int stars, const std::string& start, const std::string& finish,
                  const Names& parents = {}) {
    std::string list;
    for (const auto& p : parents) list += (list.empty() ? "\"" : ",\"") + p + "\"";
    return R"({"ident":")" + ident + R"(","stars":)" + std::to_string(stars) + R"(,"startScenario":")" + start +
           R"(","finishScenario":")" + finish + R"(","parents":[)" + list + "]}";
}
// The comma is left out while the result is still empty, so {"a","b"} gives "a,b" and an empty
// list gives "", which data() turns into an empty JSON array.
std::string joinAll(const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& s : items) joined += (joined.empty() ? "" : ",") + s;
    return joined;
}

// Holds what a controller from make() points to. The controller is a local of the test body, so it
// is gone before these members are destroyed. GoogleTest builds a new fixture for each test, so no
// quest, star or loaded file carries over.
class ScenariosControllerTest : public ::testing::Test {
protected:
    // The dialogs shared by the tests. d_owl also names an empty character, which must add no
    // bundle, and d_bear spreads its two characters over two replicas, so a plan that read the
    // first replica alone would miss the Owl.
    void SetUp() override {
        dialogs.readExternal(Value::parseJson(R"({"dialogs":[
            {"ident":"d_owl","replicas":[{"characters":[{"character":"Owl"},{"character":""}]}]},
            {"ident":"d_bear","replicas":[{"characters":[{"character":"Bear"}]},{"characters":[{"character":"Owl"}]}]},
            {"ident":"d_fox","replicas":[{"characters":[{"character":"Fox"}]}]}]})"));
    }
    // Must run before give(), which looks the quest's prototype up at once.
    void data(const std::vector<std::string>& questList, const std::vector<std::string>& scenarioList) {
        quests.readExternal(Value::parseJson(R"({"mapQuests":[)" + joinAll(questList) + "]}"));
        scenarios.readExternal(Value::parseJson(R"({"mapScenarios":[)" + joinAll(scenarioList) + "]}"));
    }
    // Adds a record to the user's quests and does not replace an earlier one with the same ident.
    // To move a quest on, the tests change m_state on the record that is already there.
    void give(const std::string& ident, const std::string& state) {
        auto record = std::make_shared<UserQuestData>();
        record->m_ident(Access::key(), ident);
        record->m_state(Access::key(), state);
        record->m_proto(Access::key(), quests.getByIdent(ident));
        user.getQuestsCollection().push(Access::key(), record);
    }
    // The share prefix ends up in front of the queued URLs, as in "share/map/animations/...". The
    // intro characters are those whose clips share the single bundle mapchars_intro.
    std::unique_ptr<ScenariosController> make() {
        ScenariosController::Services s;
        s.user = &user;
        s.quests = &quests;
        s.scenarios = &scenarios;
        s.dialogs = &dialogs;
        s.loader = &fixture.loader;
        s.share = "share/";
        s.introCharacters = "fairy,Wizard,Dog";
        return std::make_unique<ScenariosController>(nullptr, std::move(s));
    }
    // The default is the ident that calculateCurrentMapIdent() gives when no quest has been
    // played.
    std::shared_ptr<UserTempMapData> map(const std::string& ident = "map_intro") {
        return std::make_shared<UserTempMapData>(ident);
    }
    // Puts both files of a bundle straight into the loader, past the queue: the texture under the
    // bundle's own name, the config under the name with "_config" added. The disposal checks ask
    // for these same two names.
    void load(const std::string& bundle) {
        fixture.loader.core().addObject(bundle + "_config", Value::parseJson(libraryJson(kMovie)));
        fixture.loader.core().addTexture(bundle, Texture::withSize(64, 64));
    }
    // Keeps the order of the queue. The tests compare whole lists, so the order of the bundles,
    // and the texture before its config, is part of what they check.
    Names queued() {
        Names urls;
        for (const auto& element : fixture.loader.core().queue()) urls.push_back(element.url);
        return urls;
    }

    AnimationFixture fixture;
    MapModuleUserData user;
    QuestsData quests;
    ScenariosProtoCollection scenarios;
    DialogPrototypesCollection dialogs;
};

// The name is cut at the first underscore, then looked for in the intro list: "Owl_walk_fast"
// gives "Owl", "fairy_blue" gives "fairy", which is in the list. "_x" leaves an empty name;
// although an empty string is a substring of any text, it must give "mapchar_" and not the intro
// bundle.
TEST(ScenarioResourcesStorage, BundleNamesOfClipsAndDialogCharacters) {
    const ScenarioResourcesStorage storage("fairy,Wizard,Dog");
    const struct {
        const char* clip;
        const char* bundle;
    } cases[] = {{"fairy_blue", "mapchars_intro"}, {"Owl_walk", "mapchar_Owl"}, {"Owl", "mapchar_Owl"},
                 {"Dog", "mapchars_intro"},        {"Wiz_a", "mapchars_intro"}, // a substring of the list counts
                 {"Owl_walk_fast", "mapchar_Owl"}, {"_x", "mapchar_"}};
    for (const auto& c : cases) EXPECT_EQ(storage.convertMapCharClipToBundleName(c.clip), c.bundle) << c.clip;
    EXPECT_EQ(ScenarioResourcesStorage::convertDialogCharNameToBundleName("Owl"), "dialogchar_Owl");
}

// With no quests at all, the plan comes from the characters standing on the map. Owl_walk and
// Owl_sit both cut to "Owl", so three clips make two bundles and four files.
TEST_F(ScenariosControllerTest, MapCharactersSharingAPrefixMakeOneBundleAndAreQueuedWithTheirConfig) {
    data({}, {});
    auto controller = make();
    auto shown = map();
    for (const char* clip : {"Owl_walk", "Owl_sit", "fairy_blue"}) {
        auto proto = std::make_shared<MapCharacterStatePrototype>();
        proto->readExternal(Value::parseJson(std::string(R"({"clip":")") + clip + "\"}"));
        shown->addCharacter(Access::key(), std::make_shared<UserMapCharacterData>("map_intro", proto));
    }
    controller->loadResourcesForScenarios(shown, {});
    EXPECT_EQ(controller->plan().mapCharacters, Names({"mapchar_Owl", "mapchars_intro"}));
    EXPECT_EQ(queued(), Names({"share/map/animations/mapchar_Owl.atf", "share/map/animations/mapchar_Owl_config.json",
                               "share/map/animations/mapchars_intro.atf",
                               "share/map/animations/mapchars_intro_config.json"}));
}

// How far the plan reaches along the quest graph: the stars, the start scenario and a map change.
TEST_F(ScenariosControllerTest, ThePlanReachesAsFarAsTheStarsPayAndNoFurtherThanAMapChange) {
    // q2 and q3 both hang on q1. The first change_map of s3 names the map already shown and so
    // cuts nothing, which is why Hen is planned; the second leaves the map before Yak. Cat, Bear
    // and Emu mark the scenarios that must not be reached: s1, f2 and f3.
    data({quest("q1", 2, "s1", "f1"), quest("q2", 2, "s2", "f2", {"q1"}), quest("q3", 0, "s3", "f3", {"q1"})},
         {scenario("s1", {show("Cat_a")}), scenario("f1", {show("Fox_a"), step("movie", "movie_one")}),
          scenario("s2", {step("show_dialog", "d_owl")}), scenario("f2", {step("show_dialog", "d_bear")}),
          scenario("s3", {step("change_map", "map_intro"), show("Hen_a"), step("change_map", "map_2"), show("Yak_a")}),
          scenario("f3", {show("Emu_a")})});
    give("q1", "uncompleted");
    // Coins are the stars the plan spends on finish scenarios.
    user.increaseCoin(Access::key(), 3, false);
    auto controller = make();
    controller->loadResourcesForScenarios(map(), {});
    // 3 stars: q1's finish (2), then q2's start but not its finish (1 left < 2). q3's start leaves
    // the map after Hen: its finish is not planned. q1 is "uncompleted": its start is behind us.
    EXPECT_EQ(controller->plan().mapCharacters, Names({"mapchar_Fox", "mapchar_Hen"}));
    EXPECT_EQ(controller->plan().movies, Names({"movie_one"}));
    EXPECT_EQ(controller->plan().dialogCharacters, Names({"dialogchar_Owl"}));

    // A "start" quest plans its start scenario; too few stars stop before its finish.
    user.getQuestsCollection().getById("q1")->m_state(Access::key(), std::string("start"));
    // 3 - 2 leaves 1 star, below the 2 that q1 costs. Cat comes from s1, while f1 with Fox and the
    // movie, and the children behind it, stay out.
    user.increaseCoin(Access::key(), -2, false);
    controller->loadResourcesForScenarios(map(), {});
    EXPECT_EQ(controller->plan().mapCharacters, Names({"mapchar_Cat"}));
    EXPECT_TRUE(controller->plan().movies.empty());
    EXPECT_TRUE(controller->plan().dialogCharacters.empty());
}

// The quests cost 0 stars, so the map change alone decides how far the plan goes. The second call
// on the same controller also shows that a new plan replaces the old one: Fox is listed once.
TEST_F(ScenariosControllerTest, AFinishScenarioLeavingTheMapPlansTheStepsBeforeItAndNoChildren) {
    data({quest("q1", 0, "", "f1"), quest("q2", 0, "s2", "", {"q1"})},
         {scenario("f1", {show("Fox_a"), step("change_map", "map_2"), step("movie", "movie_after")}),
          scenario("s2", {show("Cat_a")})});
    give("q1", "new");
    auto controller = make();
    controller->loadResourcesForScenarios(map(), {});
    EXPECT_EQ(controller->plan().mapCharacters, Names({"mapchar_Fox"}));
    EXPECT_TRUE(controller->plan().movies.empty());
    // On map_2 the same step is no change: the rest and the child follow.
    controller->loadResourcesForScenarios(map("map_2"), {});
    EXPECT_EQ(controller->plan().mapCharacters, Names({"mapchar_Fox", "mapchar_Cat"}));
    EXPECT_EQ(controller->plan().movies, Names({"movie_after"}));
}

// Without the played steps the plan would stop at map_2 and hold Fox alone. With the first two
// given as played, the map change counts as done and the planning starts at Cat.
TEST_F(ScenariosControllerTest, StepsAlreadyPlayedInTheRunningScenarioAreSkipped) {
    data({quest("q1", 0, "", "f1")}, {scenario("f1", {show("Fox_a"), step("change_map", "map_2"), show("Cat_a")})});
    give("q1", "new");
    auto controller = make();
    const auto& steps = scenarios.getScenarioById("f1")->m_steps();
    controller->loadResourcesForScenarios(map(), {steps[0], steps[1]});
    EXPECT_EQ(controller->plan().mapCharacters, Names({"mapchar_Cat"}));
}

// The list holds an empty entry and an ident without a dialog. The empty one adds nothing, the
// unknown one is logged, and neither stops the rest. The bundles follow the order of the list,
// then of the replicas: Fox, then Bear and Owl from d_bear.
TEST_F(ScenariosControllerTest, ARandomDialogPlansEveryDialogOfItsList) {
    data({quest("q1", 0, "s1", "")}, {scenario("s1", {step("show_random_dialog", "d_fox,d_bear,,nobody")})});
    give("q1", "start");
    // Made before the planning starts, so that it catches what the planning logs.
    LogCapture log;
    auto controller = make();
    controller->loadResourcesForScenarios(map(), {});
    EXPECT_EQ(controller->plan().dialogCharacters, Names({"dialogchar_Fox", "dialogchar_Bear", "dialogchar_Owl"}));
    bool logged = false;
    for (const auto& line : log.lines()) logged = logged || line.find("nobody") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ScenariosControllerTest, TheSameMapTwiceQueuesAndDisposesNothingButMakesFreshLibraries) {
    data({quest("q1", 0, "s1", "")}, {scenario("s1", {show("Owl_a"), step("show_dialog", "d_fox")})});
    give("q1", "start");
    auto controller = make();
    controller->loadResourcesForScenarios(map(), {});
    // Two bundles, Owl and Fox, with a texture and a config each.
    EXPECT_EQ(queued().size(), 4u);
    load("mapchar_Owl");
    load("dialogchar_Fox");
    controller->instantiateResourcesForScenarios();
    ScenarioResourcesStorage& storage = controller->scenarioResourcesStorage();
    // The scenario showed Owl_a. Owl_b finds the same library because the lookup goes by bundle,
    // not by clip.
    Library* first = storage.getMapCharLibraryAsset("Owl_b");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(storage.getDialogCharLibraryAsset("Fox"), nullptr);
    const auto kept = storage.mapCharactersLibraryAssets.at("mapchar_Owl");

    // Clears the requests of the first plan, so that the check for an empty queue speaks of the
    // second plan alone.
    fixture.loader.core().purgeQueue();
    controller->loadResourcesForScenarios(map(), {});
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(fixture.loader.getTexture("mapchar_Owl"), nullptr);
    controller->instantiateResourcesForScenarios();
    EXPECT_NE(storage.mapCharactersLibraryAssets.at("mapchar_Owl"), kept);
    EXPECT_NE(fixture.loader.getObject("mapchar_Owl_config"), nullptr);

    // A plan without them disposes both, files and all.
    user.getQuestsCollection().getById("q1")->m_state(Access::key(), std::string("completed"));
    // A completed q1 no longer brings in s1 and has no children, so the plan is empty. The
    // disposal happens inside this call; no instantiate follows.
    controller->loadResourcesForScenarios(map(), {});
    EXPECT_EQ(storage.getMapCharLibraryAsset("Owl_b"), nullptr);
    EXPECT_EQ(storage.getDialogCharLibraryAsset("Fox"), nullptr);
    EXPECT_EQ(fixture.loader.getTexture("mapchar_Owl"), nullptr);
    EXPECT_EQ(fixture.loader.getObject("dialogchar_Fox_config"), nullptr);
}

// Disposal must go by the bundles that were planned, not by the libraries that were made, or files
// that arrived without a library would stay in the loader.
TEST_F(ScenariosControllerTest, ABundleThatGotNoLibraryStillLeavesTheLoaderWhenDisposed) {
    data({quest("q1", 0, "s1", "")}, {scenario("s1", {step("movie", "movie_one")})});
    give("q1", "start");
    auto controller = make();
    controller->loadResourcesForScenarios(map(), {});
    // The files arrived but the map was left before the queue completed: no library.
    load("movie_one");
    user.getQuestsCollection().getById("q1")->m_state(Access::key(), std::string("completed"));
    controller->loadResourcesForScenarios(map(), {});
    EXPECT_EQ(fixture.loader.getTexture("movie_one"), nullptr);
    EXPECT_EQ(fixture.loader.getObject("movie_one_config"), nullptr);
}

// The movie window drops its bundle from the loader when it hides; the plan still lists it.
TEST_F(ScenariosControllerTest, AKeptBundleThatLeftTheLoaderIsQueuedAgainAndMadeAgain) {
    data({quest("q1", 0, "s1", "")}, {scenario("s1", {step("movie", "movie_one")})});
    give("q1", "start");
    auto controller = make();
    controller->loadResourcesForScenarios(map(), {});
    load("movie_one");
    controller->instantiateResourcesForScenarios();
    // Takes the files away through a second manager on the same loader, so the controller is not
    // told. A plan that compared bundle names alone would take movie_one as kept and queue
    // nothing.
    LibraryAssetManager(fixture.loader, "movie_one").dispose();
    ASSERT_EQ(fixture.loader.getTexture("movie_one"), nullptr);

    fixture.loader.core().purgeQueue();
    controller->loadResourcesForScenarios(map(), {});
    EXPECT_EQ(queued(), Names({"share/map/animations/movie_one.atf", "share/map/animations/movie_one_config.json"}));
    load("movie_one");
    controller->instantiateResourcesForScenarios();
    EXPECT_NE(controller->scenarioResourcesStorage().movieCharactersLibraryAssets.at("movie_one"), nullptr);
}

// Four faults at once: a start scenario that does not exist, a parent that does not exist, a path
// as a movie name, and a saved quest without a prototype. Each must be logged and skipped without
// losing its neighbours, so Cat and Bat on both sides of the bad movie are still planned.
TEST_F(ScenariosControllerTest, BadInputIsLoggedNotRaised) {
    data({quest("q1", 0, "missing", ""), quest("q2", 0, "s2", "", {"ghost"})},
         {scenario("s2", {show("Cat_a"), step("movie", "../../etc/x"), show("Bat_a")})});
    give("q1", "start");
    give("q2", "start");
    give("gone", "new"); // a saved quest whose record left the quests file
    LogCapture log;
    auto controller = make();
    EXPECT_NO_THROW(controller->loadResourcesForScenarios(map(), {}));
    EXPECT_EQ(controller->plan().mapCharacters, Names({"mapchar_Cat", "mapchar_Bat"}));
    EXPECT_TRUE(controller->plan().movies.empty()); // a path is never a bundle name
    for (const char* expected : {"scenario with ident : missing not found", "../../etc/x", "gone", "ghost"}) {
        bool found = false;
        for (const auto& line : log.lines()) found = found || line.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << expected;
    }
    // Cat's files never arrive: no library, logged, and the view draws it empty.
    load("mapchar_Bat");
    // Drops the planning's messages, so that the check for a logged line below can be met by the
    // instantiation alone.
    log.clear();
    controller->instantiateResourcesForScenarios();
    EXPECT_EQ(controller->scenarioResourcesStorage().getMapCharLibraryAsset("Cat_a"), nullptr);
    EXPECT_NE(controller->scenarioResourcesStorage().getMapCharLibraryAsset("Bat_a"), nullptr);
    EXPECT_FALSE(log.lines().empty());
    // One call empties the plan, the libraries and the loader's files.
    controller->disposeScenarioResources();
    EXPECT_TRUE(controller->plan().mapCharacters.empty());
    EXPECT_EQ(controller->scenarioResourcesStorage().getMapCharLibraryAsset("Bat_a"), nullptr);
    EXPECT_EQ(fixture.loader.getTexture("mapchar_Bat"), nullptr);
}

// Forty quests of 0 stars in a chain of diamonds (each pair of side quests shares its parent and its
// child), closed into a cycle: walking every path would take 2^13 visits, and the cycle for ever.
TEST_F(ScenariosControllerTest, AGraphOfFortyFreeQuestsWithDiamondsAndACyclePlansEachQuestOnce) {
    std::vector<std::string> questList;
    std::vector<std::string> scenarioList;
    Names expected;
    int made = 0;
    // Each quest gets a clip with its own number, C0_a to C39_a, and so its own bundle. The number
    // of planned bundles therefore equals the number of quests whose finish was reached. The start
    // scenarios are empty and add none.
    auto add = [&](const std::string& ident, const Names& parents) {
        const std::string clip = "C" + std::to_string(made++) + "_a";
        questList.push_back(quest(ident, 0, "s_" + ident, "f_" + ident, parents));
        scenarioList.push_back(scenario("s_" + ident, {}));
        scenarioList.push_back(scenario("f_" + ident, {show(clip)}));
    };
    // Names its parent before that quest is made. The graph is parsed in one go afterwards, so the
    // order of the list does not matter.
    add("top", {"bottom"});
    std::string previous = "top";
    for (int i = 0; i < 13; ++i) {
        const std::string n = std::to_string(i);
        add("left" + n, {previous});
        add("right" + n, {previous});
        // The last join takes the name "bottom" and closes the cycle to "top". The count is 1 + 13
        // * 3 = 40.
        const std::string join = i == 12 ? "bottom" : "join" + n;
        add(join, {"left" + n, "right" + n});
        previous = join;
    }
    ASSERT_EQ(questList.size(), 40u);
    data(questList, scenarioList);
    give("top", "uncompleted");
    auto controller = make();
    controller->loadResourcesForScenarios(map(), {});
    // Every quest with its start, and "top" once more without it (the player's own way in).
    EXPECT_EQ(controller->lastPlanVisits(), 41u);
    // The second visit to "top" adds no second entry for its bundle.
    EXPECT_EQ(controller->plan().mapCharacters.size(), 40u);
}

// The map idents that must never come out sit in the scenarios that must not be read: the start of
// a completed quest, the finish of an open one and the start of one still in "start".
TEST_F(ScenariosControllerTest, TheCurrentMapIsWhereThePlayedScenariosLead) {
    data({quest("q1", 0, "s1", "f1"), quest("q2", 0, "s2", "f2"), quest("q3", 0, "s3", "f3")},
         {scenario("s1", {step("change_map", "from_start_of_completed")}),
          scenario("f1", {step("change_map", "map_a"), step("change_map", "map_b")}),
          scenario("s2", {step("change_map", "map_c")}), scenario("f2", {step("change_map", "never")}),
          scenario("s3", {step("change_map", "not_yet")}), scenario("f3", {})});
    auto controller = make();
    EXPECT_EQ(controller->calculateCurrentMapIdent(), "map_intro");
    const struct {
        const char* quest;
        const char* state;
        const char* expected;
    } steps[] = {{"q1", "completed", "map_b"},  // a completed quest's finish, its last step counts
                 {"q3", "start", "map_b"},      // a "start" quest gives nothing
                 {"q2", "uncompleted", "map_c"}}; // an open quest gives its start
    // The records pile up from case to case. That is why q3 is expected to leave the "map_b" that
    // q1 gave.
    for (const auto& s : steps) {
        give(s.quest, s.state);
        EXPECT_EQ(controller->calculateCurrentMapIdent(), s.expected) << s.quest;
    }
}

} // namespace
} // namespace wsp

/*
 * Feeds small JSON documents to the map's prototype collections and checks what the lookups hand
 * back: found objects, defaults for absent fields, and the null or empty answer for an unknown
 * ident or an index past the end. A test builds its own objects, fills them through readExternal
 * and then queries them, so no state passes between tests. Several inputs repeat an ident, because
 * which of two entries wins differs between collections. The last test goes one level up: it fills
 * two collections through MapGameData, writes the whole out, and follows quests and scenarios into
 * the migration record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/registry/ModelRegistry.h"
#include "data/support/ModelEvents.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "map/CharactersProtoCollection.h"
#include "map/MapGameData.h"
#include "map/MapLevelPrototypeCollection.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/QuestsData.h"
#include "map/ScenarioStepType.h"
#include "map/ScenariosProtoCollection.h"
#include "map/events/EventsPrototypeCollection.h"

namespace wsp {
namespace {

Value json(const char* text) { return Value::parseJson(text); }

// Width is segments per row times segment size, height is whole rows times segment size. With 14
// segments, 4 per row and 256 px, 14 / 4 gives 3 rows, so the map is 1024 by 768 and the last 2
// segments add no height. Zero or negative segments per row give 0 by 0 instead of a bad division.
TEST(MapPrototypes, MapSizeCountsWholeRowsAndNoRowsIsNoSize) {
    struct Case {
        const char* name;
        int count, perRow, size;
        int width, height;
    };
    const std::vector<Case> cases = {
        {"incomplete last row left out", 14, 4, 256, 1024, 768},
        {"the first map", 36, 6, 256, 1536, 1536},
        {"one segment", 1, 1, 512, 512, 512},
        {"no segments per row", 14, 0, 256, 0, 0},
        {"negative segments per row", 14, -2, 256, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapBackgroundPrototype background;
        background.readExternal(Value::object({{"ident", "bg"}, {"segment_count", c.count},
                                               {"segment_horisontal", c.perRow}, {"segment_size", c.size}}));
        EXPECT_EQ(background.mapWidth(), c.width);
        EXPECT_EQ(background.mapHeight(), c.height);
    }
}

TEST(MapPrototypes, MapPartsItemsAndGatesAreFoundByIdent) {
    MapPartPrototypeCollection maps;
    maps.readExternal(json(R"({"introAtlasCharacters": "fairy,Wizard,Dog", "mapParts": [
        {"ident": "map_intro", "backgroundData": {"ident": "bg", "segment_count": 4, "segment_horisontal": 2,
                                                  "segment_size": 256},
         "mapItems": [{"ident": "item1", "animation": "first", "map_point": {"x": 10.7, "y": -3.9},
                       "wizard_point": {"x": 1, "y": 2}},
                      {"ident": "item1", "animation": "second"}],
         "mapGates": [{"ident": "gate_a", "targetIdent": "gate_b", "position": {"x": 5, "y": 6}}]},
        {"ident": "map_two", "backgroundData": null, "mapItems": [],
         "mapGates": [{"ident": "gate_b", "targetIdent": "gate_a"}]}]})"));
    ASSERT_EQ(maps.length(), 2u);
    EXPECT_EQ(maps.at(2), nullptr);
    const auto intro = maps.getMapProtoByIdent("map_intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->getItemsLength(), 2u);
    // Of two items with the same ident the later one is found by ident, while both still count and
    // stay reachable by index. Quests, scenarios, events and dialogs further down do the opposite
    // and keep the first.
    EXPECT_EQ(intro->getMapItemByIdent("item1")->animationName(), "second");
    // Coordinates are cut toward zero, not floored: 10.7 becomes 10 and -3.9 becomes -3, where a
    // floor would give -4.
    EXPECT_EQ(intro->getItemAt(0)->x(), 10);
    EXPECT_EQ(intro->getItemAt(0)->y(), -3);
    // fairy_y is read from wizard_point in the data.
    EXPECT_EQ(intro->getItemAt(0)->fairy_y(), 2);
    EXPECT_EQ(intro->getMapItemByIdent("nothing"), nullptr);
    EXPECT_EQ(intro->getGateByIdent("gate_a")->m_targetIdent(), "gate_b");
    EXPECT_EQ(intro->backgroundSegmentSize(), 256);
    // The search goes by a gate's own ident, not its target: gate_a in map_intro leads to gate_b,
    // yet the answer is map_two, which holds gate_b.
    EXPECT_EQ(maps.getMapIdentByGateIdent("gate_b"), "map_two");
    EXPECT_EQ(maps.getMapIdentByGateIdent("gate_z"), std::nullopt);
    EXPECT_EQ(maps.getMapProtoByIdent("map_three"), nullptr);
    const auto two = maps.getMapProtoByIdent("map_two");
    // A null backgroundData leaves no background object, but the shortcuts on the map part still
    // answer with 0 and nullopt, so their callers need no null check.
    EXPECT_EQ(two->m_backgroundData(), nullptr);
    EXPECT_EQ(two->backgroundSegmentCount(), 0);
    EXPECT_EQ(two->backgroundIdent(), std::nullopt);
}

// The last stage whose condition holds gives the atlas, and a null quest is no condition. Before q
// is done the answer is a; afterwards it is b, although the first stage still applies.
TEST(MapPrototypes, AnItemsAtlasIsItsLastApplyingStage) {
    MapItemPrototype item;
    item.readExternal(json(R"({"ident": "i", "optimizations": [{"quest": null, "atlas": "a"}, {"quest": "q", "atlas": "b"}]})"));
    bool completed = false;
    // The lambda captures completed by reference, so flipping the flag changes what the same
    // predicate says, and the atlas must be worked out anew on the next call.
    auto done = [&](const std::string& quest) { return completed && quest == "q"; };
    EXPECT_EQ(item.currentAtlas(done), "a");
    completed = true;
    EXPECT_EQ(item.currentAtlas(done), "b");
    MapItemPrototype bare;
    EXPECT_EQ(bare.currentAtlas(done), std::nullopt);
}

TEST(MapPrototypes, RoutePointsAndCharacterStatesHaveTheirDefaults) {
    MapCharacterStatePrototype character;
    character.readExternal(json(R"({"name": "Dog", "routePoints": [{}, {"x": 4, "walkSpeed": 0, "layer": 2.7,
                                     "walkAnimation": "Walk"}]})"));
    EXPECT_EQ(character.m_actionType(), "Show");
    ASSERT_EQ(character.m_routePoints().size(), 2u);
    const auto first = character.getRoutePoint(0);
    EXPECT_EQ(first->m_walkSpeed(), 1);
    EXPECT_EQ(first->m_walkAnimation(), "Run");
    EXPECT_EQ(first->m_layer(), 1);
    EXPECT_EQ(first->m_idleTime(), 0);
    const auto second = character.getRoutePoint(1);
    // A given 0 is kept: the default speed of 1 replaces an absent field, not a zero.
    EXPECT_EQ(second->m_walkSpeed(), 0);
    // The layer is a whole number, so 2.7 is cut to 2.
    EXPECT_EQ(second->m_layer(), 2);
    EXPECT_EQ(second->m_walkAnimation(), "Walk");
    EXPECT_EQ(character.getRoutePoint(2), nullptr);
}

// An empty next and an absent next both end the chain with nullopt, as does an ident that no level
// has. Additional levels take part in the lookup and can lead into the main levels, as extra leads
// to 003.
TEST(MapPrototypes, NextLevelFollowsTheChainFromMainAndAdditionalLevels) {
    MapLevelPrototypeCollection levels;
    levels.readExternal(json(R"({"levelPrototypes": [{"ident": "001", "attempts": ["b"], "next": "002"},
                                                     {"ident": "002", "next": ""}, {"ident": "003"}],
                                 "additionalLevelPrototypes": [{"ident": "extra", "next": "003"}]})"));
    // The three main levels count and are reached by index; extra is found by ident alone, so a
    // loop over length() does not see it.
    EXPECT_EQ(levels.length(), 3u);
    EXPECT_EQ(levels.at(3), nullptr);
    struct Case {
        const char* ident;
        std::optional<std::string> next;
    };
    const std::vector<Case> cases = {{"001", "002"}, {"002", std::nullopt}, {"003", std::nullopt},
                                     {"extra", "003"}, {"missing", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        EXPECT_EQ(levels.getNextIdent(c.ident), c.next);
    }
    ASSERT_NE(levels.byIdent("extra"), nullptr);
    EXPECT_EQ(levels.byIdent("001")->getAttempts(), std::vector<std::string>{"b"});
    EXPECT_EQ(levels.byIdent("none"), nullptr);
}

TEST(MapPrototypes, ScenarioStepsHaveTheirDefaultsAndDataIsText) {
    ScenariosProtoCollection scenarios;
    scenarios.readExternal(json(R"({"mapScenarios": [
        {"ident": "s1", "steps": [{"type": "zoom", "data": "80"}, {"type": "zoom", "data": 80, "delay": -1},
                                  {"type": "character_action", "character": {"name": "Dog"}}]},
        {"ident": "s1", "steps": []}]})"));
    const auto s1 = scenarios.getScenarioById("s1");
    ASSERT_NE(s1, nullptr);
    // Three steps rather than none show that the first s1 wins over the later one without steps.
    ASSERT_EQ(s1->m_steps().size(), 3u);
    const auto& zoom = *s1->m_steps()[0];
    EXPECT_EQ(zoom.m_data(), "80");
    EXPECT_EQ(zoom.m_duration(), 0);
    EXPECT_EQ(zoom.m_durationGraphic(), "3|-51|294|50");
    EXPECT_EQ(zoom.m_delay(), 0);
    EXPECT_TRUE(zoom.m_waitForEnd());
    EXPECT_TRUE(zoom.m_moveCameraWithFairy());
    EXPECT_EQ(zoom.m_animCast(), "");
    EXPECT_FALSE(zoom.m_skippable());
    // The number 80 is stored as the text 80, so users of a step's data handle one type whichever
    // way the file writes it.
    EXPECT_EQ(s1->m_steps()[1]->m_data(), "80");
    // A negative delay is passed on as given, not raised to 0.
    EXPECT_EQ(s1->m_steps()[1]->m_delay(), -1);
    EXPECT_EQ(s1->getStepByType("character_action")->m_character()->m_actionType(), "Show");
    EXPECT_EQ(s1->getStepByType("movie"), nullptr);
    EXPECT_EQ(scenarios.getScenarioById("s2"), nullptr);
    EXPECT_TRUE(ScenarioStepType::isKnown("copy_choice"));
    EXPECT_FALSE(ScenarioStepType::isKnown("dance"));
}

TEST(MapPrototypes, QuestsAndChaptersAreFoundByIdent) {
    QuestsData quests;
    quests.readExternal(json(R"({"chapters": [{"ident": "chapter_1", "quests": ["q1", "q2"],
                                               "rewards": [{"type": "cash", "subtype": "1", "value": 500},
                                                           {"type": "cash", "value": 1}]},
                                              {"ident": "chapter_2", "isComingSoon": true}],
                                 "mapQuests": [{"ident": "q1", "stars": 2}, {"ident": "q2", "parents": ["q1"]},
                                               {"ident": "q3", "parents": ["q2", "q1"]}, {"ident": "q1", "stars": 9}]})"));
    // The duplicate q1 counts toward the length, but the lookup below finds the first one, with 2
    // stars instead of 9.
    EXPECT_EQ(quests.length(), 4u);
    EXPECT_EQ(quests.getByIdent("q1")->m_stars(), 2u);
    EXPECT_EQ(quests.getByIdent("q2")->m_stars(), 0u);
    EXPECT_EQ(quests.getByIdent("q9"), nullptr);
    EXPECT_EQ(quests.getChapterByIdent("chapter_3"), nullptr);
    const auto chapter = quests.getChapterByIdent("chapter_1");
    EXPECT_TRUE(chapter->hasQuestByIdent("q2"));
    // A chapter answers from its own list: q3 exists among the map quests, but chapter_1 does not
    // name it.
    EXPECT_FALSE(chapter->hasQuestByIdent("q3"));
    EXPECT_EQ(chapter->m_rewards().size(), 2u);
    EXPECT_EQ(chapter->m_rewards()[0]->getValue(), 500);
    EXPECT_TRUE(quests.getChapterByIdent("chapter_2")->m_isComingSoon());
    std::vector<std::string> children;
    // A child is a quest that names q1 anywhere among its parents: q3 has it second, after q2. The
    // children come in the order of mapQuests.
    for (const auto& q : quests.getChildrenById("q1")) children.push_back(*q->m_ident());
    EXPECT_EQ(children, (std::vector<std::string>{"q2", "q3"}));
}

TEST(MapPrototypes, EventsHaveTheirDefaultsAndRotations) {
    EventsPrototypeCollection events;
    events.readExternal(json(R"({"eventGroups": [{"id": "1", "cooldownHours": 1.5, "eventIdents": "e1,gone,e2"},
                                                 {"id": "2", "cooldownHours": 2, "eventIdents": "gone"}],
                                 "events": [{"ident": "e1", "type": "map", "stages": [{}, {"levelToCompleteStage": "007",
                                             "levelCashReward": 9}]},
                                            {"ident": "e2", "type": "safe"}, {"ident": "e1", "type": "ruler"}]})"));
    const auto group = events.getGroup("1");
    // Absent limits read as the same large number rather than 0, so a group without them still has
    // maxima to compare with.
    EXPECT_EQ(group->m_levelMax(), 1410065407);
    EXPECT_EQ(group->m_paidMax(), 1410065407);
    EXPECT_EQ(group->m_cooldownHours(), 1.5);
    EXPECT_EQ(group->toString(), "Group 1");
    std::vector<std::string> rotation;
    // The rotation follows eventIdents and leaves out names without an event: e1,gone,e2 becomes
    // e1, e2 with no null between them, so the entries can be dereferenced here.
    for (const auto& e : events.rotationOf(*group)) rotation.push_back(e->toString());
    EXPECT_EQ(rotation, (std::vector<std::string>{"e1", "e2"}));
    // When none of a group's names has an event, the rotation is empty, so callers must expect to
    // have nothing to pick.
    EXPECT_TRUE(events.rotationOf(*events.getGroup("2")).empty());
    EXPECT_EQ(events.getGroup("3"), nullptr);
    const auto e1 = events.getEvent("e1");
    EXPECT_EQ(e1->m_type(), "map");
    EXPECT_EQ(e1->stagesCount(), 2u);
    // The first stage is an empty object, so 5 is the default cash reward; the second one
    // overrides it with 9.
    EXPECT_EQ(e1->getStage(0)->m_levelCashReward(), 5);
    EXPECT_EQ(e1->getStage(1)->m_levelCashReward(), 9);
    EXPECT_EQ(e1->getStage(1)->m_levelToCompleteStage(), "007");
    EXPECT_EQ(e1->getStage(2), nullptr);
    // An event without a start scenario hands out one with no steps instead of null, so its steps
    // can be walked without a check.
    EXPECT_TRUE(e1->m_startScenario()->m_steps().empty());
    EXPECT_EQ(events.getEvent("e3"), nullptr);
}

TEST(MapPrototypes, DialogsAndCharactersAreFoundByIdent) {
    DialogPrototypesCollection dialogs;
    dialogs.readExternal(json(R"({"dialogs": [{"ident": "d1", "replicas": [
                                      {"characters": [{"character": "fairy", "emotion": "happy"},
                                                      {"character": "dog", "position": "left"},
                                                      {"character": "owl", "position": "right", "mirrored": true}]},
                                      {"ident": "two", "additionalImagePos": {"x": 3, "y": 4}}]},
                                  {"ident": "d1"}],
                                  "characters": [{"ident": "fairy", "emotions": [{"name": "happy", "image": "f_h"},
                                                                                 {"name": "happy", "image": "f_h2"}]},
                                                 {"ident": "fairy", "emotions": []}]})"));
    const auto d1 = dialogs.getDialogByIdent("d1");
    ASSERT_EQ(d1->m_replicas().size(), 2u);
    const auto& first = *d1->m_replicas()[0];
    EXPECT_EQ(first.m_ident(), "step_");
    // fairy has no position and counts as left. It stands before dog, which asks for left by name,
    // and the first match is returned.
    EXPECT_EQ(first.getCharacterAtPosition("left")->m_characterIdent(), "fairy");
    EXPECT_FALSE(first.getCharacterAtPosition("left")->m_mirrored());
    EXPECT_TRUE(first.getCharacterAtPosition("right")->m_mirrored());
    EXPECT_EQ(d1->getReplicaByIdent("two")->m_additionalImagePos(), (Point{3, 4}));
    EXPECT_EQ(dialogs.getDialogByIdent("d9"), nullptr);
    // The first happy of the first fairy wins; neither the second image nor the later fairy
    // without emotions replaces it.
    EXPECT_EQ(dialogs.getCharacterImageIdent("fairy", "happy"), "f_h");
    EXPECT_EQ(dialogs.getCharacterImageIdent("fairy", "sad"), std::nullopt);
    // An unknown character gives the same nullopt as a known one without the emotion, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(dialogs.getCharacterImageIdent("ghost", "happy"), std::nullopt);

    CharactersProtoCollection characters;
    characters.readExternal(json(R"({"charactersList": [{"ident": "dog", "keyQuestIdents": ["q1", "q2"]},
                                                        {"ident": "owl"}]})"));
    EXPECT_EQ(characters.getByIdent("dog")->m_keyQuestIdents().size(), 2u);
    EXPECT_TRUE(characters.getByIdent("owl")->m_keyQuestIdents().empty());
    EXPECT_EQ(characters.getByIdent("cat"), nullptr);
}

TEST(MapGameData, WritesItsFiveCollectionsAndDescribesTheMigration) {
    ModelRegistry registry;
    MapGameData::registerCollections(registry);
    MapGameData game(registry);
    game.quests(test::ModelWriter::key()).readExternal(json(R"({"chapters": [{"ident": "chapter_1", "quests": ["q1", "q2"]}],
        "mapQuests": [{"ident": "q1", "stars": 2, "finishScenario": "s1"}, {"ident": "q2", "parents": ["q1"]}]})"));
    game.scenarios(test::ModelWriter::key()).readExternal(json(R"({"mapScenarios": [{"ident": "s1", "steps": [
        {"type": "change_map", "data": "map_two"}, {"type": "repair_map_item", "data": "item1", "choseVariants": true}]}]})"));
    Value out = Value::object();
    game.writeExternal(out);
    // map, events and characters were not filled here, yet they are still written as objects, so a
    // reader of the output finds the five keys either way.
    for (const char* key : {"map", "quests", "events", "scenarios", "characters"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(out[key].isObject());
    }
    const MigrationGameData migration = game.migrationData();
    // The migration record points at the game's own levels instead of copying them, so it must not
    // outlive game.
    EXPECT_EQ(migration.levels, &game.getLevelPrototypesCollection());
    ASSERT_EQ(migration.quests.size(), 2u);
    EXPECT_EQ(migration.quests[0].stars, 2);
    EXPECT_EQ(migration.quests[0].finishScenario, "s1");
    EXPECT_EQ(migration.quests[1].parents, std::vector<std::string>{"q1"});
    EXPECT_EQ(migration.chapterQuestCounts.at("chapter_1"), 2);
    ASSERT_EQ(migration.scenarios.at("s1").size(), 2u);
    EXPECT_EQ(migration.scenarios.at("s1")[0].data, "map_two");
    EXPECT_TRUE(migration.scenarios.at("s1")[1].choseVariants);
}

} // namespace
} // namespace wsp

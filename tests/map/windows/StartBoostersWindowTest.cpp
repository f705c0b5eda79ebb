// The pre-level window over the generated pack: the level file's wait, the filling, taps on the
// tiles, play and close, and what it does when the level file cannot be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../events/EventWindowFixture.h"
#include "core/events/LoaderEvent.h"
#include "data/CurrentGameGoalData.h"
#include "data/LevelPrototypeCollection.h"
#include "data/LevelPrototype.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "level/GoalIconControl.h"
#include "level/IGameScreenController.h"
#include "level/StartBoosterButtonControl.h"
#include "level/StartBoostersController.h"
#include "level/StartLevelController.h"
#include "map/windows/StartBoostersComponentController.h"
#include "map/windows/StartBoostersComponentViewer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp::test {
namespace {

// Opens the pre-level window on an EventStage with the real boosters logic and checks how it waits
// for its level file, fills itself and leaves. PreLevel owns the profile, prototypes and loader
// contents; a test sets counts, played levels and events first, then calls open(), which may or
// may not supply the file. Taps are sent as events to tiles and buttons. Results are read from the
// viewer, the profile, the play callback's journal and a counter of closed game screens.
constexpr const char* WINDOW = StartBoostersComponentController::COMPONENT_NAME;


// Adds a settable custom-levels event to the shared fake; `custom` starts null, which means no
// such event is active.
class CustomEvents : public FakeEvents {
public:
    std::shared_ptr<EventData> getActiveCustomLevelsEvent() const override { return custom; }
    std::shared_ptr<EventData> custom;
};

// The level's screen behind a replay: its own close is what takes the level off the map.
class GameScreen : public BaseComponentController, public IGameScreenController {
public:
    // The counter belongs to the fixture and is held by reference, so it can be read after this
    // screen is gone and must outlive it.
    GameScreen(BaseComponentViewer& v, IBaseController* p, int& closes) : BaseComponentController(v, p), _closes(closes) {}
    std::shared_ptr<IGameScene> gameScene() const override { return nullptr; }
    void gameReady() override {}
    void tryEndGame() override {}
    void onMagicTimeBeginned() override {}
    void onMagicTimeProcess(double) override {}
    void incrementValueFake(int) override {}
    // Just counts, leaving the screen open, so a second call would show up as 2 and not be lost.
    void closeGame() override { ++_closes; }
    void handleTurnsPurchase(int32_t, const PurchaseTurnsStageBalance*) override {}
    void tryShowHintBtn() override {}

private:
    int& _closes;
};

// The special types run 6, 4, 5 against idents 1, 2, 3, so code that mixed up an ident with a
// special type would fail. The reward levels 003, 005 and 009 let one run of played levels unlock
// some boosters and leave another locked.
const char* const kPrototypes = R"({"startBoosterPrototypes": [
  {"ident": "1", "rewardAfterLevelIdent": "003", "config": [{"specType": 6, "value": 1}]},
  {"ident": "2", "rewardAfterLevelIdent": "005", "config": [{"specType": 4, "value": 1}]},
  {"ident": "3", "rewardAfterLevelIdent": "009", "config": [{"specType": 5, "value": 1}]}]})";

// A level with a start-booster cell for each type of the prototypes, or without the cell of
// special type `without`.
Value levelFile(int goals, bool hard, int without = 0) {
    // Each goal gets its own numbers: two goals give (10, 1) and (11, 2), so they can be told
    // apart.
    Value list = Value::array();
    for (int i = 0; i < goals; ++i) list.push(Value::object({{"type", 1}, {"val1", 10 + i}, {"val2", i + 1}}));
    Value cells = Value::array();
    Value indexes = Value::array();
    for (const int type : {6, 4, 5}) {
        cells.push(Value(1));
        // `cells` and `indexes` run in parallel, so a left-out type becomes 0 in its place and
        // keeps the lengths equal: `without` 4 gives indexes 6, 0, 5. The default 0 equals none of
        // the three types and so leaves out nothing.
        indexes.push(Value(type == without ? 0 : type));
    }
    return Value::object({{"goals", std::move(list)},
                          {"is_hard", hard},
                          {"cells", std::move(cells)},
                          {"indexesForStartBooster", std::move(indexes)}});
}

// Members are built in the order they are declared, and the window's factories capture `this`, so
// the fixture must stay where it was made. Services are functions that read the members when
// called; that matters for `logic`, which setBoosters replaces with a new object.
struct PreLevel {
    PreLevel() : s({WINDOW, "control_game_goals", StartBoosterButtonControl::CONTROL_NAME}) {
        s.classes.setClass<BaseControl, GoalIconControl, const ControlArgs&>("control_game_goals");
        s.classes.setClass<BaseControl, StartBoosterButtonControl, const ControlArgs&>(StartBoosterButtonControl::CONTROL_NAME);
        prototypes.readExternal(Value::parseJson(kPrototypes));
        // Comes after the prototypes are read, since the boosters logic made inside gets a pointer
        // to them.
        setBoosters(0, 2, 0);
        // "042" is left out so that a test can open a level without a prototype. "a/b" is included
        // so that its refusal can come from the ident itself and not from a missing prototype.
        levels.readExternal(Value::parseJson(R"({"levelPrototypes": [{"ident": "002"}, {"ident": "003"}, {"ident": "007"}, {"ident": "a/b"}]})"));
        s.add(WINDOW,
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  StartBoostersComponentController::Services services;
                  services.user = [this] { return &user; };
                  services.boosters = [this] { return logic.get(); };
                  services.start = [this] { return &start; };
                  services.levels = [this] { return &levels; };
                  services.events = [this] { return &events; };
                  return std::make_shared<StartBoostersComponentController>(static_cast<StartBoostersComponentViewer&>(v), p, services);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                  return std::make_shared<StartBoostersComponentViewer>(a);
              },
              20000, true);
        s.add("component_game",
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  // This window has a controller of its own, unlike the plain ones below, because
                  // the pre-level window must find something with closeGame() behind it.
                  return std::make_shared<GameScreen>(v, p, closes);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
              1000);
        s.loader.core().addObject("component_game", Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        // The purchase here sells nothing: tests hide it for "not bought", or credit the profile
        // and call its callback for "bought".
        s.addPlain(StartBoostersComponentController::BUY_WINDOW, 20005);
        s.addPlain(StartBoostersComponentController::CHARACTER_ABOVE_WINDOW, 30000);
        s.start();
    }
    // Counts of start boosters 1, 2 and 3, all locked again, as at a new run.
    void setBoosters(int a, int b, int c) {
        // Builds one booster record per argument: (0, 2, 0) gives type "1" with 0, "2" with 2 and
        // "3" with 0.
        const std::string json = R"({"startBoostersCollection": {"startUserBoosters": [{"type": "1", "value": )" + std::to_string(a) +
                                 R"(}, {"type": "2", "value": )" + std::to_string(b) + R"(}, {"type": "3", "value": )" +
                                 std::to_string(c) + "}]}}";
        user.readExternal(Value::parseJson(json));
        StartBoostersController::Services bs;
        bs.user = &user;
        bs.prototypes = &prototypes;
        // Frees the previous logic, so call this before the window is opened, not while an open
        // window may still be using the old object.
        logic = std::make_unique<StartBoostersController>(nullptr, bs);
    }
    // Level records "001" .. the given one, the last still open.
    void played(int upTo) {
        UserLevelCollectionData& list = user.getLevelsCollection();
        // Both lists are emptied first, so a second call replaces the run and does not add to it;
        // 0 leaves the player without level records.
        list.dropUserLevels();
        list.dropUncompletedUserLevels();
        for (int n = 1; n <= upTo; ++n) {
            auto level = std::make_shared<UserLevelData>();
            char ident[16];
            // Level idents are text of at least three digits, so 6 becomes "006" and matches
            // reward levels such as "003".
            std::snprintf(ident, sizeof ident, "%03d", n);
            level->readExternal(Value::object({{"ident", ident}}));
            list.push(level);
            // A level counts as done when it is in the first list but not in this one: for 6,
            // "001" to "005" are done and "006" is open.
            if (n == upTo) list.pushUncompletedLevelIdent(ident);
        }
    }
    void open(const std::string& level, bool restart = false, bool fileIn = true, int goals = 2, bool hard = false,
              int without = 0) {
        // With `fileIn` false the loader is left without the file, and `goals`, `hard` and
        // `without` have no effect.
        if (fileIn) s.loader.core().addObject(level, levelFile(goals, hard, without));
        Value params = Value::object({{"levelIdent", level}, {"restartMode", restart}});
        params.set("playCallback", Value::Callable([this](const Value::Array&) {
                       // Notes whether the window is still open at the moment play is called,
                       // which cannot be found out afterwards.
                       journal.push_back(std::string("play ") + (s.manager.isOpened(WINDOW) ? "open" : "closed"));
                       // The switched-on boosters must be noted here as well, because hiding the
                       // window switches them off before the test gets control back.
                       for (const auto& b : user.getStartBoostersCollection().startUserBoosters()) {
                           if (b->isActivated()) journal.push_back("on " + b->getType().value_or(""));
                       }
                       return Value();
                   }));
        s.manager.show(WINDOW, params);
        s.tick(10);
    }
    std::shared_ptr<StartBoostersComponentViewer> viewer() const {
        // Looks the window up again each time and leaves it with the manager, so it can be called
        // as often as needed.
        return std::dynamic_pointer_cast<StartBoostersComponentViewer>(s.manager.takeComponent(WINDOW));
    }
    StartBoostersComponentController* controller() const {
        // The pointer does not own the controller, so use it at once and do not keep it. It can
        // also be asked for after a hide, as the last test does.
        return dynamic_cast<StartBoostersComponentController*>(s.manager.takeController(WINDOW).get());
    }
    StartUserBoosterData& booster(const char* type) { return *user.getStartBoostersCollection().getBoosterByIdent(type); }
    // Needs a filled window that has a tile of this type; the lookup result is not checked.
    void tapTile(const char* type) {
        viewer()->tileOf(type)->dispatchEventWith(StartBoosterButtonControl::TRIGGERED);
        s.tick();
    }
    void tap(const std::shared_ptr<Button>& button) {
        button->dispatchEventWith(Button::TRIGGERED);
        s.tick(5);
    }
    bool isOpen() const { return s.manager.isOpened(WINDOW); }

    EventStage s;
    MapModuleUserData user;
    StartBoosterPrototypeCollection prototypes;
    std::unique_ptr<StartBoostersController> logic;
    // Made with empty services: these tests check the window's own play callback, not the level
    // start behind it.
    StartLevelController start{nullptr, StartLevelController::Services{}};
    LevelPrototypeCollection levels;
    CustomEvents events;
    std::vector<std::string> journal;
    int closes = 0;
};

TEST(StartBoostersWindow, FillsTitleGoalsTintAndRulerFromTheLevelAndTheEvents) {
    struct Case {
        const char* name;
        int goals;
        bool hard;
        bool custom;
        int ruler; // 0: none, 1: running, 2: completed
        const char* title;
        bool rulerShown;
    };
    // A ruler is wanted just for the running one. The completed ruler must not show, and neither
    // must a running one while a custom-levels event is active. That event also changes the title
    // to "Level 4", although the level opened is still "007".
    for (const Case& c : {Case{"plain", 2, false, false, 0, "Level 7", false},
                          Case{"hard with three goals and a ruler", 3, true, false, 1, "Hard level 7", true},
                          Case{"custom-levels event", 1, false, true, 1, "Level 4", false},
                          Case{"completed ruler", 1, false, false, 2, "Level 7", false}}) {
        SCOPED_TRACE(c.name);
        PreLevel f;
        std::vector<std::shared_ptr<EventData>> list;
        if (c.ruler > 0) {
            list.push_back(makeEvent(rulerProto({"5", "10", "20"}),
                                     Value::object({{"startLevel", 1}, {"completed", c.ruler == 2}})));
        }
        // The profile and the events must be ready before open(), as the title and ruler are
        // settled while the window fills.
        fillProfile(f.user, list, 4);
        if (c.custom) f.events.custom = makeEvent(rulerProto({"5"}), Value::object({{"currentStage", 3}}));
        f.open("007", false, true, c.goals, c.hard);
        ASSERT_TRUE(f.isOpen());
        auto v = f.viewer();
        ASSERT_TRUE(f.controller()->filled());
        EXPECT_EQ(v->titleText()->text(), c.title);
        EXPECT_EQ(v->alpha(), 1);
        // White as a tint leaves the panel's picture as drawn, so a plain level must have exactly
        // this value.
        EXPECT_EQ(v->backgroundSimpleLevel()->color(), c.hard ? 0xFF7F58u : 0xFFFFFFu);
        ASSERT_EQ(v->goalsContainer()->numChildren(), c.goals);
        if (c.goals == 3) {
            // Three places of 111 make a row 333 wide; centred on 0 it starts at -166.5, and the
            // next icons stand at -55.5 and 55.5.
            for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(v->goalsContainer()->getChildAt(i)->x(), -166.5 + 111 * i);
        }
        EXPECT_EQ(v->tiles().size(), 3u);
        // The pointer is tested first, as a window without a ruler may have no control at all. A
        // control that exists but has no parent is not on screen and counts as not shown.
        const bool shown = v->rulerControl() && v->rulerControl()->visible() && v->rulerControl()->parent() != nullptr;
        EXPECT_EQ(shown, c.rulerShown);
        // The panel stands in the middle of the stage whether or not a ruler is in it (its close
        // button reaching 12 past its right edge), and without one the play button stands in the
        // middle of the panel, the goals and tiles above it.
        const Rectangle panel = v->backgroundSimpleLevel()->getBounds(f.s.stage.get());
        // What is centred is the panel together with the close button's 12 on the right, so the
        // panel's own middle lies half of that, 6, to the left of the stage's.
        EXPECT_NEAR(panel.x + panel.width / 2, f.s.stage->stageWidth() / 2 - 6, 1);
        const Rectangle play = v->playBtn()->getBounds(f.s.stage.get());
        if (!shown) {
            EXPECT_NEAR(play.x + play.width / 2, panel.x + panel.width / 2, 2);
        }
        f.s.shoot(std::string("pre_level_") + (c.hard ? "hard" : c.custom ? "custom" : "plain"));
    }
}

TEST(StartBoostersWindow, TapsShowTheLockHintToggleOrOpenThePurchaseThatBringsTheWindowBack) {
    PreLevel f;
    f.setBoosters(0, 2, 0);
    f.played(6); // "003" and "005" done, "006" open: boosters 1 and 2 unlock, 3 stays locked
    f.open("007");
    EXPECT_TRUE(f.booster("1").isUnlocked());
    EXPECT_TRUE(f.booster("2").isUnlocked());
    EXPECT_FALSE(f.booster("3").isUnlocked());

    // Locked at 0: only its hint.
    f.tapTile("3");
    EXPECT_TRUE(f.viewer()->tileOf("3")->hintContainer()->visible());
    EXPECT_FALSE(f.s.manager.isOpened(StartBoostersComponentController::BUY_WINDOW));

    // Held: toggled.
    f.tapTile("2");
    EXPECT_TRUE(f.booster("2").isActivated());
    f.tapTile("2");
    EXPECT_FALSE(f.booster("2").isActivated());

    // Unlocked at 0: the purchase, the window invisible under it; closed unbought, it comes back.
    f.tapTile("1");
    ASSERT_TRUE(f.s.manager.isOpened(StartBoostersComponentController::BUY_WINDOW));
    // The showing's parameters are what the purchase window would get, so this checks that the
    // tapped tile's type is passed on as the ident.
    const auto shown = f.s.shownOf(StartBoostersComponentController::BUY_WINDOW);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().params["boosterIdent"].asString(), "1");
    EXPECT_FALSE(f.viewer()->visible());
    f.s.manager.hide(StartBoostersComponentController::BUY_WINDOW);
    f.s.tick(5);
    EXPECT_TRUE(f.viewer()->visible());
    EXPECT_FALSE(f.booster("1").isActivated());

    // Bought: the callback switches it on.
    f.tapTile("1");
    // Credits the profile first, as a real purchase would, and then calls the callback that
    // expects the booster to be held.
    f.booster("1").increase(EventKeys::modelKey(), 3);
    // The purchase has been shown twice by now, so the callback must come from the last showing.
    // The window has to return from this call alone: there is no hide of the purchase and no tick
    // before the next check.
    f.s.shownOf(StartBoostersComponentController::BUY_WINDOW).back().params["buySuccessCallback"].call({Value("1")});
    EXPECT_TRUE(f.viewer()->visible());
    EXPECT_TRUE(f.booster("1").isActivated());

    // A type the profile does not hold is ignored.
    f.viewer()->dispatchEventWith(StartBoostersComponentViewer::ACTIVATE_BOOSTER, false, Value("9"));
    EXPECT_TRUE(f.isOpen());

    f.tap(f.viewer()->playBtn());
    // Booster "2" was toggled on and off again earlier, so "on 1" must be the single booster
    // noted.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"play open", "on 1"})) << "play runs before the hide";
    EXPECT_FALSE(f.isOpen());
    EXPECT_FALSE(f.booster("1").isActivated()) << "every hide switches the start boosters off";
}

TEST(StartBoostersWindow, ABoosterTheLevelCannotPlaceIsLockedThereAndNotSpent) {
    PreLevel f;
    // Raises booster "1" from 0 to 1, so that tapping it toggles it and does not open the
    // purchase.
    f.booster("1").increase(EventKeys::modelKey(), 1);
    f.played(6);
    // Booster "2" has special type 4, so leaving out that cell locks it although its reward level
    // "005" is done and 2 are held.
    f.open("007", false, true, 2, false, 4); // no cell for booster 2's special type
    EXPECT_TRUE(f.booster("1").isUnlocked());
    EXPECT_FALSE(f.booster("2").isUnlocked()) << "earned, but this level has no cell for it";
    // The two locks have different causes and so different hints: "2" is earned but has no cell
    // here, while "3" has its cell but its level "009" has not been played.
    EXPECT_EQ(f.viewer()->tileOf("2")->hintTextField()->text(), "Not used on this level");
    EXPECT_EQ(f.viewer()->tileOf("3")->hintTextField()->text(), "Opens after level 9");

    // Holding 2 must not help: a locked tile answers with its hint whatever the count is.
    f.tapTile("2");
    EXPECT_FALSE(f.booster("2").isActivated());
    EXPECT_TRUE(f.viewer()->tileOf("2")->hintContainer()->visible());
    f.tapTile("1");
    EXPECT_TRUE(f.booster("1").isActivated());
    // The configuration lists the special type and value of what is switched on: booster "1" gives
    // 6 and 1, and the locked "2" must not appear.
    EXPECT_EQ(f.logic->getConfig(), (IGameScene::StartBoostersConfig{{6u, 1}}));
    f.logic->reduceSelectedBoostersAndSave();
    EXPECT_EQ(f.booster("2").getValue(), 2) << "not charged";
    f.tap(f.viewer()->closeButton());

    // Where it can be placed, the same booster is offered again.
    f.open("003");
    EXPECT_TRUE(f.booster("2").isUnlocked());
}

TEST(StartBoostersWindow, CloseInRestartModeClosesTheLevelsScreenAndPlayHidesTheCharacter) {
    for (const bool play : {false, true}) {
        SCOPED_TRACE(play ? "play" : "close");
        PreLevel f;
        // The level's screen must already be open, since closing in restart mode has to find it
        // and call its closeGame().
        f.s.manager.show("component_game");
        f.s.manager.show(StartBoostersComponentController::CHARACTER_ABOVE_WINDOW);
        f.open("002", true);
        f.tap(play ? f.viewer()->playBtn() : f.viewer()->closeButton());
        EXPECT_FALSE(f.isOpen());
        // Close gives up the replay and so closes the level behind the window; play goes on with
        // it and must leave the screen alone.
        EXPECT_EQ(f.closes, play ? 0 : 1);
        EXPECT_EQ(f.journal.size(), play ? 1u : 0u);
        // Checked on both ways out: the character goes whether the player closes or plays.
        EXPECT_FALSE(f.s.manager.isOpened(StartBoostersComponentController::CHARACTER_ABOVE_WINDOW));
    }
}

// Without its level file the window would stay transparent over the dimmed map with dead buttons:
// it closes as its close button does instead, and the map takes input again.
TEST(StartBoostersWindow, ALevelFileThatCannotBeHadClosesTheWindow) {
    struct Case {
        const char* name;
        const char* level;
        bool restart;
        bool params = true;
        bool emptyCompletion = false;
    };
    // All cases must end the same way, with the window closed and play not called. The replay
    // alone also closes the level's screen, as its close button would.
    for (const Case& c : {Case{"a missing file", "003", false}, Case{"a missing file on a replay", "003", true},
                          Case{"a completion without the file", "003", false, true, true},
                          Case{"no prototype", "042", false}, Case{"an unsafe ident", "a/b", false},
                          Case{"a parameter that is no object", "003", false, false}}) {
        SCOPED_TRACE(c.name);
        PreLevel f;
        // The screen is open in each case, so a count of 0 means it was left alone and not that
        // there was nothing to close.
        f.s.manager.show("component_game");
        if (!c.params) {
            // Shown without the open() helper, which always builds an object; here the bare ident
            // is the whole parameter.
            f.s.manager.show(WINDOW, Value("003"));
            f.s.tick(10);
        } else if (c.emptyCompletion) {
            f.open(c.level, c.restart, false);
            // Reports a finished load although the file was not added, so the event alone must not
            // be taken as proof that the file is there.
            f.s.loader.dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
            f.s.tick(5);
        } else if (std::string(c.level) == "003") {
            // The loader's own failure at the file no pack holds ends the wait.
            f.open(c.level, c.restart, false);
            f.s.tick(5);
        } else {
            // These idents need no further ticks after open(): "042" has no prototype to load for,
            // and "a/b" is refused although it has one.
            f.open(c.level, c.restart, false);
        }
        EXPECT_FALSE(f.isOpen());
        EXPECT_EQ(f.closes, c.restart ? 1 : 0);
        EXPECT_TRUE(f.journal.empty());
    }
}

TEST(StartBoostersWindow, AWindowHiddenBeforeItsFileArrivedStaysEmpty) {
    PreLevel f;
    // The file is withheld, so the window opens with nothing to fill itself from.
    f.open("003", false, false);
    f.s.manager.hide(WINDOW);
    f.s.tick(5);
    // The file now arrives and its load is reported after the hide. A window still listening would
    // fill itself here, building tiles for a level the player has already left.
    f.s.loader.core().addObject("003", levelFile(2, false));
    f.s.loader.dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
    f.s.tick(5);
    // Both sides are checked: the controller must not count itself as filled, and the viewer must
    // have no tiles.
    EXPECT_FALSE(f.controller()->filled());
    EXPECT_TRUE(f.viewer()->tiles().empty());
}

} // namespace
} // namespace wsp::test

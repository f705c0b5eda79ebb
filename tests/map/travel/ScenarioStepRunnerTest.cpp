/*
 * Plays scenarios through the step runner and checks the order and the frame of its calls to the
 * map screen. The screen is replaced by a host that writes a text line for most calls and answers
 * waits through the same scheduler the runner uses. A test loads scenarios from JSON, starts one
 * with play(), moves time with tick() and compares the journal. The fixture keeps a second list
 * that pairs lines with frames, filled after the start and after each tick; code that triggers a
 * callback by hand has to call stampNew() before asking that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "core/support/LogCapture.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"
#include "map/MapModuleUserData.h"
#include "map/ScenarioPrototype.h"
#include "map/ScenarioStepPrototype.h"
#include "map/ScenariosProtoCollection.h"
#include "map/UserTempMapData.h"
#include "map/events/EventData.h"
#include "map/travel/DecorChangeHelperData.h"
#include "map/travel/IScenarioStepHost.h"
#include "map/travel/ScenarioStepRunner.h"
#include "platform/anim/Scheduler.h"

namespace wsp {
namespace {

using test::LogCapture;
using Lines = std::vector<std::string>;

struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// "%g" drops trailing zeros, so journal lines read "0.5" or "30" and can be compared as plain
// text.
std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The map screen around the runner as a journal. Waits answer by themselves after a fixed number
// of frames unless a test holds them: dialogs and movies close after 10, a repair completes after
// 20 (a confirmed choice at once), a label plays 12, a map loads in 5, atlases never need loading.
class JournalHost : public IScenarioStepHost {
public:
    // An item's state and the prototype lookup share one prototype object. Idents outside these
    // three count as missing, which the test of bad step data relies on.
    explicit JournalHost(Scheduler& scheduler) : _scheduler(scheduler) {
        for (const char* ident : {"item1", "item2", "event_item"}) {
            auto proto = std::make_shared<MapItemPrototype>();
            protos[ident] = proto;
            state->items.push_back(std::make_shared<MapItemUserData>(ident, proto));
        }
    }

    Lines journal;
    int frame = 0;
    double scale = 1;
    std::string shownMap = "map_intro";
    std::shared_ptr<UserTempMapData> state = std::make_shared<UserTempMapData>("map_intro");
    std::map<std::string, std::shared_ptr<MapItemPrototype>> protos;
    MapModuleUserData profile;
    std::shared_ptr<EventData> event;
    // Left empty unless a test fills it, and empty means that the stage has no rewards.
    Value stageRewards;
    bool autoClose = true;
    // Returned by reloadAtlases(). True makes the runner wait until a test calls atlasesLoaded;
    // false lets it go on at once, and the callback is then not needed.
    bool atlasesQueued = false;
    // Stands for the quest rules after a scenario. The default goes straight on; a test can
    // replace it to start another scenario before continuing.
    std::function<void(Callback)> onCompleted = [](Callback c) { c(); };
    std::vector<Callback> heldCloses;
    Callback atlasesLoaded;
    std::shared_ptr<DecorChangeHelperData> choice;
    Value lastParams;
    // When set, its text is added to the "startScenario" and "atlases" lines. It captures the item
    // states at that very moment, which a check after the run could no longer see.
    std::function<std::string()> onJournal;

    void note(const std::string& line) { journal.push_back(line); }

    std::string getCurrentDisplayingMapIdent() const override { return shownMap; }
    bool checkMapItemExist(const std::string& ident) const override { return protos.count(ident) != 0; }
    UserTempMapData* mapData() override { return state.get(); }
    std::shared_ptr<MapItemPrototype> mapItemPrototype(const std::string& ident) const override {
        const auto found = protos.find(ident);
        return found == protos.end() ? nullptr : found->second;
    }
    MapModuleUserData* user() override { return &profile; }
    EventData* enteredMapEvent() override { return event.get(); }
    Value getEventStageRewards(const EventData&, int stage) override {
        note("rewards of " + std::to_string(stage));
        return stageRewards;
    }
    void loadMapByIdent(const std::string& ident, Callback loaded) override {
        note("load " + ident);
        // The shown map changes before the callback runs, because the runner's next step may
        // already ask which map is on show. The callback captures the host, so the host must still
        // exist when the scheduler reaches it.
        _scheduler.delayCallByFrames(5, [this, ident, loaded] {
            shownMap = ident;
            note("loaded " + ident);
            loaded();
        });
    }
    double mapScale() const override { return scale; }
    void tweenZoom(double s, double d, const std::vector<double>* curve) override {
        note("zoom " + num(s) + " " + num(d) + (curve ? " curve" : ""));
    }
    void scrollMapToMapItem(const std::string& ident, double d, const std::vector<double>* curve) override {
        note("scroll to " + ident + " " + num(d) + (curve ? " curve" : ""));
    }
    void scrollMapToPoint(Point p, double d, bool ignoreBounds, const std::vector<double>* curve) override {
        note("scroll to " + num(p.x) + "," + num(p.y) + " " + num(d) + (ignoreBounds ? " free" : "") + (curve ? " curve" : ""));
    }
    double changeCharacter(const ScenarioStepPrototype& step) override {
        note("character " + step.m_character()->m_name().value_or(""));
        // The runner takes this as the length of the step in frames: in the test of all step types
        // the next step follows 30 frames later.
        return 30;
    }
    void playAnimation(const std::string& item, const std::string& label, bool loop, Callback played) override {
        note("play " + item + " " + label + (loop ? " loop" : " once"));
        if (played) _scheduler.delayCallByFrames(12, played);
    }
    void showRepairAnimation(const std::shared_ptr<MapItemPrototype>& item, const std::string& cast,
                             const std::string& animation, bool moveCamera) override {
        note("repair " + cast + " " + animation + (moveCamera ? " camera" : "") + (item ? "" : " noproto"));
        _scheduler.delayCallByFrames(20, [this] { repairComplete(); });
    }
    void showDecorChoseAnimation(const std::shared_ptr<MapItemPrototype>&, const std::string& animation, int variant,
                                 bool confirmed) override {
        note("decor " + animation + " " + std::to_string(variant) + (confirmed ? " confirmed" : " preview"));
        // A confirmed choice completes within this call, so the runner must have registered its
        // listener beforehand. A preview completes nothing.
        if (confirmed) repairComplete();
    }
    void listenOnceToRepairComplete(Callback complete) override { _repairListeners.push_back(std::move(complete)); }
    void repairComplete() {
        note("repaircomplete");
        // The list is emptied before the listeners run, since one of them may take the next step
        // and register a new listener. That one has to wait for the next completion, and adding to
        // a vector while looping over it would break the loop. The clear() is there because a
        // moved-from vector has no guaranteed content.
        auto listeners = std::move(_repairListeners);
        _repairListeners.clear();
        for (auto& l : listeners) l();
    }
    // A string parameter is written out, and an array is read as a name followed by the skippable
    // flag. Other parameters, such as the rewards object, leave just the key in the journal and
    // are checked through lastParams.
    void showComponent(const std::string& key, Value params) override {
        lastParams = params;
        std::string line = "show " + key;
        if (params.isString()) line += " " + params.asString();
        if (params.isArray()) line += " " + params[0].asString() + (params[1].asBool() ? " skippable" : "");
        note(line);
    }
    void listenOnceToComponent(const std::string& key, const std::string& event, Callback heard) override {
        note("wait " + event);
        auto close = [this, key, event, heard] {
            note("closed " + key);
            heard();
        };
        // When closes are held, a test plays the person closing the window by calling the stored
        // function. The "closed" line is then written at that moment and not earlier.
        if (autoClose) {
            _scheduler.delayCallByFrames(10, close);
        } else {
            heldCloses.push_back(close);
        }
    }
    void showDecorChoice(const std::shared_ptr<DecorChangeHelperData>& record) override {
        note("show choice " + record->variantsImageIdent);
        choice = record;
    }
    void showChapterText(const std::string& key, double s) override { note("chapter text " + key + " " + num(s)); }
    void showTextOnBlack(const std::string& key, double s) override { note("text on black " + key + " " + num(s)); }
    void raiseCashCounter() override { note("cash to front"); }
    void lowerCashCounter() override { note("cash back"); }
    void sendLoadingEvent(const std::string& name) override { note("record " + name); }
    void fadeHud(double alpha, double s) override { note("hud " + num(alpha) + " " + num(s)); }
    void hideVideoAdButtonForScenario() override { note("video ad hidden"); }
    void scenarioStarted() override { note("startScenario" + (onJournal ? " " + onJournal() : std::string())); }
    void keepTemporaryMap() override { note("keep map"); }
    void handleScenarioCompleted(Callback continuation) override {
        note("quests");
        onCompleted(std::move(continuation));
    }
    bool reloadAtlases(Callback loaded) override {
        note("atlases" + (onJournal ? " " + onJournal() : std::string()));
        atlasesLoaded = std::move(loaded);
        return atlasesQueued;
    }
    void atlasesReloaded() override { note("atlases reloaded"); }
    void eventScenarioShown() override { note("event shown"); }
    void scenarioTerminated() override { note("terminateScenario"); }

private:
    Scheduler& _scheduler;
    std::vector<Callback> _repairListeners;
};

// Scenarios from JSON on a scheduler stepped by display frames, with a journal of every call to
// the screen stamped with its frame.
class ScenarioStepRunnerTest : public ::testing::Test {
protected:
    // The order of these three matters: the host keeps a reference to the scheduler, and the
    // runner gets both. They are destroyed in reverse, so the runner goes first. The fixed draw of
    // 0.7 makes the random dialog predictable.
    Scheduler scheduler;
    JournalHost host{scheduler};
    ScenarioStepRunner runner{host, scheduler, [] { return 0.7; }};
    ScenariosProtoCollection scenarios;
    std::vector<std::pair<int, std::string>> stamped;

    void load(const std::string& json) { scenarios.readExternal(Value::parseJson(R"({"mapScenarios":)" + json + "}")); }
    std::shared_ptr<const ScenarioPrototype> scenario(const std::string& ident) { return scenarios.getScenarioById(ident); }
    // Frames are advanced one by one, so a line gets the number of the frame that produced it:
    // what happens during the fifth advance is stamped 5. One large step of time would give all
    // lines the same number.
    void tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            scheduler.advanceTime(1.0 / 60);
            ++host.frame;
            stampNew();
        }
    }
    // Continues where the last call stopped, using the size of the stamped list as the position. A
    // test that clears the journal and still wants stamps has to clear both lists, or new lines
    // would be taken for old ones.
    void stampNew() {
        for (std::size_t i = stamped.size(); i < host.journal.size(); ++i) stamped.emplace_back(host.frame, host.journal[i]);
    }
    void play(const std::string& ident) {
        runner.addScenarioProcess(scenario(ident));
        stampNew();
    }
    // Gives the first frame a line was seen in, so repeated lines have to be counted in the
    // journal itself. -1 means not stamped, which makes it a safe "no": frame numbers start at 0.
    int frameOf(const std::string& line) const {
        for (const auto& [f, l] : stamped) {
            if (l == line) return f;
        }
        return -1;
    }
    bool has(const std::string& line) const { return frameOf(line) >= 0; }
};

// One scenario of every step type, each with its wait, under the ident that sends a record per step.
TEST_F(ScenarioStepRunnerTest, EveryStepTypePlaysWithItsWaitAndTheRecordsOfItsSteps) {
    load(R"([{"ident":"tree_1_start","steps":[
        {"type":"unlock_map","data":"map_forest"},
        {"type":"zoom","data":"80","duration":0.5},
        {"type":"show_dialog","data":"dialog_a"},
        {"type":"show_random_dialog","data":"dialog_b,dialog_c"},
        {"type":"movie","data":"movie_intro","skippable":true},
        {"type":"repair_map_item","data":"item1","animCast":"Cast_item","animAfterCast":"Idle_1"},
        {"type":"character_action","character":{"name":"fairy","clip":"fairy","routePoints":[{"x":1,"y":2}]}},
        {"type":"move_camera_on_item","data":"item1","duration":1,"durationGraphic":""},
        {"type":"move_camera_on_point","data":"100|200","duration":0.5},
        {"type":"move_camera_no_borders","data":"-5|7","duration":0.5},
        {"type":"play_animation","data":"item2","animAfterCast":"Idle_1"},
        {"type":"change_map","data":"map_forest"},
        {"type":"show_text","data":"chapter_1","duration":2},
        {"type":"sometimes_later","data":"later_1","duration":1,"delay":0.5},
        {"type":"copy_choice","data":"a|b|c"},
        {"type":"update_event_object"}]}])");
    play("tree_1_start");
    tick(60 * 20);

    // The frames are the sum of the waits. The zoom's 0.5 s end at 30, two dialogs and the movie
    // take 10 each up to 60, the repair 20, the character 30, and the camera moves 60, 30 and 30,
    // which makes 230. The label adds 12, the map 5, the text 120, the delay 30 and the last text
    // 60: 457. Unlocking, copying and the event update add nothing.
    const std::vector<std::pair<std::string, int>> expected = {
        {"hud 0 0.2", 0}, {"show component_cinema", 0}, {"video ad hidden", 0}, {"startScenario", 0},
        {"record start_scenario_0", 0},
        {"record start_scenario_1", 0}, {"zoom 0.8 0.5 curve", 0},
        {"record start_scenario_2", 30}, {"show component_dialog dialog_a", 30}, {"wait dialogCloseEvent", 30},
        {"closed component_dialog", 40},
        // The random pick of 0.7 from two dialogs is the second.
        {"record start_scenario_3", 40}, {"show component_dialog dialog_c", 40}, {"wait dialogCloseEvent", 40},
        {"closed component_dialog", 50},
        {"record start_scenario_4", 50}, {"show component_animation_movie movie_intro skippable", 50},
        {"wait componentMovieCloseEvent", 50}, {"closed component_animation_movie", 60},
        {"record start_scenario_5", 60}, {"repair Cast_item Idle_1 camera", 60}, {"repaircomplete", 80},
        {"record start_scenario_6", 80}, {"character fairy", 80},
        // An empty curve text gives no curve.
        {"record start_scenario_7", 110}, {"scroll to item1 1", 110},
        {"record start_scenario_8", 170}, {"scroll to 100,200 0.5 curve", 170},
        {"record start_scenario_9", 200}, {"scroll to -5,7 0.5 free curve", 200},
        {"record start_scenario_10", 230}, {"play item2 Idle_1 loop", 230},
        {"record start_scenario_11", 242}, {"load map_forest", 242}, {"loaded map_forest", 247},
        {"record start_scenario_12", 247}, {"chapter text chapter_1 2", 247},
        // Its own delay of 0.5 s comes before the step and its record.
        {"record start_scenario_13", 397}, {"text on black later_1 1", 397},
        {"record start_scenario_14", 457},
        // Not on an event map: goes on at once.
        {"record start_scenario_15", 457},
        {"keep map", 457}, {"quests", 457}, {"atlases", 457}, {"hud 1 0.2", 457}, {"terminateScenario", 457}};
    // Stops the test on a difference in length, since the loop below indexes the stamped list by
    // the expected one.
    ASSERT_EQ(stamped.size(), expected.size()) << ::testing::PrintToString(host.journal);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(stamped[i].second, expected[i].first) << i;
        EXPECT_NEAR(stamped[i].first, expected[i].second, 1) << expected[i].first;
    }
    ASSERT_EQ(host.state->unlockedMaps().size(), 1u);
    EXPECT_EQ(host.state->unlockedMaps()[0], "map_forest");
    // The chain's changes reached the item states at its end; the chain is over.
    EXPECT_EQ(host.state->getItemDataByIdent("item1")->m_animation(), "Idle_1");
    EXPECT_EQ(host.state->getItemDataByIdent("item2")->m_animation(), "Idle_1");
    EXPECT_TRUE(runner.changeDecorDatas().empty());
    EXPECT_FALSE(runner.scenarioIsRunning());
    EXPECT_EQ(runner.currentScenario(), nullptr);
    EXPECT_TRUE(runner.passedStepsDuringCurrentScenario().empty());
}

// A scale left off 1 is brought back before the first step unless a zoom step follows before
// anything waits. Text that does not wait and a change to the map already shown do not count as
// waits, but a text of 1 s does. 1.005 is near enough to 1 to be left alone.
TEST_F(ScenarioStepRunnerTest, TheZoomIsResetBeforeTheFirstStepOnlyWhenOffOneAndNoZoomStepComesFirst) {
    load(R"([
        {"ident":"plain","steps":[{"type":"show_text","data":"t","duration":1}]},
        {"ident":"zoom_first","steps":[{"type":"zoom","data":"90","duration":1}]},
        {"ident":"zoom_after_free","steps":[{"type":"show_text","data":"t","waitForEnd":false},{"type":"zoom","data":"90"}]},
        {"ident":"zoom_after_map","steps":[{"type":"change_map","data":"map_intro"},{"type":"zoom","data":"90"}]},
        {"ident":"zoom_after_wait","steps":[{"type":"show_text","data":"t","duration":1},{"type":"zoom","data":"90"}]}])");
    struct Case {
        const char* scenario;
        double scale;
        bool reset;
    };
    for (const Case& c : {Case{"plain", 0.8, true}, Case{"plain", 1.2, true}, Case{"plain", 1.005, false},
                          Case{"plain", 1, false}, Case{"zoom_first", 0.8, false}, Case{"zoom_after_free", 0.8, false},
                          Case{"zoom_after_map", 0.8, false}, Case{"zoom_after_wait", 1.2, true}}) {
        JournalHost h(scheduler);
        h.scale = c.scale;
        ScenarioStepRunner r(h, scheduler);
        r.addScenarioProcess(scenario(c.scenario));
        // The first four lines are the fixed opening: hud, cinema, video ad and startScenario. The
        // reset, if there is one, is therefore the fifth.
        const bool reset = h.journal.size() > 4 && h.journal[4] == "zoom 1 0.3";
        EXPECT_EQ(reset, c.reset) << c.scenario << " at " << c.scale;
        const std::size_t before = h.journal.size();
        // The first step waits for the reset's 0.3 s.
        for (int i = 0; i < 17; ++i) scheduler.advanceTime(1.0 / 60);
        if (c.reset) {
            EXPECT_EQ(h.journal.size(), before) << c.scenario;
        }
        for (int i = 0; i < 3; ++i) scheduler.advanceTime(1.0 / 60);
        EXPECT_GT(h.journal.size(), c.reset ? before : 4u) << c.scenario;
        // The next case advances the same scheduler after this host and runner are gone, so their
        // waiting steps have to be dropped first.
        r.cancelScheduledSteps();
    }
}

// No frame is ticked: with no steps the whole chain, from hiding the hud to the end, runs inside
// addScenarioProcess(). A null scenario takes the same path, so it still ends properly instead of
// leaving the cinema open.
TEST_F(ScenarioStepRunnerTest, EmptyAndMissingScenariosShowTheCinemaAndEndAtOnce) {
    load(R"([{"ident":"empty","steps":[]}])");
    const Lines chain = {"hud 0 0.2", "show component_cinema", "video ad hidden", "startScenario", "keep map", "quests",
                         "atlases", "hud 1 0.2", "terminateScenario"};
    play("empty");
    EXPECT_EQ(host.journal, chain);
    host.journal.clear();
    runner.addScenarioProcess(nullptr);
    EXPECT_EQ(host.journal, chain);
    EXPECT_FALSE(runner.scenarioIsRunning());
}

// The first step asks not to wait, yet the text must not appear over the old map, so the load
// holds the scenario for its 5 frames. Four ticks are too few and the fifth brings the text.
TEST_F(ScenarioStepRunnerTest, AMapChangeHoldsUntilTheNewMapHasLoadedEvenWithoutWaitingAndIsPassedOnce) {
    load(R"([{"ident":"s","steps":[
        {"type":"change_map","data":"map_forest","waitForEnd":false},
        {"type":"change_map","data":"map_forest"},
        {"type":"show_text","data":"t","duration":1}]}])");
    play("s");
    EXPECT_EQ(host.journal.back(), "load map_forest");
    tick(4);
    EXPECT_FALSE(has("chapter text t 1"));
    tick(1);
    // The second one names the map now shown and goes on at once.
    EXPECT_EQ(frameOf("chapter text t 1"), 5);
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "load map_forest"), 1);
    // The change is in the passed steps (for a replay in mid-scenario), the step itself once more
    // when the next is taken, as the replay reads it.
    ASSERT_GE(runner.passedStepsDuringCurrentScenario().size(), 2u);
    EXPECT_EQ(runner.passedStepsDuringCurrentScenario()[0]->m_data(), "map_forest");
}

TEST_F(ScenarioStepRunnerTest, StepsThatDoNotWaitGoOnInTheSameFrameAndFastScenariosOpenNothing) {
    load(R"([{"ident":"s","steps":[
        {"type":"show_dialog","data":"d","waitForEnd":false},
        {"type":"unlock_map","data":"m2"},
        {"type":"movie","data":"mv"},
        {"type":"repair_map_item","data":"item1","animAfterCast":"Idle_1","waitForEnd":false},
        {"type":"play_animation","data":"item2","map":"another_map","animAfterCast":"X"},
        {"type":"show_text","data":"t","duration":1}]}])");
    host.autoClose = false;
    play("s");
    // The dialog stays open (nobody waits for it); the movie holds the scenario.
    EXPECT_TRUE(has("show component_dialog d"));
    EXPECT_FALSE(has("wait dialogCloseEvent"));
    EXPECT_EQ(host.journal.back(), "wait componentMovieCloseEvent");
    // Element 0 is the movie's close, because the dialog registered none. Calling it runs the
    // repair, the skipped animation and the text in one go. No tick is involved, so the lines have
    // to be stamped by hand.
    host.heldCloses.at(0)();
    stampNew();
    // The double space is an empty cast label, as the step gives no animCast.
    EXPECT_TRUE(has("repair  Idle_1 camera"));
    EXPECT_FALSE(has("play item2 X loop"));
    EXPECT_EQ(host.journal.back(), "chapter text t 1");
    // The repair recorded its change; the animation for another map part none.
    EXPECT_EQ(runner.changeDecorDatas().size(), 1u);
    runner.cancelScheduledSteps();

    JournalHost fastHost(scheduler);
    ScenarioStepRunner fast(fastHost, scheduler);
    // With this switch on, the same six steps reach the end without a single tick. Neither window
    // is opened, so nothing is left waiting for someone to close it.
    fast.debug_FastScenariosSkip = true;
    fast.addScenarioProcess(scenario("s"));
    for (const std::string& line : fastHost.journal) {
        EXPECT_EQ(line.find("show component_dialog"), std::string::npos);
        EXPECT_EQ(line.find("show component_animation_movie"), std::string::npos);
    }
    EXPECT_EQ(fastHost.journal.back(), "terminateScenario");
}

// Plays the choice window by hand. Picking a variant sets nextAnimationVariant and asks for a
// preview, which can be repeated; the record's callback confirms and saves. The number is stored
// in the profile under map and item, the full label in the item's m_choice.
TEST_F(ScenarioStepRunnerTest, AChoiceIsPreviewedAndTheConfirmedVariantSavedUnderTheShownMap) {
    load(R"([{"ident":"s","steps":[
        {"type":"repair_map_item","data":"item1","animCast":"well_","animAfterCast":"Idle_1","choseVariants":true},
        {"type":"repair_map_item","data":"item2","animCast":"bench_","animAfterCast":"Idle_2","choseVariants":true,"waitForEnd":false},
        {"type":"show_text","data":"t","duration":1}]}])");
    play("s");
    ASSERT_NE(host.choice, nullptr);
    EXPECT_EQ(host.journal.back(), "show choice well_");
    // A second pointer to the first record. Confirming it shows the next choice within the same
    // call and replaces host.choice, so the record in use must be kept alive from here.
    auto record = host.choice;
    EXPECT_TRUE(record->castAnimation.empty());
    for (int variant : {2, 3}) {
        record->nextAnimationVariant = "Idle_1_v" + std::to_string(variant);
        runner.handleDecorVariantSelect(*record, variant);
    }
    EXPECT_EQ(host.journal.back(), "decor Idle_1 3 preview");
    record->nextAnimationVariant = "Idle_1_v2";
    record->callback(*record, 2);
    EXPECT_EQ(host.profile.getDecorVariant("map_intro", "item1"), 2);
    EXPECT_EQ(host.state->getItemDataByIdent("item1")->m_choice(), "Idle_1_v2");
    // The waiting step went on at the confirmation's "repaircomplete" to the second choice; that
    // one does not wait and still goes on once confirmed.
    EXPECT_EQ(host.journal.back(), "show choice bench_");
    host.choice->nextAnimationVariant = "Idle_2_v1";
    host.choice->callback(*host.choice, 1);
    EXPECT_EQ(host.profile.getDecorVariant("map_intro", "item2"), 1);
    EXPECT_EQ(host.journal.back(), "chapter text t 1");
    tick(61);
    // At the chain's end the item gets the step's plain label, and the chosen variant stays beside
    // it in m_choice. One does not overwrite the other.
    EXPECT_EQ(host.state->getItemDataByIdent("item1")->m_animation(), "Idle_1");
    EXPECT_EQ(host.state->getItemDataByIdent("item1")->m_choice(), "Idle_1_v2");
    EXPECT_EQ(host.journal.back(), "terminateScenario");
}

// The stage numbers select the animation. A current stage above the highest one shown, with
// rewards, plays the reward version and opens the reward window. In the second case stage 1 was
// shown before, so the rewards are passed over. A current stage below the displayed one, 0 after
// 2, plays "rewind_2" and settles on "stage_0".
TEST_F(ScenarioStepRunnerTest, TheEventObjectPlaysItsStageWithTheRewardsInBetween) {
    load(R"([{"ident":"s","steps":[{"type":"update_event_object"},{"type":"show_text","data":"t"}]}])");
    struct Case {
        int current, displaying, maxShown;
        bool rewards;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, true,
         {"play event_item idle_1_reward once", "cash to front", "show component_take_reward", "cash back",
          "play event_item idle_1_reward_disappear once", "play event_item stage_1 loop", "chapter text t 0"}},
        {1, 0, 1, true, {"play event_item idle_1 once", "play event_item stage_1 loop", "chapter text t 0"}},
        {2, 1, 1, false, {"play event_item idle_2 once", "play event_item stage_2 loop", "chapter text t 0"}},
        {0, 2, 2, false, {"play event_item rewind_2 once", "play event_item stage_0 loop", "chapter text t 0"}}};
    for (const Case& c : cases) {
        JournalHost h(scheduler);
        h.event = std::make_shared<EventData>();
        h.event->m_currentStage(Access::key(), c.current);
        h.event->m_displayingStage(Access::key(), c.displaying);
        h.event->m_maxShowedStage(Access::key(), c.maxShown);
        if (c.rewards) h.stageRewards = Value::parseJson(R"([{"type":"cash","count":50}])");
        ScenarioStepRunner r(h, scheduler);
        r.addScenarioProcess(scenario("s"));
        // The host ends a label after 12 frames, so 20 are enough for one label but not for two.
        // The reward case needs a second run for its disappearing label.
        for (int i = 0; i < 20; ++i) scheduler.advanceTime(1.0 / 60);
        if (c.rewards && c.maxShown < c.current) {
            EXPECT_EQ(h.lastParams["saveProcessType"].asString(), "take_save_and_show_after_fly");
            EXPECT_EQ(h.lastParams["rewards"].size(), 1u);
            // Nothing goes on before the rewards are taken.
            EXPECT_EQ(h.journal.back(), "show component_take_reward");
            // Takes the rewards in the player's place. The runner waits for this callback, not for
            // a time.
            h.lastParams["callback"].call();
            for (int i = 0; i < 20; ++i) scheduler.advanceTime(1.0 / 60);
        }
        Lines played;
        for (const std::string& line : h.journal) {
            if (line.starts_with("play") || line.starts_with("cash") || line.starts_with("show component_take") ||
                line.starts_with("chapter")) {
                played.push_back(line);
            }
        }
        EXPECT_EQ(played, c.lines) << c.current << "/" << c.displaying;
        EXPECT_EQ(r.eventDecorTempData(), nullptr);
    }
}

// A faulty step is dropped together with its duration: with several steps of 5 s in the list, 20
// ticks still reach the end. A bad curve text costs just the curve, so both item moves play, and
// their two waits of 0.1 s take 12 ticks.
TEST_F(ScenarioStepRunnerTest, BadStepDataIsLoggedAndSkippedAndASecondEventUpdateEndsTheFirst) {
    load(R"([{"ident":"s","steps":[
        {"type":"zoom","data":"big","duration":5},
        {"type":"move_camera_on_point","data":"12|x","duration":5},
        {"type":"move_camera_on_point","data":"12","duration":5},
        {"type":"move_camera_on_item","data":"item1","duration":0.1,"durationGraphic":"1|2|3"},
        {"type":"move_camera_on_item","data":"item1","duration":0.1,"durationGraphic":"1|2|3|4.5"},
        {"type":"dance","data":"x","duration":5},
        {"type":"repair_map_item","data":"no_such_item"},
        {"type":"show_text","data":"t","duration":0}]}])");
    LogCapture log;
    play("s");
    tick(20);
    EXPECT_EQ(host.journal.back(), "terminateScenario");
    EXPECT_EQ(std::count_if(host.journal.begin(), host.journal.end(), [](const std::string& l) { return l.starts_with("zoom"); }), 0);
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "scroll to item1 0.1"), 2);
    int skipped = 0, curves = 0;
    for (const std::string& line : log.lines()) {
        skipped += line.find("skipped") != std::string::npos;
        curves += line.find("durationGraphic") != std::string::npos;
    }
    EXPECT_EQ(skipped, 4) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(curves, 2);

    // The first update does not wait, so the second begins while "idle_1" is still playing. The
    // first is then finished early: its "stage_1" comes before the second "idle_1", and the pairs
    // do not mix.
    load(R"([{"ident":"two","steps":[{"type":"update_event_object","waitForEnd":false},{"type":"update_event_object"}]}])");
    host.event = std::make_shared<EventData>();
    host.event->m_currentStage(Access::key(), 1);
    host.event->m_displayingStage(Access::key(), 0);
    // Journal, stamps and log are emptied together, so the checks below see the second scenario
    // alone.
    host.journal.clear();
    stamped.clear();
    log.clear();
    play("two");
    tick(30);
    const Lines played = {"play event_item idle_1 once", "play event_item stage_1 loop", "play event_item idle_1 once",
                          "play event_item stage_1 loop"};
    Lines plays;
    for (const auto& line : host.journal) {
        if (line.starts_with("play")) plays.push_back(line);
    }
    EXPECT_EQ(plays, played);
    EXPECT_EQ(host.journal.back(), "terminateScenario");
    ASSERT_FALSE(log.lines().empty());
}

// The repair takes 20 frames and the label 12, so both scenarios are over within 40 ticks. The
// second start already sees item1 at "Idle_1", which shows that the changes are applied between
// the two and not just at the end. The hud is hidden at the first start and comes back after the
// last end.
TEST_F(ScenarioStepRunnerTest, TwoQuestsChainedApplyTheFirstChangesBeforeTheSecondAndFadeTheHudOnce) {
    load(R"([
        {"ident":"finish_a","steps":[{"type":"repair_map_item","data":"item1","animAfterCast":"Idle_1"}]},
        {"ident":"start_b","steps":[{"type":"play_animation","data":"item2","animAfterCast":"Idle_3"}]}])");
    bool handedOver = false;
    host.onCompleted = [&](IScenarioStepHost::Callback continuation) {
        // The quest rules hand the next start scenario over before calling back.
        if (!std::exchange(handedOver, true)) runner.addScenarioProcess(scenario("start_b"));
        continuation();
    };
    host.atlasesQueued = true;
    host.onJournal = [&] {
        return host.state->getItemDataByIdent("item1")->m_animation() + "/" +
               host.state->getItemDataByIdent("item2")->m_animation();
    };
    play("finish_a");
    tick(40);
    EXPECT_TRUE(has("startScenario Idle_0/Idle_0"));
    EXPECT_TRUE(has("startScenario Idle_1/Idle_0"));
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "hud 0 0.2"), 1);
    // The last chain end applies its changes before the atlases reload recreates the items, and
    // terminates only when they have loaded.
    EXPECT_TRUE(has("atlases Idle_1/Idle_3"));
    EXPECT_FALSE(has("terminateScenario"));
    EXPECT_TRUE(runner.scenarioIsRunning());
    host.atlasesLoaded();
    stampNew();
    const Lines tail(host.journal.end() - 4, host.journal.end());
    EXPECT_EQ(tail, (Lines{"atlases Idle_1/Idle_3", "atlases reloaded", "hud 1 0.2", "terminateScenario"}));
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "hud 1 0.2"), 1);
}

// Two kinds of waiting are told apart. The wait for text "a" is dropped by the cancel, so "b" does
// not come and the scenario stays marked as running. In "d" the step's own delay has begun before
// the cancel, and it is still served.
TEST_F(ScenarioStepRunnerTest, HidingDropsTheScheduledWaitsButNotAStepsOwnDelay) {
    load(R"([{"ident":"s","steps":[{"type":"show_text","data":"a","duration":1},{"type":"show_text","data":"b","delay":0.5}]},
             {"ident":"d","steps":[{"type":"show_text","data":"c","delay":0.5}]}])");
    play("s");
    runner.cancelScheduledSteps();
    tick(120);
    EXPECT_FALSE(has("chapter text b 0"));
    EXPECT_TRUE(runner.scenarioIsRunning());

    JournalHost h(scheduler);
    ScenarioStepRunner r(h, scheduler);
    r.addScenarioProcess(scenario("d"));
    r.cancelScheduledSteps();
    // The delay of 0.5 s is 30 frames. The text has no duration, so the scenario can end in the
    // same frame, and one more tick allows for rounding.
    for (int i = 0; i < 31; ++i) scheduler.advanceTime(1.0 / 60);
    EXPECT_EQ(h.journal.back(), "terminateScenario");
}

} // namespace
} // namespace wsp

// The developer panel over stand-ins of the play button, the organizer, the busy overlay and the
// level scene, with the generated pack's font for its shots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/components/ComponentFixture.h"
#include "core/registry/ModelRegistry.h"
#include "level/IGameScene.h"
#include "map/MapGameData.h"
#include "map/MapLevelPrototypeCollection.h"
#include "map/MapModuleUserData.h"
#include "map/QuestsData.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/windows/dev/CheatComponentController.h"
#include "map/windows/dev/CheatComponentViewer.h"
#include "map/windows/dev/ConfigChecker.h"
#include "data/UserLevelCollectionData.h"
#include "data/UserLevelData.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/render/StageShot.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextInput.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using test::ComponentFixture;

// Taken from the controller, so the tests register and look up the panel under the name the code
// itself uses.
constexpr const char* PANEL = CheatComponentController::COMPONENT_NAME;

// Deriving from the access level gives the tests its key. The profile's setters take that key as
// their first argument, while the same names called without it read the value.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The running level as the panel sees it: every end and change of moves is kept.
class Scene : public IGameScene {
public:
    ISystemController* systemController() override { return nullptr; }
    SystemData* systemData() override { return nullptr; }
    void construct() override {}
    void destruct() override {}
    bool start(const std::shared_ptr<DisplayObjectContainer>&, const Value&, IAssetLoader*, int32_t, const StartBoostersConfig&) override {
        return true;
    }
    // Calls are kept as short texts, such as "moves -3", so one comparison covers both their kind
    // and their order.
    void changeMoves(int32_t moves) override { calls.push_back("moves " + std::to_string(moves)); }
    void setViewerPoint(const std::string&, Point) override {}
    void setMagicTimePoint(Point) override {}
    void setCashPoint(Point) override {}
    void setProperty(const std::string&, const Value&) override {}
    double getProperty(const std::string&) const override { return 0; }
    void activateBooster(std::optional<std::string>) override {}
    Point getCellCoordinates(int32_t) const override { return {}; }
    void dispose() override {}
    void setAvailableSwapIndexes(int32_t, int32_t) override {}
    bool canActivateBooster() const override { return true; }
    void forceEndGame(bool won) override { calls.push_back(won ? "won" : "lost"); }
    void createRandomSpecChip(uint32_t, int32_t) override {}
    std::vector<std::string> calls;
};

// Opens a fresh panel for each test over a profile, a level list and a quest list held in memory.
// The panel reaches the game only through the callbacks of panelServices(), which answer from the
// fields below or record there what was asked, so a test acts on the panel and then reads those
// fields.
class CheatPanel : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The backend is needed even in tests that draw nothing, because the font is made with it.
        backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "cheat", &error);
        ASSERT_TRUE(backend) << error;
#ifdef WISPENDALE_ASSET_DIR
        // Without the pack there is no font and the viewer receives a null one.
        font = BitmapFont::fromFiles(*backend, (fs::path(WISPENDALE_ASSET_DIR) / "fonts").string(), "marvin_bitmap", &error);
#endif
        // Named after the running test, so that tests running side by side do not share a store;
        // leftovers of an earlier run are removed first.
        folder = fs::temp_directory_path() / ("cheat_panel_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        // The store lives one level below the test's folder, so a test can check that the panel
        // removed "storage" while the folder around it remains.
        fs::create_directories(folder / "storage");
        config = std::make_unique<KeyValueStore>(folder / "storage", "WPDConfig");

        // Levels "001" to "021"; chapters of two quests each, the last one closing the story.
        Value levelList = Value::array();
        for (int i = 1; i <= 21; ++i) {
            std::string ident = std::to_string(i);
            // Pads to three digits: "7" gets two zeros and becomes "007", "21" becomes "021".
            ident.insert(0, 3 - ident.size(), '0');
            levelList.push(Value::object({{"ident", ident}}));
        }
        levels.readExternal(Value::object({{"levelPrototypes", levelList}}));
        quests.readExternal(Value::parseJson(R"({"chapters": [
            {"ident": "chapter_1", "quests": ["q1", "q2"]},
            {"ident": "chapter_2", "quests": ["q3", "q4"]},
            {"ident": "chapter_3", "quests": ["q5", "finish_chapter_3"]},
            {"ident": "chapter_4", "quests": ["q7"], "isComingSoon": true}],
          "mapQuests": [{"ident": "q1", "stars": 1}, {"ident": "q2", "stars": 2}, {"ident": "q3", "stars": 3},
                        {"ident": "q4", "stars": 4}, {"ident": "q5", "stars": 5}, {"ident": "finish_chapter_3", "stars": 6},
                        {"ident": "q7", "stars": 7}]})"));
        user.getLives().m_value(Writer::key(), 5);

        auto& records = ui.registry.registeredComponents();
        records.insert_or_assign(
            PANEL, std::make_shared<ComponentRegistryInfo>(
                       PANEL,
                       [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                           // Services are put together whenever a controller is built, so a panel
                           // that is shown again after destruction gets a new set over the same
                           // fields.
                           return std::make_shared<CheatComponentController>(static_cast<CheatComponentViewer&>(v), p, panelServices());
                       },
                       [this](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                           return std::make_shared<CheatComponentViewer>(a, font);
                       },
                       2000000000, 0, false, false));
        for (const char* key : {CheatComponentController::PLAY_BUTTON, CheatComponentController::ORGANIZER,
                                CheatComponentController::BUSY, CheatComponentController::GAME_BOOSTERS}) {
            ui.add(key, 100);
        }
        ComponentManager::InitOptions options;
        options.layoutClasses = &ui.classes;
        options.services = &services;
        // The services point at members of the fixture and are filled in before init() receives
        // them.
        services.componentManager = &ui.manager;
        services.scheduler = &ui.scheduler;
        services.stage = ui.stage.get();
        ui.manager.init(ui.loader, nullptr, *ui.stage, &ui.system, options);
        // Every test starts with the panel open and two frames already run.
        ui.manager.show(PANEL);
        tick(2);
    }

    void TearDown() override {
        // Some tests end with the panel already hidden, hence the question first. Hiding it with
        // destruction lets go of its controller while the store it points to still exists.
        if (ui.manager.isOpened(PANEL)) ui.manager.hide(PANEL, true);
        tick(2);
        // The store is closed before its folder is deleted, so that it has nothing left to write
        // there.
        config.reset();
        fs::remove_all(folder);
    }

    CheatComponentController::Services panelServices() {
        CheatComponentController::Services s;
        // The live profile itself, not a copy: the tests read the panel's changes straight from
        // `user`.
        s.user = &user;
        // Only counts. Several tests tell an action that was refused from one that went through by
        // this number alone.
        s.saveUser = [this] { ++saves; };
        s.levels = [this] { return &levels; };
        s.quests = [this] { return &quests; };
        s.currentMapIdent = [] { return std::optional<std::string>("map_two"); };
        s.reloadMap = [this] { ++mapReloads; };
        s.scene = [this]() -> std::shared_ptr<IGameScene> { return scene; };
        s.config = config.get();
        s.storage = folder / "storage";
        s.setServerTimeOffset = [this](double ms) { offset = ms; };
        // Sets a flag for the test and seals the real store, so that later writes to it stay
        // without effect on disk.
        s.blockSaves = [this] {
            blocked = true;
            config->seal();
        };
        s.makeChecker = [this] {
            ConfigChecker::Services c;
            c.storage = folder / "storage";
            // The checker is made without a game to look at; its messages are collected in
            // `shown`.
            c.game = [] { return nullptr; };
            c.show = [this](const std::string& text) { shown.push_back(text); };
            return std::make_unique<ConfigChecker>(nullptr, std::move(c));
        };
        // An exception_ptr cannot be read directly, so the error is thrown again to get at its
        // message.
        s.reportError = [this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors.push_back(e.what());
            }
        };
        s.splitIdent = [] { return std::string("b"); };
        // The two times are in milliseconds and one hour apart, which keeps the clocks in the info
        // text distinguishable: 00:00:00 and 01:00:00.
        s.serverTime = [] { return 0.0; };
        s.realServerTime = [] { return 3600.0 * 1000; };
        // Read from the field at each call, so a test can change the segment while the panel is
        // open.
        s.bankSegment = [this] { return bankSegment; };
        s.eventSegment = [this] { return eventSegment; };
        s.sale = [this] { return sale; };
        return s;
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) ui.scheduler.advanceTime(1.0 / 60);
    }
    // Looked up anew at each call, because a panel that was destroyed and shown again has another
    // viewer. The cast to a reference throws if the type is not the expected one.
    CheatComponentViewer& viewer() { return dynamic_cast<CheatComponentViewer&>(*ui.manager.takeComponent(PANEL)); }
    CheatComponentController& controller() { return dynamic_cast<CheatComponentController&>(*ui.manager.takeController(PANEL)); }
    // Goes straight to the controller, past the list and the dialog, and runs one frame for
    // whatever the action leaves to the scheduler.
    void act(const std::string& action, const std::string& text = "") {
        controller().perform(action, text);
        tick();
    }
    // One "ident:attempts" text per level in the collection's order, such as "006:1" for a level
    // passed and "007:0" for the one to play next. A record without an ident shows as "?".
    std::vector<std::string> levelRecords() const {
        std::vector<std::string> out;
        for (const auto& r : user.getLevelsCollection().userLevels()) {
            out.push_back(r->m_ident().value_or("?") + ":" + std::to_string(r->getAttempts()));
        }
        return out;
    }
    // The same idea for quests, as "ident:state".
    std::vector<std::string> questRecords() const {
        std::vector<std::string> out;
        for (const auto& q : user.getQuestsCollection().m_userQuests()) out.push_back(q->m_ident().value_or("?") + ":" + q->m_state().value_or("?"));
        return out;
    }
    // Counts exact journal entries, which have the form of a component's name and a step, such as
    // ":pre" or ":destruct".
    int count(const std::string& entry) const { return static_cast<int>(std::count(ui.journal.begin(), ui.journal.end(), entry)); }

    // Declared ahead of the font and the stage fixture, so it is destroyed after them and outlives
    // the pictures made with it.
    std::unique_ptr<IRenderBackend> backend;
    BitmapFontPtr font;
    ApplicationServices services;
    ComponentFixture ui;
    fs::path folder;
    std::unique_ptr<KeyValueStore> config;
    MapLevelPrototypeCollection levels;
    QuestsData quests;
    MapModuleUserData user;
    std::shared_ptr<Scene> scene = std::make_shared<Scene>();
    std::vector<std::string> shown;
    std::vector<std::string> errors;
    int saves = 0;
    int mapReloads = 0;
    // A value the panel would not produce in these tests, so -1 means that no offset was set.
    double offset = -1;
    bool blocked = false;
    Value bankSegment;
    Value eventSegment;
    std::string sale = "not defined";
};

// The fraction is cut toward zero, so 7.9 gives 7 and -2.5 gives -2. The whole text must be a
// number: spaces around it are accepted, but "3x" gives 0 and not 3.
TEST_F(CheatPanel, NumbersReadWholeAndWhatIsNoNumberReadsZero) {
    struct Case {
        const char* text;
        std::int32_t whole;
    } cases[] = {{"7", 7}, {"7.9", 7}, {"-2.5", -2}, {" 12 ", 12}, {"", 0}, {"abc", 0}, {"3x", 0}, {"1e3", 1000}, {"nan", 0}};
    for (const Case& c : cases) EXPECT_EQ(CheatComponentController::readInt(c.text), c.whole) << "\"" << c.text << "\"";
    // Here an empty text and a wrong one differ: the first is zero, the second is no value at all,
    // which lets an action refuse it.
    EXPECT_EQ(CheatComponentController::readReal("1.5"), 1.5);
    EXPECT_EQ(CheatComponentController::readReal(""), 0.0);
    EXPECT_FALSE(CheatComponentController::readReal("soon").has_value());
}

// Every line of the info: both clocks, the segments as chosen or their placeholder, and the
// running sale, read again once a second.
TEST_F(CheatPanel, InfoShowsClocksSegmentsAndTheRunningSale) {
    const char* zone = std::getenv("TZ");
    // The text is copied at once, since the pointer from getenv may no longer be good after setenv
    // changes the variable.
    const std::string keptZone = zone != nullptr ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::string before = viewer().info();
    // Segments not yet chosen print as "[object Object]".
    EXPECT_EQ(before, "\n split: b\nlocalDate: Thu Jan 01 1970 00:00:00\nserverDate: Thu Jan 01 1970 01:00:00"
                      "\n bank segment = [object Object]\n event segment = [object Object]\n sale data :: not defined");

    bankSegment = Value("bank_whales");
    eventSegment = Value::object({{"reward", "gold"}});
    sale = "id = 2 saleIdent = real_offer_9";
    // With the two frames of SetUp this makes 32, still short of the 60 in a second. The 31 that
    // follow bring it to 63, past the next reading.
    tick(30);
    EXPECT_EQ(viewer().info(), before) << "read again only once a second";
    tick(31);
    EXPECT_EQ(viewer().info(), "\n split: b\nlocalDate: Thu Jan 01 1970 00:00:00\nserverDate: Thu Jan 01 1970 01:00:00"
                               "\n bank segment = bank_whales\n event segment = {\"reward\":\"gold\"}"
                               "\n sale data :: id = 2 saleIdent = real_offer_9");
    // An unset variable and an empty one are not the same, so TZ is removed again if it was not
    // there before.
    if (zone != nullptr) {
        ::setenv("TZ", keptZone.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// Follows the three ways an action can go: fired directly from the list, cancelled in its dialog,
// and accepted with the Enter key. The count of saves is carried through all three.
TEST_F(CheatPanel, ListDialogCancelAndEnter) {
    CheatComponentViewer& v = viewer();
    EXPECT_FALSE(v.listOpen());
    // rfind with position 0 can match only at the very start, so this checks what the text begins
    // with.
    EXPECT_EQ(v.info().rfind("\n split: b\n", 0), 0u) << v.info();
    v.toggle();
    ASSERT_TRUE(v.listOpen());

    // A direct action fires at once and leaves the list open.
    user.setCountOfPaidSpins(Writer::key(), 3);
    v.press("clear_wheel_of_fortune_history");
    EXPECT_EQ(user.getCountOfPaidSpins(), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(v.listOpen());

    // Cancel fires nothing and keeps the list.
    v.press("set_cash");
    ASSERT_TRUE(v.dialogOpen());
    EXPECT_EQ(v.dialogQuestion(), "How much cash to add?");
    v.toggle();
    EXPECT_TRUE(v.listOpen()) << "the toggle is deaf while a dialog is open";
    v.input().setText("50");
    v.cancel();
    EXPECT_FALSE(v.dialogOpen());
    EXPECT_TRUE(v.listOpen());
    // Neither the cash nor the save count has moved, although 50 was typed before the cancel.
    EXPECT_EQ(user.getCash().getValue(), 0);
    EXPECT_EQ(saves, 1);

    // Enter in the field acts as accept, with the text as typed, and closes the list.
    v.press("set_cash");
    EXPECT_EQ(v.input().text(), "") << "every dialog starts empty";
    v.input().setText("50");
    // The key event goes to the stage and not to the field itself.
    ui.stage->dispatchEventWith("keyDown", false, Value::object({{"keyCode", 13}}));
    tick();
    EXPECT_FALSE(v.dialogOpen());
    EXPECT_FALSE(v.listOpen());
    EXPECT_EQ(user.getCash().getValue(), 50);
    // One save from the wheel's history and one from the cash; the cancelled dialog added none.
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(v.input().text(), "");
}

TEST_F(CheatPanel, LevelSetsTheRecordsUpToItUnlessALevelIsOpen) {
    // Taken before the button is shown, because only the difference counts: one entry comes from
    // the test's own show and one from the action showing it again.
    const int playShows = count(std::string(CheatComponentController::PLAY_BUTTON) + ":pre");
    ui.manager.show(CheatComponentController::PLAY_BUTTON);
    tick();
    act("set_level", "7");
    // Levels before the chosen one count as played once; the chosen one has no attempts and is
    // therefore next.
    const std::vector<std::string> expected{"001:1", "002:1", "003:1", "004:1", "005:1", "006:1", "007:0"};
    EXPECT_EQ(levelRecords(), expected);
    EXPECT_EQ(user.getLevelsCollection().nextUserLevelIdent(), std::optional<std::string>("007"));
    EXPECT_EQ(count(std::string(CheatComponentController::PLAY_BUTTON) + ":pre"), playShows + 2) << "the play button is shown again";
    EXPECT_EQ(saves, 1);

    // With a level open nothing changes and nothing is saved.
    user.m_hasOpenLevel(Writer::key(), true);
    act("set_level", "3");
    EXPECT_EQ(levelRecords(), expected);
    EXPECT_EQ(saves, 1);

    // A number without a level prototype changes no records but still saves.
    user.m_hasOpenLevel(Writer::key(), false);
    // The list ends at "021", so 500 finds nothing to set.
    act("set_level", "500");
    EXPECT_EQ(levelRecords(), expected);
    EXPECT_EQ(saves, 2);
}

// The first chapter has none before it to complete, the fourth is marked as coming soon, and "x"
// is no number. With these chapters that leaves 2 and 3 as the accepted choices.
TEST_F(CheatPanel, ChapterCompletesTheEarlierChaptersAndOnlyInTheRange) {
    for (const char* text : {"1", "0", "4", "x"}) {
        act("set_chapter_count", text);
        EXPECT_TRUE(questRecords().empty()) << text;
        EXPECT_EQ(user.m_currentChapter(), std::optional<std::string>("chapter_1")) << text;
    }
    EXPECT_EQ(saves, 0);
    // The organizer has to be open beforehand, or there would be none to destroy and build again.
    ui.manager.show(CheatComponentController::ORGANIZER);
    tick();
    act("set_chapter_count", "3");
    // In the third chapter the open quest is "finish_chapter_3"; "q5", which stands before it,
    // gets no record at all.
    const std::vector<std::string> expected{"q1:completed", "q2:completed", "q3:completed", "q4:completed",
                                            "finish_chapter_3:uncompleted"};
    EXPECT_EQ(questRecords(), expected);
    EXPECT_EQ(user.m_currentChapter(), std::optional<std::string>("chapter_3"));
    // One won level per star those quests cost (1 + 2 + 3 + 4), plus one.
    EXPECT_EQ(user.getLevelsCollection().nextUserLevelIdent(), std::optional<std::string>("011"));
    EXPECT_EQ(count(std::string(CheatComponentController::ORGANIZER) + ":destruct"), 1) << "the organizer is built anew";
    EXPECT_EQ(mapReloads, 1);
}

// The number is an index from zero within the current chapter. The second chapter has "q3" at 0
// and "q4" at 1, so 2 is already outside.
TEST_F(CheatPanel, CurrentQuestOpensThatQuestOfTheCurrentChapter) {
    user.m_currentChapter(Writer::key(), std::string("chapter_2"));
    act("setCurrentQuest", "2");
    EXPECT_TRUE(questRecords().empty()) << "one past the chapter's last quest does nothing";
    act("setCurrentQuest", "-1");
    EXPECT_TRUE(questRecords().empty());
    act("setCurrentQuest", "0");
    // The quests of the earlier chapter are completed as well, and the chosen one is left open.
    const std::vector<std::string> expected{"q1:completed", "q2:completed", "q3:uncompleted"};
    EXPECT_EQ(questRecords(), expected);
    // "q1" and "q2" cost 1 + 2 = 3 stars, so levels 001 to 003 are won and 004 is next.
    EXPECT_EQ(user.getLevelsCollection().nextUserLevelIdent(), std::optional<std::string>("004"));
    // The map comes from the currentMapIdent service, which answers "map_two" here.
    EXPECT_EQ(user.m_currentMapIdent(), std::optional<std::string>("map_two"));
}

TEST_F(CheatPanel, ReasonActsOnlyInsideALevel) {
    // No level is open yet, so even a valid reason must not reach the scene.
    act("set_reason", "w");
    EXPECT_TRUE(scene->calls.empty());
    user.m_hasOpenLevel(Writer::key(), true);
    // The moves left in the running game; the entry for "0" below depends on this number.
    user.m_currentGame().m_movies(Writer::key(), 9);
    for (const char* text : {"w", "l", "0", "-3", "x"}) act("set_reason", text);
    // Five texts give four calls. "w" and "l" end the level, "0" takes away all 9 remaining moves,
    // "-3" is passed on as it is, and "x" does nothing.
    const std::vector<std::string> expected{"won", "lost", "moves -9", "moves -3"};
    EXPECT_EQ(scene->calls, expected);
}

// An empty or unreadable text takes all lives. Taking 2 from 1 stops at 0, while a negative number
// adds: -2 turns 1 into 3.
TEST_F(CheatPanel, DecreaseLivesNeverBelowZero) {
    struct Case {
        const char* text;
        std::int32_t before, after;
    } cases[] = {{"", 5, 0}, {"2", 1, 0}, {"2", 5, 3}, {"-2", 1, 3}, {"soon", 4, 0}};
    for (const Case& c : cases) {
        user.getLives().m_value(Writer::key(), c.before);
        act("decreaseLives", c.text);
        EXPECT_EQ(user.getLives().getValue(), c.after) << "\"" << c.text << "\" from " << c.before;
    }
    // The lives change in the live profile only; this action does not ask for a save.
    EXPECT_EQ(saves, 0);
}

TEST_F(CheatPanel, TimeOffsetIsStoredAndWrittenAtOnce) {
    // Text that is no number is refused and not taken as zero, so the field keeps its starting -1.
    act("setTimeOffset", "soon");
    EXPECT_EQ(offset, -1);
    act("setTimeOffset", "1.5");
    // The text is in hours and the service takes milliseconds: 1.5 * 3600 * 1000 = 5400000.
    EXPECT_EQ(offset, 5400000);
    // Waits for the writes under way, so that the second store below opens a finished file.
    EXPECT_TRUE(config->waitForWrites().empty());
    // A later run reads the offset back from the store's file.
    KeyValueStore again(folder / "storage", "WPDConfig");
    EXPECT_EQ(again.get("server_time_offset").asNumber(), 5400000);
}

TEST_F(CheatPanel, SendErrorRaisesOnTheNextFrame) {
    // perform() is called directly because act() would also run a frame, and the error could then
    // no longer be seen to be missing.
    controller().perform("sendError", "");
    EXPECT_TRUE(errors.empty());
    tick(2);
    EXPECT_EQ(errors, std::vector<std::string>{"this is test error"});
}

TEST_F(CheatPanel, CheckConfigsOnlyForOneAndTwo) {
    // Any number but 1 and 2 is refused before a checker is even made.
    act("checkConfigs", "3");
    EXPECT_EQ(controller().checker(), nullptr);
    act("checkConfigs", "2");
    ASSERT_NE(controller().checker(), nullptr);
    // Remembered to show that the second comparison reuses the same checker.
    ConfigChecker* made = controller().checker();
    act("checkConfigs", "1");
    EXPECT_EQ(controller().checker(), made) << "made once and kept";
}

TEST_F(CheatPanel, DropStateShowsTheBusyOverlayAndNothingIsWrittenAfter) {
    // Something is on disk before the drop, so the folder's disappearance is a real removal.
    config->set("uid", Value("player"));
    config->flush();
    ASSERT_TRUE(config->waitForWrites().empty());
    // The comparison's copy, kept but not yet written, must not bring the folder back either.
    act("checkConfigs", "1");
    act("dropState");
    EXPECT_TRUE(ui.manager.isOpened(CheatComponentController::BUSY));
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(fs::exists(folder / "storage"));
    // A save asked for afterwards writes nothing.
    act("set_cash", "10");
    // The same action does save in a panel whose state was not dropped.
    EXPECT_EQ(saves, 0);
    config->set("uid", Value("again"));
    config->flush();
    // Closing the store and destroying the panel are the last moments at which either could still
    // write, so both happen before the folder is looked for again.
    config.reset();
    ui.manager.hide(PANEL, true);
    tick(2);
    EXPECT_FALSE(fs::exists(folder / "storage"));
}

TEST_F(CheatPanel, UserDataSavesAFreshProfileThenQuits) {
    int quits = 0;
    std::shared_ptr<MapModuleUserData> saved;
    // The open panel's controller already has its services. It is destroyed first, so that the
    // next show builds one from the record registered below.
    ui.manager.hide(PANEL, true);
    tick();
    auto& records = ui.registry.registeredComponents();
    // Held on to because its viewer factory is reused in the new record; only the controller's
    // side changes.
    auto old = records.at(PANEL);
    records.insert_or_assign(
        PANEL, std::make_shared<ComponentRegistryInfo>(
                   PANEL,
                   [&](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                       CheatComponentController::Services s = panelServices();
                       s.saveProfile = [&](std::shared_ptr<MapModuleUserData> profile, std::function<void(bool)> done) {
                           saved = std::move(profile);
                           // Success is reported at once, within the call, so the quit has already
                           // happened when act() returns.
                           done(true);
                       };
                       s.quit = [&] { ++quits; };
                       return std::make_shared<CheatComponentController>(static_cast<CheatComponentViewer&>(v), p, s);
                   },
                   old->componentClass(), 2000000000, 0, false, false));
    ui.manager.show(PANEL);
    tick();
    // The live profile holds a quest that the pasted one must not inherit.
    auto quest = std::make_shared<UserQuestData>();
    quest->m_ident(Writer::key(), std::string("q1"));
    user.getQuestsCollection().push(Writer::key(), quest);

    // These are well-formed JSON but no profile: an array, a string, and an object without the
    // fields of one. They are turned down quietly.
    for (const char* broken : {"[1, 2]", "\"text\"", R"({"flowers": 3})"}) {
        act("setUserData", broken);
        EXPECT_EQ(saved, nullptr) << broken;
    }
    act("setUserData", "{not json");
    // Exactly one error: the malformed text threw while being parsed, and the three refused before
    // it reported nothing.
    EXPECT_EQ(errors.size(), 1u) << "reported like every uncaught error";
    EXPECT_EQ(saved, nullptr);

    act("setUserData", R"({"questsCollectionData": {"userQuests": [{"ident": "q5", "state": "start"}]}})");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(quits, 1);
    // Only the pasted quest is there. The "q1" pushed into the live profile above would make it
    // two if the new profile started from the old one.
    ASSERT_EQ(saved->getQuestsCollection().m_userQuests().size(), 1u);
    EXPECT_EQ(saved->getQuestsCollection().m_userQuests()[0]->m_ident(), std::optional<std::string>("q5"));
    // From here to the exit nothing is saved.
    act("set_cash", "10");
    EXPECT_EQ(saves, 0);
}

#ifdef WISPENDALE_ASSET_DIR
TEST_F(CheatPanel, Shots) {
    // A weak pointer watches the viewer without keeping it alive, so it expires only if hiding the
    // panel really destroyed it.
    std::weak_ptr<BaseComponentViewer> first = ui.manager.takeComponent(PANEL);
    controller().perform("hidePanel", "");
    tick();
    EXPECT_FALSE(ui.manager.isOpened(PANEL));
    EXPECT_TRUE(first.expired()) << "hidden with destruction";
    ui.manager.show(PANEL);
    tick();
    // Taken after the second show, as the first viewer no longer exists.
    CheatComponentViewer& again = viewer();
    again.toggle();
    test::shootStage(*backend, *ui.stage, "cheat_panel_list");
    again.press("setTimeOffset");
    again.input().setText("1.5");
    // A third of a second for the dialog to settle before the second shot.
    tick(20);
    test::shootStage(*backend, *ui.stage, "cheat_panel_dialog");
}
#endif

} // namespace
} // namespace wsp

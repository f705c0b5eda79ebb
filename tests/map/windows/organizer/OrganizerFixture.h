/*
 * Stands the organizer book up on a software render backend with the pack's layouts, and replaces
 * the quest, video, background and statistics controllers around it with fakes that write down
 * what they were asked. A test fills the configuration and player records with setQuests, shows
 * the book with open, steps the scheduler by hand, then reads the tab viewers and the fakes'
 * lists. Order matters: assets, strings and layouts are loaded and the windows registered before
 * the component manager shows anything. The book's controller keeps pointers into the fixture, so
 * TearDown closes it while those members still exist.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/IVideoAdController.h"
#include "core/assets/AssetLoader.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/components/ComponentFixture.h"
#include "core/registry/ClassRegistry.h"
#include "map/CharactersProtoCollection.h"
#include "map/ICustomBackgroundsController.h"
#include "map/IQuestsController.h"
#include "map/IStarsComponentViewer.h"
#include "map/MapModuleUserData.h"
#include "map/MapQuestPrototype.h"
#include "map/QuestsData.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/windows/organizer/OrganaizerCharactersTabController.h"
#include "map/windows/organizer/OrganaizerQuestsTabController.h"
#include "map/windows/organizer/OrganizerCharacterControl.h"
#include "map/windows/organizer/OrganizerCharactersTabViewer.h"
#include "map/windows/organizer/OrganizerComponentController.h"
#include "map/windows/organizer/OrganizerComponentViewer.h"
#include "map/windows/organizer/OrganizerItemControl.h"
#include "map/windows/organizer/OrganizerQuestsTabViewer.h"
#include "platform/files/Files.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "scene/TrailParticleEffect.h"

namespace wsp::test {

namespace fs = std::filesystem;

// Model setters such as m_state and m_proto take a key as their first argument. Deriving from
// ModelAccessLevel brings modelKey() within reach, so fixture code can write to models directly.
struct OrganizerWriter : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Both kinds of call go into one list, so a test can check their order as well as their number: a
// paid quest q1 leaves "seen" followed by "complete q1". No quest changes its state here; a test
// does that itself with setState.
class FakeQuests : public BaseController, public IQuestsController {
public:
    FakeQuests() : BaseController(nullptr) {}
    void handleUserInit() override {}
    void checkStartScenarioToRun() override {}
    void setNewQuestsSeen() override { calls.push_back("seen"); }
    void beginQuestCompletionProcess(const std::shared_ptr<UserQuestData>& quest) override {
        calls.push_back("complete " + quest->m_ident().value_or(""));
    }
    // The callback is dropped without being run, so nothing that waits for it goes ahead.
    void handleScenarioCompleted(std::function<void()>) override {}
    std::vector<std::string> calls;
};

class FakeVideoAds : public BaseController, public IVideoAdController {
public:
    FakeVideoAds() : BaseController(nullptr) {}
    // The set starts empty, so unless a test adds a placement the answer is false and no video row
    // is offered.
    bool checkShowVideoAdButton(const std::string& placement) override { return allowed.count(placement) > 0; }
    // The request is only noted: no video plays and no result is reported back.
    void requestShowVideo(const std::string& placement) override { requests.push_back(placement); }
    std::set<std::string> allowed;
    std::vector<std::string> requests;
};

class FakeBackgrounds : public BaseController, public ICustomBackgroundsController {
public:
    FakeBackgrounds() : BaseController(nullptr) {}
    void handleQuestTriggered(const std::string& ident) override { triggered.push_back(ident); }
    std::vector<std::string> triggered;
};

class FakeStatistics : public BaseController, public IStatisticController {
public:
    FakeStatistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override {
        // The two strings are read before the next statement moves the record away; swapping the
        // two lines would read a moved-from value.
        records.push_back(record["str1"].asString() + " " + record["str2"].asString());
        sent.push_back(std::move(record));
    }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<std::string> records;
    // Every record whole, for the slots past the window and its action.
    std::vector<Value> sent;
};

// The stars counter: the value it was told to show and whether it takes taps.
class FakeStars : public BaseComponentViewer, public IStarsComponentViewer {
public:
    explicit FakeStars(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    // Values are appended rather than overwritten, so comparing the list with {0} proves both the
    // value and that it was set exactly once.
    void setFakeStarsValue(int value) override { shown.push_back(value); }
    Rectangle getStarGlobalBounds() const override { return Rectangle{20, 20, 40, 40}; }
    void setTouchable(bool touchable) override {
        // A copy of the last value is kept for tests to read, and the call is still passed on so
        // that the viewer's own touch state follows it.
        touchableNow = touchable;
        BaseComponentViewer::setTouchable(touchable);
    }
    std::vector<int> shown;
    bool touchableNow = true;
};

// The organizer book over the generated pack's atlases, texts and layouts, its neighbours as
// journalling stand-ins, on a stepped clock of 1/60 s.
class OrganizerFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60;
    static constexpr const char* BOOK = "component_organizer";
    static constexpr const char* QUESTS_TAB = "component_organizer_tab_quests";
    static constexpr const char* CHARS_TAB = "component_organizer_tab_characters";

    // The default stage is wider than it is tall. A derived fixture can pass another size; the
    // render backend stays 1024 by 1024 either way.
    explicit OrganizerFixture(double width = 1024, double height = 650) : ui(width, height) {}

    void SetUp() override {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, 1024, 1024, "organizer", &error);
        // A fatal failure here makes gtest skip the test body, yet TearDown still runs.
        ASSERT_TRUE(backend) << error;
        loader = std::make_unique<AssetLoader>(ui.scheduler, backend.get());
        loader->addToQueue(false, {(pack / "textures/gui.png").string(), (pack / "textures/gui.xml").string(),
                                   (pack / "textures/particles.png").string(), (pack / "textures/particles.xml").string(),
                                   (pack / "share/gui/gui_animations.png").string(), (pack / "share/gui/gui_animations_config.json").string()});
        loader->loadQueue();
        // The loader was built on this scheduler, so the queued loads get frames to finish on: 30
        // steps are half a second of stepped time.
        tick(30);
        // A null font is simply not added, and set-up goes on without it.
        if (BitmapFontPtr font = BitmapFont::fromFiles(*backend, (pack / "fonts").string(), "marvin_bitmap", &error)) {
            loader->core().addFont("marvin_bitmap", font);
        }
        loader->core().addObject("strings", Value::parseJson(Files::readText(fs::path(WISPENDALE_SOURCE_DIR) / "data/strings.json")));
        // Each layout is stored under its bare file name, so "control_organizer" holds what was
        // parsed from data/layouts/control_organizer.json.
        for (const char* layout : {"component_organizer_horizontal", "component_organizer_vertical", QUESTS_TAB, CHARS_TAB,
                                   "control_organizer", "control_organizer_character"}) {
            loader->core().addObject(layout, Value::parseJson(Files::readText(pack / "data/layouts" / (std::string(layout) + ".json"))));
        }
        // Has to come after the queue has run, since the gui_animations files are among those
        // queued above.
        gui = std::make_shared<LibraryAssetManager>(*loader, "gui_animations");
        // Ties each control's name to the class to construct for it, with ControlArgs as the
        // constructor's argument.
        classes.setClass<BaseControl, OrganizerItemControl, const ControlArgs&>(OrganizerItemControl::CONTROL_NAME);
        classes.setClass<BaseControl, OrganizerCharacterControl, const ControlArgs&>(OrganizerCharacterControl::CONTROL_NAME);
        services.componentManager = &ui.manager;
        services.loader = loader.get();
        services.scheduler = &ui.scheduler;
        services.stage = ui.stage.get();
        services.classes = &classes;
        registerWindows();
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        // Passed by address, so a field filled in later, as the debug word's test does with trails
        // and cheats, reaches a book opened after that.
        options.services = &services;
        ui.manager.init(*loader, gui.get(), *ui.stage, &ui.system, options);
        // The neighbouring map windows are opened first so that there is something on the map for
        // the book to act on when it opens.
        for (const char* key : HUD) ui.manager.show(key);
        ui.manager.show(OrganizerComponentController::STARS);
        tick(5);
        // Drops the entries made by set-up itself, so hides() reports only what happened during
        // the test.
        ui.journal.clear();
    }

    // Closes a book the test left open and then steps 200 frames, about 3.3 seconds, so that
    // running animations can end while the fakes they may call are still alive.
    void TearDown() override {
        if (ui.manager.isOpened(BOOK)) ui.manager.hide(BOOK);
        tick(200);
    }

    static constexpr const char* HUD[] = {"component_main_cash", "component_main_life", "component_main_setting_btn", "component_main_play",
                                          "component_wheel_of_fortune_button", "component_events_panel", "component_video_ad_btn"};

    void registerWindows() {
        // Windows that tests only open, close or query need no factories of their own, unlike the
        // stars counter and the book below.
        for (const char* key : HUD) ui.add(key, 100);
        for (const char* key : {"component_more_stars", "component_take_reward", "component_rating"}) ui.add(key, 30000);
        // insert_or_assign replaces a record already held under the key, where a plain insert
        // would keep the old one.
        ui.registry.registeredComponents().insert_or_assign(
            OrganizerComponentController::STARS,
            std::make_shared<ComponentRegistryInfo>(
                OrganizerComponentController::STARS,
                [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                    return std::make_shared<BaseComponentController>(v, p);
                },
                [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<FakeStars>(a); }, 101));
        auto book = std::make_shared<ComponentRegistryInfo>(
            BOOK,
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                // The factory fills a new Services for every controller it makes. The pointers
                // lead to fixture members, so a controller must not be used after the fixture has
                // gone.
                OrganizerComponentController::Services s;
                s.user = &user;
                s.quests = &questsData;
                s.characters = &characters;
                s.questsController = &quests;
                s.backgrounds = &backgrounds;
                s.videoAds = &videoAds;
                s.statistics = &statistics;
                s.mapScreen = &mapScreen;
                s.journalButtonVisible = [this](bool on) { journal.push_back(std::string("journal ") + (on ? "on" : "off")); };
                s.showMapButtons = [this] { journal.push_back("map buttons"); };
                // Read at the moment of the call, so a test may change the rating after set-up and
                // still be heard.
                s.rating = [this] { return rating; };
                // The count comes first because operator[] on a map inserts a missing key; asking
                // about an unknown flag answers false and leaves the store as it was.
                s.storeFlag = [this](const std::string& key) { return store.count(key) > 0 && store[key]; };
                s.share = (pack / "share").string() + "/";
                // A constant in place of chance keeps whatever depends on it the same from run to
                // run, which tests that compare times to the frame rely on.
                s.random = [] { return 0.5; };
                // The static_cast holds because the viewer factory in this same record makes an
                // OrganizerComponentViewer; the two must be changed together.
                return std::make_shared<OrganizerComponentController>(static_cast<OrganizerComponentViewer&>(v), p, std::move(s));
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<OrganizerComponentViewer>(a); },
            102, 0, false, true, std::nullopt, std::string("book_open"));
        // The tabs are registered on the book's own record and not in the registry, which is why
        // tests reach them through the book's controller and getSubViewer.
        book->addSubComponent(std::make_shared<ComponentRegistryInfo>(
            QUESTS_TAB,
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<OrganaizerQuestsTabController>(static_cast<OrganizerQuestsTabViewer&>(v), p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<OrganizerQuestsTabViewer>(a); },
            102));
        book->addSubComponent(std::make_shared<ComponentRegistryInfo>(
            CHARS_TAB,
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<OrganaizerCharactersTabController>(static_cast<OrganizerCharactersTabViewer&>(v), p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<OrganizerCharactersTabViewer>(a);
            },
            102));
        ui.registry.registeredComponents().insert_or_assign(BOOK, book);
    }

    // One quest as a test writes it: its name, the player's state for it such as "uncompleted" or
    // "completed", and its price in stars.
    struct Quest {
        std::string ident;
        std::string state;
        int stars;
    };
    // The quests configuration (one chapter over the given quests) and the player's records of them.
    void setQuests(const std::vector<Quest>& list, int stars, const std::string& chapterJson = "") {
        // Names and states are pasted into JSON text without escaping, so they must not contain
        // quotes or backslashes. For q1 and q2 the chapter's list becomes "q1","q2"; the comma is
        // added only when something already stands before it.
        Value mapQuests = Value::array();
        std::string chapterQuests;
        for (const auto& q : list) {
            mapQuests.push(Value::object({{"ident", q.ident}, {"stars", q.stars}, {"picture", "quest_pic_tree"}}));
            chapterQuests += (chapterQuests.empty() ? "\"" : ",\"") + q.ident + "\"";
        }
        // A given chapterJson replaces the whole default chapter, rewards included, so it has to
        // name its quests itself.
        const std::string chapter = !chapterJson.empty() ? chapterJson
                                                         : R"({"ident": "chapter_1", "description": "chapter_1_description", "quests": [)" + chapterQuests +
                                                               R"(], "rewards": [{"type": "cash", "subtype": "1", "value": 500}, {"type": "lives", "value": 2}]})";
        Value config = Value::object({{"mapQuests", mapQuests}});
        config.set("chapters", Value::parseJson("[" + chapter + "]"));
        questsData.readExternal(config);
        // The player's current chapter is written as chapter_1 whatever chapterJson says; a test
        // with another chapter must set m_currentChapter afterwards.
        std::string json = R"({"currentChapter": "chapter_1", "coin": {"type": "coin", "value": )" + std::to_string(stars) +
                           R"(}, "questsCollectionData": {"userQuests": [)";
        for (std::size_t i = 0; i < list.size(); ++i) {
            json += (i > 0 ? "," : "") + std::string(R"({"ident": ")") + list[i].ident + R"(", "state": ")" + list[i].state + R"("})";
        }
        user.readExternal(Value::parseJson(json + "]}}"));
        // The player's records are read with just a name and a state, so their prototypes are
        // attached here, once both sides have been read.
        linkProtos();
    }
    void linkProtos() {
        for (const auto& record : user.getQuestsCollection().m_userQuests()) {
            record->m_proto(OrganizerWriter::key(), questsData.getByIdent(record->m_ident().value_or("")));
        }
    }
    // The ident must be one that was passed to setQuests. Tests call this while the book is
    // closed, and the next opening shows the change.
    void setState(const std::string& ident, const std::string& state) {
        user.getQuestsCollection().getById(ident)->m_state(OrganizerWriter::key(), state);
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) ui.scheduler.advanceTime(kStep);
    }
    // Rounds to the nearest frame, so 0.4 seconds is 24 steps; plain truncation could lose a frame
    // when the division lands a hair below a whole number.
    void run(double seconds) { tick(static_cast<int>(std::lround(seconds / kStep))); }

    // Returns half a second into the showing, so times measured after it start 30 frames late.
    void open(Value params = {}) {
        ui.manager.show(BOOK, std::move(params));
        tick(30);
    }
    // A cast to a reference throws std::bad_cast on a wrong type instead of yielding null. The
    // manager goes on holding the controller after a hide, and some tests read the tabs of a
    // closed book through it.
    OrganizerComponentController& book() { return dynamic_cast<OrganizerComponentController&>(*ui.manager.takeController(BOOK)); }
    OrganizerComponentViewer& bookViewer() { return dynamic_cast<OrganizerComponentViewer&>(*ui.manager.takeComponent(BOOK)); }
    OrganizerQuestsTabViewer& questsTab() { return dynamic_cast<OrganizerQuestsTabViewer&>(*book().getSubViewer(QUESTS_TAB)); }
    OrganizerCharactersTabViewer& charsTab() { return dynamic_cast<OrganizerCharactersTabViewer&>(*book().getSubViewer(CHARS_TAB)); }
    FakeStars& stars() { return dynamic_cast<FakeStars&>(*ui.manager.takeComponent(OrganizerComponentController::STARS)); }
    // at() throws for a row that does not exist. The second argument makes the event bubble, so a
    // listener further up than the button hears it too.
    void tapRow(std::size_t index) { questsTab().rows().at(index)->getStarsButton()->dispatchEventWith(Button::TRIGGERED, true); }
    // Keeps journal entries ending in ":hide" and cuts off those five characters, so
    // "component_main_play:hide" gives "component_main_play". Order and repeats are kept, and a
    // bare ":hide" is passed over.
    std::vector<std::string> hides() const {
        std::vector<std::string> out;
        for (const auto& e : ui.journal) {
            if (e.size() > 5 && e.compare(e.size() - 5, 5, ":hide") == 0) out.push_back(e.substr(0, e.size() - 5));
        }
        return out;
    }

    const fs::path pack = WISPENDALE_ASSET_DIR;
    // The backend outlives the windows whose pictures it holds.
    std::unique_ptr<IRenderBackend> backend;
    // Members are destroyed from last to first, so the loader below goes before the scheduler it
    // refers to. The fakes go before this one too, although controllers in its manager point at
    // them.
    ComponentFixture ui;
    std::unique_ptr<AssetLoader> loader;
    std::shared_ptr<LibraryAssetManager> gui;
    ClassRegistry classes;
    ApplicationServices services;
    MapModuleUserData user;
    QuestsData questsData;
    CharactersProtoCollection characters;
    FakeQuests quests;
    FakeVideoAds videoAds;
    FakeBackgrounds backgrounds;
    FakeStatistics statistics;
    EventDispatcher mapScreen;
    OrganizerComponentController::RatingSettings rating;
    std::map<std::string, bool> store;
    // Holds what the book's own callbacks reported, apart from ui.journal, which hides() reads.
    std::vector<std::string> journal;
};

} // namespace wsp::test

// The map's HUD over layouts of plain quads: the play button's number, ruler mark and tap, the
// stars counter's sound, fake value and touchability, the map's guards on the lives, cash and
// settings taps, and coming soon's way on to the level-cap window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/MapHudFixture.h"
#include "data/BalancePrototype.h"
#include "data/LiveData.h"
#include "data/UserLevelCollectionData.h"
#include "data/UserMoneyData.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "map/windows/ComingSoonComponentControllerMap.h"
#include "map/windows/MapLivesComponentController.h"
#include "map/windows/MapMoneyComponentController.h"
#include "map/windows/MapSettingsButtonComponentController.h"
#include "map/windows/PlayBtnComponentController.h"
#include "map/windows/PlayBtnComponentViewer.h"
#include "map/windows/StarsComponentController.h"
#include "map/windows/StarsComponentViewer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "service_windows/ComingSoonComponentViewer.h"
#include "service_windows/SettingsButtonComponentViewer.h"
#include "store/LivesComponentViewer.h"
#include "store/MoneyComponentViewer.h"

namespace wsp::test {
namespace {

constexpr const char* PLAY = "component_main_play";
constexpr const char* STARS = "component_main_star";
constexpr const char* LIVES = "component_main_life";
constexpr const char* CASH = "component_main_cash";
constexpr const char* SETTINGS_BUTTON = "component_main_setting_btn";
constexpr const char* SOON = "component_coming_soon";
constexpr const char* MAP = "component_map_travel";

// Deriving from ModelAccessLevel gives access to modelKey(), the key the model's setters take as
// first argument, so tests can change lives and stars directly.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Wraps the children in a "root" sprite with a "_layout" group. They arrive as JSON text, so the
// caller writes the commas between them.
std::string root(const std::string& children) {
    return R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout","children":[)" + children +
           "]}]}}";
}
// Always 40 by 40, which the position checks below count on.
std::string quad(const std::string& name, int x = 0, int y = 0) {
    return R"({"type":"quad","name":")" + name + R"(","params":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
           R"(,"width":40,"height":40}})";
}
std::string text(const std::string& name, int x = 0) {
    return R"({"type":"text","name":")" + name + R"(","params":{"font":"fixed","x":)" + std::to_string(x) + R"(,"width":80,"height":30}})";
}
std::string button(const std::string& name, int x, int y, const std::string& inside) {
    return R"({"type":"containerButton","name":")" + name + R"(","params":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
           R"(},"children":[)" + inside + "]}";
}

// Registers a window with its viewer type named once, for both the viewer factory and the cast in
// the controller factory, so the unchecked cast cannot meet another type. Only make differs in its
// captures; it is copied into the stored factory.
template <class Viewer, class Make>
void record(MapHudFixture& f, const char* key, std::int32_t depth, Make make) {
    f.registry.registeredComponents().insert_or_assign(
        key, std::make_shared<ComponentRegistryInfo>(
                 key,
                 [make](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                     return make(static_cast<Viewer&>(v), p);
                 },
                 [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(a); }, depth,
                 0, false));
}

// Puts the real HUD controllers and viewers over small hand-written layouts and one shared user.
// What would leave the HUD, such as starting a level or reporting the bank click, only raises a
// counter here. Layouts and records are all in place before the HUD is initialised at the end of
// the constructor.
class MapHud : public ::testing::Test {
public:
    // With false, the play button's layout has neither the number text nor the ruler mark.
    explicit MapHud(bool fullPlayLayout = true) {
        f.addLayout(PLAY, root(fullPlayLayout ? button("_playBtn", 400, 500, quad("face") + "," + text("_levelTf") + "," + quad("_rulerIcon", 50))
                                              : button("_playBtn", 400, 500, quad("face"))));
        f.addLayout(STARS, root(button("starsButton", 10, 10, quad("_background") + "," + quad("_star", 4, 4) + "," + text("_starAmountTf", 50))));
        f.addLayout(LIVES, root(button("livesButton", 700, 10,
                                       quad("bg") + "," + text("_LifeAmountTf") + "," + text("_TimerTf", 50) + "," + quad("_mapLifeBtn", 150))));
        // The cash button sits inside a "_container" sprite, the object whose position the left
        // mode test compares.
        f.addLayout(CASH, root(R"({"type":"sprite","name":"_container","children":[)" +
                               button("cashButton", 500, 10, quad("bg") + "," + text("_valueAmountTf") + "," + quad("_mapBankBtn", 150)) + "]}"));
        f.addLayout(SETTINGS_BUTTON, root(button("_settingButton", 200, 10, quad("face"))));
        f.addLayout(SOON, root(button("_closeButton", 400, 100, quad("c")) + "," + button("_acceptButton", 400, 300, quad("a")) +
                               R"(,{"type":"sprite","name":"_imageHolder"})"));
        f.addLayout(MAP, R"({"layout":{"type":"sprite","name":"component_map_travel","children":[{"type":"layoutGroup","name":"_scrollContainer"}]}})");
        balance.readExternal(Value::parseJson(R"({"maxLives": 5})"));
        // Three lives of a maximum of five, so the lives counter starts short of full.
        user.getLives().m_value(Writer::key(), 3);
        record<PlayBtnComponentViewer>(f, PLAY, 101, [this](PlayBtnComponentViewer& v, IBaseController* p) {
            PlayBtnComponentController::Services s;
            s.user = &user;
            s.statistics = &statistics;
            s.startNextMainLevel = [this] { ++nextLevels; };
            return std::make_shared<PlayBtnComponentController>(v, p, s);
        });
        record<StarsComponentViewer>(f, STARS, 9001,
                                     [this](StarsComponentViewer& v, IBaseController* p) { return std::make_shared<StarsComponentController>(v, p, &user); });
        record<LivesComponentViewer>(f, LIVES, 15000, [this](LivesComponentViewer& v, IBaseController* p) {
            LivesComponentController::Services s;
            s.user = &user;
            s.balance = &balance;
            // A fixed wait, so the timer does not depend on the real time.
            s.calcTimeForNextLife = [] { return 60000.0; };
            return std::make_shared<MapLivesComponentController>(v, p, s);
        });
        record<MoneyComponentViewer>(f, CASH, 15000, [this](MoneyComponentViewer& v, IBaseController* p) {
            MoneyComponentController::Services s;
            s.user = &user;
            s.sendClickBtnOpenBank = [this] { ++bankEvents; };
            return std::make_shared<MapMoneyComponentController>(v, p, s);
        });
        record<SettingsButtonComponentViewer>(f, SETTINGS_BUTTON, 10001, [](SettingsButtonComponentViewer& v, IBaseController* p) {
            return std::make_shared<MapSettingsButtonComponentController>(v, p);
        });
        record<ComingSoonComponentViewer>(f, SOON, 20003, [](ComingSoonComponentViewer& v, IBaseController* p) {
            return std::make_shared<ComingSoonComponentControllerMap>(v, p);
        });
        record<MapTravelComponentViewer>(f, MAP, 100, [this](MapTravelComponentViewer& v, IBaseController* p) {
            MapTravelComponentController::Services s;
            // No map data and no loader: the map's load ends at once over an empty map.
            s.user = &user;
            return std::make_shared<MapTravelComponentController>(v, p, s);
        });
        // The windows that taps in these tests lead to, or that block the map. They need no layout
        // of their own here, as the tests ask only whether they are open and with which
        // parameters.
        for (const char* key : {"component_organizer", "component_more_stars", "component_get_lives", "component_new_bank",
                                "component_settings", "component_event_levelcap_window"}) {
            f.add(key, 20000);
        }
        f.initHud();
    }
    template <class V>
    std::shared_ptr<V> viewer(const char* key) {
        // Gives null when the component has another viewer type, which tapPiece uses to find out
        // which piece it was given.
        return std::dynamic_pointer_cast<V>(f.manager.takeComponent(key));
    }
    void show(const char* key, Value params = {}) {
        // The frame after the show lets the window take its state before a test looks at it; hide
        // does the same.
        f.manager.show(key, std::move(params));
        f.tick();
    }
    void hide(const char* key) {
        f.manager.hide(key);
        f.tick();
    }
    // The stars are kept in the user's coin value, which coinValue() reads back.
    void setStars(int value) { user.getCoin().m_value(Writer::key(), value); }

    MapHudFixture f;
    BalancePrototype balance;
    MapModuleUserData user;
    RecordingStatistics statistics;
    int nextLevels = 0;
    int bankEvents = 0;
};

TEST_F(MapHud, ThePlayButtonShowsTheNextLevelWithoutLeadingZerosAndTheRulerMarkOfEachShow) {
    struct Case {
        const char* next;
        const char* shown;
        bool ruler;
    };
    // Only leading zeros go: "012" gives "12" and "120" stays whole, while "000" leaves an empty
    // text and not "0". The ruler mark goes on, off, off, on, so both its hiding and its return
    // are covered on the same window.
    for (const Case c : {Case{"012", "12", true}, Case{"007", "7", false}, Case{"000", "", false}, Case{"120", "120", true}}) {
        SCOPED_TRACE(c.next);
        user.getLevelsCollection().nextUserLevelIdent(c.next);
        // Set before the show, because the mark is decided then.
        user.rulerEvent = c.ruler ? std::make_shared<EventData>() : nullptr;
        show(PLAY);
        auto view = viewer<PlayBtnComponentViewer>(PLAY);
        EXPECT_EQ(view->levelText()->text(), c.shown);
        EXPECT_EQ(view->rulerIcon()->visible(), c.ruler);
        // The number does not follow changes while shown.
        user.getLevelsCollection().nextUserLevelIdent("099");
        EXPECT_EQ(view->levelText()->text(), c.shown);
        // Hidden again so that the next case starts with a show of its own, the moment at which
        // the number is read.
        hide(PLAY);
    }
}

TEST_F(MapHud, ATapOnPlayReportsItselfAndAsksForTheNextLevelEvenWithNoLives) {
    // The button does not look at the lives: the tap still reaches startNextMainLevel, and any
    // check on them is left to that callback.
    user.getLives().m_value(Writer::key(), 0);
    show(PLAY);
    f.tap(*viewer<PlayBtnComponentViewer>(PLAY)->playButton());
    EXPECT_EQ(nextLevels, 1);
    EXPECT_EQ(f.sounds.plays("tap"), 1);
    // One tap makes one record, with the component's key in str1, the button in str2 and an empty
    // str3.
    ASSERT_EQ(statistics.records.size(), 1u);
    const Value& r = statistics.records[0];
    EXPECT_EQ(r["event_type"].asString(), "component");
    EXPECT_EQ(r["str1"].asString(), PLAY);
    EXPECT_EQ(r["str2"].asString(), "mapPlayButton");
    EXPECT_EQ(r["str3"].asString(), "");
}

TEST(MapHudPlayLayout, WithoutANumberTextOrRulerMarkThePlayButtonWorksAndSaysSoOnce) {
    // A local class is used because the shared fixture would be built with the full layout.
    // TestBody is pure virtual in ::testing::Test, so it needs a body before an object can be
    // made.
    struct Hud : MapHud {
        Hud() : MapHud(false) {}
        void TestBody() override {}
    } h;
    // With an event present the mark would have to be shown, so the missing icon really matters in
    // these shows.
    h.user.rulerEvent = std::make_shared<EventData>();
    // Two shows, so that a message repeated at each show would be counted twice below.
    for (int i = 0; i < 2; ++i) {
        h.show(PLAY);
        h.hide(PLAY);
    }
    int told = 0;
    for (const std::string& line : h.f.logs.lines()) told += line.find("_levelTf") != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1);
    h.show(PLAY);
    h.f.tap(*h.viewer<PlayBtnComponentViewer>(PLAY)->playButton());
    EXPECT_EQ(h.nextLevels, 1);
}

// The sound is measured against the count at the show and not against the previous value. From 10,
// a change to 11 plays, back to 10 does not, and 12 plays again. In the second case 6 is a rise
// from 5 but still below 10, so it stays silent.
TEST_F(MapHud, TheStarsSoundPlaysOnlyAboveTheCountOfTheShow) {
    struct Case {
        const char* name;
        std::vector<int> changes;
        std::vector<int> plays; // the sound's plays after each change
    };
    const Case cases[] = {{"up, back, up again", {11, 10, 12}, {1, 1, 2}}, {"down, then up below the start", {5, 6}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStars(10);
        // The fixture counts plays across both cases, so each case compares with the number it
        // started from.
        const int before = f.sounds.plays("star_add");
        show(STARS);
        EXPECT_EQ(f.sounds.plays("star_add"), before) << "not on the show";
        auto view = viewer<StarsComponentViewer>(STARS);
        for (std::size_t i = 0; i < c.changes.size(); ++i) {
            setStars(c.changes[i]);
            EXPECT_EQ(view->starsText()->text(), std::to_string(c.changes[i]));
            EXPECT_EQ(f.sounds.plays("star_add") - before, c.plays[i]) << "after " << c.changes[i];
        }
        hide(STARS);
        // The counter is hidden by now, so its text must stay at the last change, 12 or 6, and not
        // turn to 20.
        setStars(20);
        EXPECT_EQ(view->starsText()->text(), std::to_string(c.changes.back())) << "a hidden counter does not follow";
    }
}

TEST_F(MapHud, TheStarsTakeAFakeValueTheirTouchesByTheShowAndReopenNeedMoreStars) {
    setStars(7);
    show(STARS);
    auto view = viewer<StarsComponentViewer>(STARS);
    // Changes the text only. The user keeps 7 stars, and the next change of the real value
    // overwrites the 6.
    view->setFakeStarsValue(6);
    EXPECT_EQ(view->starsText()->text(), "6");
    EXPECT_EQ(user.coinValue(), 7);
    setStars(8);
    EXPECT_EQ(view->starsText()->text(), "8") << "the next update writes the real value";
    // A total past what the counter holds keeps its sign.
    user.getCoin().m_value(Writer::key(), 1e300);
    // This is 2 to the power of 53, up to which a double holds whole numbers exactly. The text
    // stops there, where a plain conversion of 1e300 to an integer would be undefined.
    EXPECT_EQ(view->starsText()->text(), "9007199254740992");
    setStars(8);
    const Point centre = view->getStartStarTweenPos();
    // The button stands at 10 and its background is 40 wide, so the centre is 10 + 20 = 30 on both
    // axes. The star quad sits 4 further in, and its own centre would be 34.
    EXPECT_DOUBLE_EQ(centre.x, 30);
    EXPECT_DOUBLE_EQ(centre.y, 30);
    EXPECT_GT(view->getStarGlobalBounds().width, 0);

    // Opened by hand first, so the tap meets a window that is already up. It has to close it and
    // show it again with "_fromStars" as its parameter.
    show("component_more_stars");
    f.tap(*view->starsText());
    EXPECT_TRUE(f.manager.isOpened("component_more_stars"));
    EXPECT_EQ(f.controller("component_more_stars")->additionalControllerParams.asString(), "_fromStars");
    int shows = 0;
    // One show comes from the test itself and one from the tap. A tap that left the open window
    // alone would give 1.
    for (const std::string& e : f.events) shows += e == "show:component_more_stars" ? 1 : 0;
    EXPECT_EQ(shows, 2) << "closed and opened again";
    hide("component_more_stars");

    struct Case {
        const char* name;
        Value params;
        bool touchable;
    };
    // No parameter leaves the counter touchable, and so does true. Anything else turns touches
    // off, including a value that is not a Boolean, such as "yes".
    for (const Case& c : {Case{"false", Value(false), false}, Case{"not a Boolean", Value("yes"), false}, Case{"none", Value(), true},
                          Case{"true", Value(true), true}}) {
        SCOPED_TRACE(c.name);
        // The parameter counts per show, so the counter is hidden and shown anew for each case.
        hide(STARS);
        show(STARS, c.params);
        EXPECT_EQ(view->touchable(), c.touchable);
        f.tap(*view->starsText());
        EXPECT_EQ(f.manager.isOpened("component_more_stars"), c.touchable);
        hide("component_more_stars");
    }
    hide(STARS);
    show(STARS, Value(false));
    // The show turned touches off; setting them on the viewer afterwards wins without another
    // show.
    view->setTouchable(true);
    f.tap(*view->starsText());
    EXPECT_TRUE(f.manager.isOpened("component_more_stars"));
}

// While the map takes no input (a window that blocks it is open, or the map itself is hidden for a
// level) the lives, cash and settings taps do nothing; as soon as it takes input they work.
TEST_F(MapHud, TheCountersAndTheSettingsButtonIgnoreTapsWhileTheMapTakesNoInput) {
    struct Piece {
        const char* key;
        const char* opens;
    };
    const Piece pieces[] = {{LIVES, "component_get_lives"}, {CASH, "component_new_bank"}, {SETTINGS_BUTTON, "component_settings"}};
    auto tapPiece = [&](const char* key) {
        // The key belongs to one of three viewer types, so only one of these lookups finds
        // something and sets the target. The assertion leaves just this lambda, not the whole
        // test.
        const DisplayObject* target = nullptr;
        if (auto lives = viewer<LivesComponentViewer>(key)) target = lives->livesText().get();
        if (auto cash = viewer<MoneyComponentViewer>(key)) target = cash->valueText().get();
        if (auto settings = viewer<SettingsButtonComponentViewer>(key)) target = settings->settingsButton().get();
        ASSERT_NE(target, nullptr) << key;
        f.tap(*target);
        f.sounds.settle();
    };
    // No map screen made yet: the taps act as on the platform.
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.key);
        show(p.key);
        tapPiece(p.key);
        EXPECT_TRUE(f.manager.isOpened(p.opens));
        // Closes the opened window so that the later passes start from closed. The pieces
        // themselves stay on screen for the rest of the test.
        hide(p.opens);
    }
    show(MAP);
    auto map = std::dynamic_pointer_cast<MapTravelComponentController>(f.manager.takeController(MAP));
    ASSERT_NE(map, nullptr);
    // The blocked and working states below are only meaningful once the map has finished loading,
    // since they are read from mapTravelingEnabled().
    ASSERT_FALSE(map->isLoading());
    // A new player's map opens the organizer by itself.
    hide("component_organizer");
    ASSERT_TRUE(map->mapTravelingEnabled());
    show("component_organizer");
    ASSERT_FALSE(map->mapTravelingEnabled());
    // Taken after the first pass, whose taps were allowed, so that a sound from a blocked tap
    // would show as a difference.
    const int taps = f.sounds.plays("tap");
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.key);
        tapPiece(p.key);
        EXPECT_FALSE(f.manager.isOpened(p.opens)) << "ignored while the organizer is open";
    }
    EXPECT_EQ(f.sounds.plays("tap"), taps) << "no sound either";
    // The one event is from the first pass. The blocked cash tap must not report the bank click
    // either.
    EXPECT_EQ(bankEvents, 1);
    hide("component_organizer");
    ASSERT_TRUE(map->mapTravelingEnabled());
    // The same pieces are tapped without being shown again, so the guard has to be asked at each
    // tap and not stored at the show.
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.key);
        tapPiece(p.key);
        EXPECT_TRUE(f.manager.isOpened(p.opens)) << "working again";
        hide(p.opens);
    }
    // The cash counter shown in a level over the hidden map.
    hide(MAP);
    // A hidden map counts as taking no input, just like one under a blocking window. The bank was
    // closed at the end of the last pass, so finding it closed below means that this tap was
    // ignored.
    ASSERT_FALSE(map->mapTravelingEnabled());
    tapPiece(CASH);
    EXPECT_FALSE(f.manager.isOpened("component_new_bank"));
}

// This layout's cash holder has no anchor data: left mode only hides the plus.
TEST_F(MapHud, LeftModeWithoutAnchorDataOnlyHidesThePlus) {
    show(CASH);
    auto view = viewer<MoneyComponentViewer>(CASH);
    // Read before the mode changes, to prove below that the holder did not move.
    const double x = view->container()->x();
    std::dynamic_pointer_cast<MoneyComponentController>(f.manager.takeController(CASH))->setLeftMode(true);
    f.tick();
    EXPECT_FALSE(view->plusSign()->visible());
    EXPECT_DOUBLE_EQ(view->container()->x(), x);
}

TEST_F(MapHud, ComingSoonsAcceptButtonLeadsOnToTheLevelCapWindowItsCloseButtonOnlyCloses) {
    // Opened underneath first, so the test can see which of the two buttons also closes other
    // windows.
    show("component_more_stars");
    show(SOON);
    f.tap(*viewer<ComingSoonComponentViewer>(SOON)->closeButton());
    f.tick();
    EXPECT_FALSE(f.manager.isOpened(SOON));
    // The close button takes down its own window alone.
    EXPECT_TRUE(f.manager.isOpened("component_more_stars"));
    EXPECT_FALSE(f.manager.isOpened("component_event_levelcap_window"));
    // Shown a second time for the accept button. That one clears the window underneath as well and
    // then opens the level-cap window.
    show(SOON);
    f.tap(*viewer<ComingSoonComponentViewer>(SOON)->acceptButton());
    f.tick();
    EXPECT_FALSE(f.manager.isOpened(SOON));
    EXPECT_FALSE(f.manager.isOpened("component_more_stars"));
    EXPECT_TRUE(f.manager.isOpened("component_event_levelcap_window"));
}

} // namespace
} // namespace wsp::test

// The settings window, the settings button, the in-level settings and the coming-soon window over
// layouts of plain quads: the switches and their records, the rate button by platform, the
// in-level panel's folding, and the coming-soon picture that waits for its load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/MapHudFixture.h"
#include "core/events/LoaderEvent.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "platform/display/Image.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "service_windows/ComingSoonComponentController.h"
#include "service_windows/ComingSoonComponentViewer.h"
#include "service_windows/SettingsButtonComponentController.h"
#include "service_windows/SettingsButtonComponentViewer.h"
#include "service_windows/SettingsComponentController.h"
#include "service_windows/SettingsComponentViewer.h"
#include "service_windows/SettingsGameComponentController.h"
#include "service_windows/SettingsGameComponentViewer.h"

namespace wsp::test {
namespace {

// Runs four small windows in one headless manager, with real viewers and controllers over layouts
// made of quads. The ServiceWindows class registers them, and their controllers share its user
// profile, statistics, save counter and list of opened pages. A test shows a window, taps its
// buttons through the fixture and then checks both the viewer and what reached those shared
// records. The windows opened from these, such as the report, are empty ones registered by key.
// Tests that need another platform or layout derive from the class and build it themselves.
constexpr const char* SETTINGS = "component_settings";
constexpr const char* BUTTON = "component_main_setting_btn";
constexpr const char* PANEL = "component_game_settings";
constexpr const char* SOON = "component_coming_soon";

// The profile's model setters ask for a key that modelKey() makes. Deriving from ModelAccessLevel
// lets the tests obtain one and write the level's name directly.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The face quad gives the button its 60 by 60 area to tap. The inside text is pasted as ready JSON
// after the face, so several children must already be joined by commas; when it is empty no comma
// is added, which keeps the list valid.
std::string quadButton(const std::string& name, int x, int y, const std::string& inside = {}) {
    return R"({"type":"containerButton","name":")" + name + R"(","params":{"x":)" + std::to_string(x) + R"(,"y":)" +
           std::to_string(y) + R"(},"children":[{"type":"quad","name":")" + name + R"(Face","params":{"width":60,"height":60}})" +
           (inside.empty() ? "" : "," + inside) + "]}";
}
std::string quad(const std::string& name) { return R"({"type":"quad","name":")" + name + R"(","params":{"width":40,"height":40}})"; }
std::string root(const std::string& children) {
    return R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout","children":[)" + children +
           "]}]}}";
}

// Each switch holds both of its pictures, one for on and one for off, and the viewer shows one at
// a time. The personal data button is the part a layout may leave out.
std::string settingsLayout(bool personalData) {
    return root(quadButton("_closeButton", 400, 0) + "," + quadButton("_soundButton", 100, 100, quad("_soundOn") + "," + quad("_soundOff")) +
                "," + quadButton("_musicButton", 200, 100, quad("_musicOn") + "," + quad("_musicOff")) + "," +
                quadButton("_rateButton", 100, 200) + "," + quadButton("_reportButton", 200, 200) +
                (personalData ? "," + quadButton("_personalDataButton", 300, 200) : std::string()));
}

// The fold button and the container with the switches sit in a group at x 900, while the board
// covers 100 to 700 across and 100 to 500 down. A touch on the board therefore lands on none of
// the panel's buttons. The fold button's own x of 5 is the folded position that the test expects.
std::string panelLayout() {
    const std::string sound = quad("_soundONBackground") + "," + quad("_soundOFFBackground") + "," + quad("_soundONImage") + "," +
                              quad("_soundOFFImage");
    const std::string music = quad("_musicONBackground") + "," + quad("_musicOFFBackground") + "," + quad("_musicONImage") + "," +
                              quad("_musicOFFImage");
    return root(R"({"type":"layoutGroup","name":"_settingParentLayout","params":{"x":900,"y":10},"children":[)" +
                quadButton("_settingsButton", 5, 0) + R"(,{"type":"layoutGroup","name":"_container","params":{"y":80},"children":[)" +
                quadButton("_soundButton", 0, 0, sound) + "," + quadButton("_musicButton", 0, 70, music) + "," +
                quadButton("_exitButton", 0, 140) + "]}]}," + R"({"type":"quad","name":"board","params":{"x":100,"y":100,"width":600,"height":400}})");
}

// The controller maker casts the viewer without a check. That holds because the same entry also
// makes the viewer, with the same Viewer type. An entry already registered under the key is
// replaced.
template <class Viewer, class Make>
void record(MapHudFixture& f, const char* key, Make make) {
    f.registry.registeredComponents().insert_or_assign(
        key, std::make_shared<ComponentRegistryInfo>(
                 key,
                 [make](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                     return make(static_cast<Viewer&>(v), p);
                 },
                 [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(a); }, 20011,
                 0, false));
}

class ServiceWindows : public ::testing::Test {
public:
    // The platform is stored before the body runs, but the settings lambda reads it when a
    // controller is made. The registrations come before initHud, and the lambdas keep this, so the
    // object must not move.
    explicit ServiceWindows(bool personalData = true, std::string platform = "desktop") : _platform(std::move(platform)) {
        f.addLayout(SETTINGS, settingsLayout(personalData));
        f.addLayout(BUTTON, root(quadButton("_settingButton", 10, 10)));
        f.addLayout(PANEL, panelLayout());
        f.addLayout(SOON, root(quadButton("_closeButton", 400, 0) + "," + quadButton("_acceptButton", 200, 300) +
                               R"(,{"type":"sprite","name":"_imageHolder","params":{"x":100,"y":60}})"));
        record<SettingsComponentViewer>(f, SETTINGS, [this](SettingsComponentViewer& v, IBaseController* p) {
            // The three store addresses differ, so the page that gets opened tells which branch
            // was taken. Opening goes to the pages list, and nothing leaves the test.
            SettingsComponentController::Services s;
            s.user = &user;
            s.statistics = &statistics;
            s.saveUser = [this] { ++saves; };
            s.platform = _platform;
            s.androidStorePage = "https://store.example/wispendale";
            s.iosStorePage = "https://apps.example/app/";
            s.platformAppID = "42";
            s.desktopStorePage = "https://wispendale.example/rate";
            s.openPage = [this](const std::string& page) { pages.push_back(page); };
            return std::make_shared<SettingsComponentController>(v, p, s);
        });
        record<SettingsButtonComponentViewer>(
            f, BUTTON, [](SettingsButtonComponentViewer& v, IBaseController* p) { return std::make_shared<SettingsButtonComponentController>(v, p); });
        record<SettingsGameComponentViewer>(f, PANEL, [this](SettingsGameComponentViewer& v, IBaseController* p) {
            SettingsGameComponentController::Services s;
            s.user = &user;
            s.statistics = &statistics;
            s.saveUser = [this] { ++saves; };
            return std::make_shared<SettingsGameComponentController>(v, p, s);
        });
        record<ComingSoonComponentViewer>(
            f, SOON, [](ComingSoonComponentViewer& v, IBaseController* p) { return std::make_shared<ComingSoonComponentController>(v, p); });
        // Empty windows for the keys that the buttons open. Their depth of 40000 puts them above
        // the windows under test at 20011.
        for (const char* key : {"component_report", "component_personal_data", "component_end_level_message"}) f.add(key, 40000);
        f.initHud();
    }
    template <class V>
    std::shared_ptr<V> viewer(const char* key) {
        return std::dynamic_pointer_cast<V>(f.manager.takeComponent(key));
    }
    void show(const char* key) {
        f.manager.show(key);
        f.tick();
    }
    // Picks the records by their action name in str2 and keeps the order in which they were sent,
    // so a result of 0 then 1 reads as muted first and unmuted second.
    std::vector<int> int1Of(const std::string& action) const {
        std::vector<int> out;
        for (const Value& r : statistics.records) {
            if (r["str2"].asString() == action) out.push_back(static_cast<int>(r["int1"].asNumber()));
        }
        return out;
    }

    MapHudFixture f;
    UserData user;
    RecordingStatistics statistics;
    int saves = 0;
    std::vector<std::string> pages;

private:
    std::string _platform;
};

TEST_F(ServiceWindows, EachSwitchMutesThenUnmutesSavesEachTimeAndReportsTheNewState) {
    struct Case {
        const char* action;
        bool sound;
    };
    for (const Case c : {Case{"sound", true}, Case{"music", false}}) {
        SCOPED_TRACE(c.action);
        // Both rounds use the same fixture, so the records and the save count start over. The
        // profile needs no reset, because the second tap of a round unmutes again.
        statistics.records.clear();
        saves = 0;
        show(SETTINGS);
        auto view = viewer<SettingsComponentViewer>(SETTINGS);
        const auto& button = c.sound ? view->soundButton() : view->musicButton();
        const auto& on = c.sound ? view->soundOn() : view->musicOn();
        const auto& off = c.sound ? view->soundOff() : view->musicOff();
        EXPECT_TRUE(on->visible());
        EXPECT_FALSE(off->visible());
        f.tap(*button);
        EXPECT_EQ(c.sound ? user.getSoundMuted() : user.getMusicMuted(), true);
        EXPECT_EQ(c.sound ? f.sounds.manager.isAllSoundMuted() : f.sounds.manager.isMusicMuted(), true);
        EXPECT_FALSE(c.sound ? user.getMusicMuted() : user.getSoundMuted()) << "the other switch is untouched";
        EXPECT_FALSE(on->visible());
        EXPECT_TRUE(off->visible());
        f.tap(*button);
        EXPECT_FALSE(c.sound ? user.getSoundMuted() : user.getMusicMuted());
        EXPECT_FALSE(c.sound ? f.sounds.manager.isAllSoundMuted() : f.sounds.manager.isMusicMuted());
        EXPECT_EQ(saves, 2);
        // The record carries the state after the tap, 0 for muted and 1 for sounding, and not the
        // state before it.
        EXPECT_EQ(int1Of(c.action), (std::vector<int>{0, 1}));
        ASSERT_EQ(statistics.records.size(), 2u);
        for (const Value& r : statistics.records) {
            EXPECT_EQ(r["str1"].asString(), SETTINGS);
            EXPECT_TRUE(r["str3"].isString() && r["str3"].asString().empty()) << "no level is open";
        }
        EXPECT_EQ(f.sounds.plays("tap"), 0) << "the switches play nothing of their own";
        // The window is closed so that the next round begins with a real show, which sets the
        // switch pictures from the profile.
        f.manager.hide(SETTINGS);
    }
}

TEST_F(ServiceWindows, TheSettingsButtonOpensAndClosesTheWindowWhoseButtonsOpenTheirWindows) {
    show(BUTTON);
    const auto& button = viewer<SettingsButtonComponentViewer>(BUTTON)->settingsButton();
    f.tap(*button);
    f.tick();
    EXPECT_TRUE(f.manager.isOpened(SETTINGS));
    EXPECT_EQ(f.sounds.plays("tap"), 1);
    auto view = viewer<SettingsComponentViewer>(SETTINGS);
    f.tap(*view->reportButton());
    EXPECT_TRUE(f.manager.isOpened("component_report"));
    f.tap(*view->personalDataButton());
    EXPECT_TRUE(f.manager.isOpened("component_personal_data"));
    EXPECT_TRUE(f.manager.isOpened(SETTINGS)) << "the window stays open beneath them";
    f.manager.hide("component_report");
    f.manager.hide("component_personal_data");
    // The same button closes the window when it is open. The count of tap sounds goes from 1 to 2
    // here, so the report and personal data buttons added none in between.
    f.tap(*button);
    EXPECT_FALSE(f.manager.isOpened(SETTINGS));
    EXPECT_EQ(f.sounds.plays("tap"), 2);
    show(SETTINGS);
    f.tap(*view->closeButton());
    EXPECT_FALSE(f.manager.isOpened(SETTINGS));
    EXPECT_EQ(f.sounds.plays("tap"), 3);
}

// The rate button picks its page by the build's platform and sends its record either way; a
// computer, without a store application, has the game's page on the web.
TEST(SettingsRate, ThePlatformPicksThePageAndTheRecordIsAlwaysSent) {
    struct Case {
        const char* platform;
        const char* page;
    };
    for (const Case c : {Case{"desktop", "https://wispendale.example/rate"}, Case{"web", ""},
                         Case{"android", "https://store.example/wispendale"}, Case{"ios", "https://apps.example/app/id42"}}) {
        SCOPED_TRACE(c.platform);
        // TEST_F builds its fixture without arguments, so a platform can be passed only by
        // building the object here. The test base class leaves TestBody abstract, and the empty
        // one makes the struct a complete type that can be created.
        struct Window : ServiceWindows {
            explicit Window(const char* platform) : ServiceWindows(true, platform) {}
            void TestBody() override {}
        } w(c.platform);
        w.show(SETTINGS);
        w.f.tap(*w.viewer<SettingsComponentViewer>(SETTINGS)->rateButton());
        // A case with an empty page expects that nothing was opened. For ios the page is put
        // together from the store address, the letters id and the application number 42, giving an
        // ending of id42.
        EXPECT_EQ(w.pages, c.page[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.page});
        // Checked for each platform, including the one that opens no page: the press is reported
        // whatever came of it.
        ASSERT_EQ(w.statistics.records.size(), 1u);
        EXPECT_EQ(w.statistics.records[0]["str2"].asString(), "rateButton");
        EXPECT_EQ(w.statistics.records[0]["str4"].asString(), c.platform);
        EXPECT_EQ(w.statistics.records[0]["int1"].asNumber(), 1);
        EXPECT_TRUE(w.f.manager.isOpened(SETTINGS));
    }
}

TEST(SettingsWithoutPersonalData, TheWindowWorksWithoutThatButton) {
    struct Window : ServiceWindows {
        Window() : ServiceWindows(false) {}
        void TestBody() override {}
    } w;
    w.show(SETTINGS);
    auto view = w.viewer<SettingsComponentViewer>(SETTINGS);
    EXPECT_EQ(view->personalDataButton(), nullptr);
    w.f.tap(*view->soundButton());
    EXPECT_TRUE(w.user.getSoundMuted());
    // The first letter is left off so that the search finds both personalData and PersonalData. A
    // layout without the button must not leave a complaint in the log.
    for (const std::string& line : w.f.logs.lines()) EXPECT_EQ(line.find("ersonalData"), std::string::npos) << line;
}

TEST_F(ServiceWindows, TheInLevelPanelFoldsOnABoardTouchNotOnItsSwitchesAndStartsFoldedEachShow) {
    // The level's name is set on the current game without opening a level, so the record checked
    // below can have taken it only from the profile.
    user.m_currentGame().m_levelIdent(Writer::key(), std::string("007"));
    show(PANEL);
    auto view = viewer<SettingsGameComponentViewer>(PANEL);
    auto controller = std::dynamic_pointer_cast<SettingsGameComponentController>(f.manager.takeController(PANEL));
    // The three signs of folding must agree: the controller's flag, the container's visibility and
    // the fold button's place. Unfolding moves the button 24 to the left, from 5 to -19.
    auto folded = [&](bool expected) {
        EXPECT_EQ(controller->isOpened(), !expected);
        EXPECT_EQ(view->container()->visible(), !expected);
        EXPECT_EQ(view->settingsButton()->x(), expected ? 5 : -19);
    };
    folded(true);
    f.tap(*view->settingsButton());
    folded(false);
    // The touch that works a switch also reaches the stage, so the panel has to tell its own
    // switches from the board or it would fold under the player's finger.
    f.tap(*view->soundButton());
    folded(false);
    EXPECT_TRUE(user.getSoundMuted());
    EXPECT_FALSE(view->soundOnImage()->visible());
    ASSERT_EQ(statistics.records.size(), 1u);
    EXPECT_EQ(statistics.records[0]["str1"].asString(), PANEL);
    EXPECT_EQ(statistics.records[0]["str3"].asString(), "007") << "the level is named even with no level open";
    EXPECT_TRUE(statistics.records[0]["str4"].isNull());
    EXPECT_EQ(statistics.records[0]["int1"].asNumber(), 0);
    // A touch on the board folds it; one on the fold button toggles it through that button.
    f.tap(*f.stage); // the middle of the stage, on the board
    folded(true);
    f.tap(*view->settingsButton());
    folded(false);
    // The alert opens over an unfolded panel, which stays as it is until the alert goes.
    f.tap(*view->exitButton());
    EXPECT_TRUE(f.manager.isOpened("component_end_level_message"));
    folded(false);
    // The alert gone without a touch (the back key takes its cancel): the panel folds with it.
    f.manager.hide("component_end_level_message");
    f.tick();
    folded(true);
    // Hidden unfolded, shown again folded; one press unfolds it.
    f.tap(*view->settingsButton());
    folded(false);
    // Hidden while unfolded, so the folded state after the next show comes from the show itself
    // and not from an earlier touch.
    f.manager.hide(PANEL);
    show(PANEL);
    folded(true);
    EXPECT_TRUE(view->soundOffImage()->visible()) << "the switches show the profile's flags again";
    f.tap(*view->settingsButton());
    folded(false);
    // Of everything done above, the one tap on the sound switch asked for a save. Folding, the
    // exit button and the repeated shows write nothing.
    EXPECT_EQ(saves, 1);
}

TEST_F(ServiceWindows, TheComingSoonPictureComesWithTheNextCompletedLoadAndIsKeptForTheNextShow) {
    show(SOON);
    auto view = viewer<ComingSoonComponentViewer>(SOON);
    EXPECT_EQ(view->image(), nullptr);
    EXPECT_EQ(view->imageHolder()->numChildren(), 0);
    // A rebuild on resize does not listen twice.
    f.stage->fitToWindow(1024, 650);
    f.tick();
    // The first completed load finds no picture, and the window must go on listening, since the
    // second one is expected to bring it.
    f.loader.dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
    EXPECT_EQ(view->image(), nullptr) << "a load without the picture brings nothing";
    f.loader.core().addTexture(ComingSoonComponentViewer::PICTURE, Texture::withSize(320, 180));
    f.loader.dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
    ASSERT_NE(view->image(), nullptr);
    const auto image = view->image();
    EXPECT_EQ(view->imageHolder()->numChildren(), 1);
    // The picture takes no touches, so it cannot get in the way of the window's buttons.
    EXPECT_FALSE(image->touchable());
    f.tap(*view->closeButton());
    EXPECT_FALSE(f.manager.isOpened(SOON));
    // Closing takes the picture out of its holder, but the viewer keeps the image. The next show
    // puts that same image back without waiting for another load.
    EXPECT_EQ(view->imageHolder()->numChildren(), 0);
    EXPECT_EQ(f.sounds.plays("tap"), 1);
    show(SOON);
    EXPECT_EQ(view->image(), image) << "the same image again";
    EXPECT_EQ(view->imageHolder()->numChildren(), 1);
    f.tap(*view->acceptButton());
    EXPECT_FALSE(f.manager.isOpened(SOON));
    // The accept button closes the window just as the close button does, and each adds one tap
    // sound.
    EXPECT_EQ(f.sounds.plays("tap"), 2);
}

} // namespace
} // namespace wsp::test

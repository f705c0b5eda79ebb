#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/AssetLoader.h"
#include "core/components/ComponentFixture.h"
#include "core/utils/ICashCounterViewer.h"
#include "core/utils/RavariUtils.h"
#include "level/IGameScreenController.h"
#include "map/IStarsComponentViewer.h"
#include "map/MapModuleUserData.h"
#include "map/finale/FinaleFixture.h"
#include "map/finale/MagicTimeComponentController.h"
#include "map/finale/MagicTimeComponentViewer.h"
#include "map/finale/SplashEndComponentController.h"
#include "map/finale/SplashEndComponentViewer.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/files/Files.h"
#include "platform/input/TouchEvent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextField.h"
#include "platform/render/StageShot.h"

namespace wsp::test {
namespace {

#ifdef WISPENDALE_ASSET_DIR

namespace fs = std::filesystem;

class ScreenStandIn : public TestController, public IGameScreenController {
public:
    using TestController::TestController;
    std::shared_ptr<IGameScene> gameScene() const override { return nullptr; }
    void gameReady() override {}
    void tryEndGame() override {}
    void onMagicTimeBeginned() override {}
    void onMagicTimeProcess(double) override {}
    void incrementValueFake(int) override {}
    // The one call that leaves a trace here. It arrives in the journal as
    // "component_game:closeGame", the line both tests wait for.
    void closeGame() override { note("closeGame"); }
    void handleTurnsPurchase(int32_t, const PurchaseTurnsStageBalance*) override {}
    void tryShowHintBtn() override {}
};

// A counter at the top of the screen: a dark plate with its value.
class CounterStandIn : public TestViewer, public ICashCounterViewer, public IStarsComponentViewer {
public:
    // One class answers for both the cash and the stars counter, so the same plate can be
    // registered under either key.
    CounterStandIn(const ComponentViewerArgs& args, BitmapFontPtr font, double x, std::int32_t value)
        : TestViewer(args), _value(value) {
        auto plate = std::make_shared<Quad>(150, 44, 0x2A2040);
        plate->setPosition(x, 12);
        addChild(plate);
        // The text is 140 wide on a plate of 150 and starts 5 to the right, which leaves an equal
        // margin on both sides.
        _text = std::make_shared<TextField>(140, 44, "", std::move(font), 26, 0xFFE070);
        _text->setPosition(x + 5, 12);
        _text->setHAlign(HAlign::Right);
        _text->setVAlign(VAlign::Center);
        addChild(_text);
        // Must follow the creation of _text, which write() dereferences.
        write();
    }
    void incrementValueFake(std::int32_t amount) override {
        // Adds to the shown number, while setFakeStarsValue below replaces it.
        _value += amount;
        write();
    }
    void setBlockUpdateText(bool) override {}
    // A point near the right end of the text and halfway down its height of 44. With the plate at
    // x = 680 and nothing above it shifted, that is (680 + 5 + 120, 12 + 22) = (805, 34) on the
    // stage.
    Point getTweenTargetPosition() const override { return _text->localToGlobal(Point{120, 22}); }
    void addAnimation() override {}
    void removeAnimation() override {}
    void updateRealValue() override {}
    void setFakeStarsValue(int value) override {
        _value = value;
        write();
    }
    Rectangle getStarGlobalBounds() const override {
        const Point at = getTweenTargetPosition();
        // A square of 20 around the flight target, so a star aimed at the middle of these bounds
        // ends at the same point.
        return Rectangle{at.x - 10, at.y - 10, 20, 20};
    }
    // The qualified name is needed: a plain setTouchable call would call this override again
    // without end.
    void setTouchable(bool touchable) override { TestViewer::setTouchable(touchable); }
    std::int32_t shownValue() const { return _value; }

private:
    void write() { _text->setText(std::to_string(_value)); }
    std::int32_t _value;
    std::shared_ptr<TextField> _text;
};

// The finale over a board on the generated pack: the game screen a stand-in showing the level's
// background and a board of gems, the splash and the overlay real, the counters stand-ins.
struct FinaleWorld {
    // The loader takes its scheduler from ui, so ui must be declared before it.
    explicit FinaleWorld(IRenderBackend& backend) : loader(ui.scheduler, &backend) {
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "textures/gui.png").string(), (pack / "textures/gui.xml").string(),
                                  (pack / "textures/chips.png").string(), (pack / "textures/chips.xml").string(),
                                  (pack / "textures/particles.png").string(), (pack / "textures/particles.xml").string(),
                                  (pack / "share/gui/MagicTime1.png").string(), (pack / "share/gui/MagicTime1_config.json").string(),
                                  (pack / "share/backgrounds/bg_1.png").string()});
        loader.loadQueue();
        // The loader was given the scheduler, so frames have to pass for the queue to finish
        // before its textures and configuration are used below.
        tick(30);
        std::string error;
        font = BitmapFont::fromFiles(backend, (pack / "fonts").string(), "marvin_bitmap", &error);
        // A font that failed to load stays null. A constructor can't end the test with an ASSERT,
        // so the test checks w.font itself.
        if (font) loader.core().addFont("marvin_bitmap", font);
        // The strings come from the source tree, the layouts below from the asset pack.
        loader.core().addObject("strings", Value::parseJson(Files::readText(fs::path(WISPENDALE_SOURCE_DIR) / "data/strings.json")));
        for (const char* layout : {"component_magic_time", "component_splash_end"}) {
            loader.core().addObject(layout, Value::parseJson(Files::readText(pack / "data/layouts" / (std::string(layout) + ".json"))));
        }
        // Made after the queue has run, because it builds on the MagicTime1 assets in the loader.
        // The overlay's viewer creates its movies from it.
        magic = std::make_unique<LibraryAssetManager>(loader, "MagicTime1");
        user.readExternal(Value::parseJson(R"({"coin": {"type": "coin", "value": 4}, "cash": {"type": "cash", "value": 120}})"));

        add("component_game", 1000, [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<ScreenStandIn>(v, p, ui.journal);
        });
        ui.registry.registeredComponents().insert_or_assign(
            "component_splash_end",
            std::make_shared<ComponentRegistryInfo>(
                "component_splash_end",
                [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                    return std::make_shared<SplashEndComponentController>(v, p);
                },
                [this](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                    // The splash draws its random numbers from the world, so its effects take the
                    // same course in each run and the pictures can be compared.
                    return std::make_shared<SplashEndComponentViewer>(a, [this] { return nextRandom(); });
                },
                30030, 0, true, false));
        ui.registry.registeredComponents().insert_or_assign(
            "component_magic_time",
            std::make_shared<ComponentRegistryInfo>(
                "component_magic_time",
                [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                    MagicTimeComponentController::Services s;
                    s.user = &user;
                    // Read when the overlay is created, so a test that sets events has to do it
                    // before showing component_magic_time.
                    s.events = events;
                    return std::make_shared<MagicTimeComponentController>(v, p, s);
                },
                [this](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                    return std::make_shared<MagicTimeComponentViewer>(
                        a, [this](const std::string& movie) { return RavariUtils::createQuavleAnimation(movie, *magic, ui.scheduler); });
                },
                30031, 0, false, false));
        // The starting values repeat the profile's cash of 120 and coin of 4.
        counter("component_main_cash", 15000, 850, 120);
        counter("component_main_star", 9001, 680, 4);
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        options.services = &services;
        services.componentManager = &ui.manager;
        services.loader = &loader;
        services.scheduler = &ui.scheduler;
        services.stage = ui.stage.get();
        // The services are complete by now, and the components are registered. Nothing may be
        // shown before this call.
        ui.manager.init(loader, nullptr, *ui.stage, &ui.system, options);
        ui.manager.show("component_game");
        tick(2);
        // Draws into the viewer of the game screen, so it has to wait until that component has
        // been shown.
        fillBoard();
    }

    void add(const std::string& key, std::int32_t depth, ComponentRegistryInfo::ControllerFactory controller) {
        ui.registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key, std::move(controller),
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<TestViewer>(a); },
                     depth, 0, false, false));
    }
    void counter(const std::string& key, std::int32_t depth, double x, std::int32_t value) {
        ui.registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key,
                     [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         return std::make_shared<BaseComponentController>(v, p);
                     },
                     [this, x, value](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                         // The font is taken from the world when the viewer is made, not when the
                         // counter is registered.
                         return std::make_shared<CounterStandIn>(a, font, x, value);
                     },
                     depth, 0, false, false));
    }
    void fillBoard() {
        auto viewer = ui.manager.takeComponent("component_game");
        // Without the texture the board is simply drawn on an empty background.
        if (TexturePtr bg = loader.getTexture("bg_1")) {
            auto picture = std::make_shared<Image>(bg);
            picture->setSize(1024, 650);
            viewer->addChild(picture);
        }
        const char* gems[] = {"gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_6"};
        for (int cell = 0; cell < 64; ++cell) {
            // Eight columns by eight rows at a pitch of 62, which leaves 2 between tiles of 60.
            // Cell 10 is column 2 of row 1: x = 262 + 124 = 386, y = 80 + 62 = 142.
            const double x = 262 + (cell % 8) * 62, y = 80 + (cell / 8) * 62;
            // Row plus column is odd on every second tile, which gives the chequered pattern.
            auto tile = std::make_shared<Quad>(60, 60, (cell / 8 + cell % 8) % 2 ? 0x3A5A9A : 0x4A6AAA);
            tile->setPosition(x, y);
            viewer->addChild(tile);
            // Modulo 6 the index moves by 1 from column to column and by 57, that is 3, from row
            // to row, so no two touching cells in a row or column show the same gem. Row 0 starts
            // with index 0, row 1 with 3.
            if (TexturePtr t = loader.getTexture(gems[(cell * 7 + cell / 8) % 6])) {
                auto gem = std::make_shared<Image>(t);
                gem->setSize(52, 52);
                // A gem of 52 moved by 4 sits in the middle of its tile of 60.
                gem->setPosition(x + 4, y + 4);
                viewer->addChild(gem);
            }
        }
    }
    double nextRandom() {
        // Keeps the fraction of seed * 9.7, so the result lies in [0, 1). From 0.37 comes 3.589,
        // hence 0.589, then 5.7133, hence 0.7133. The start value is fixed, so the sequence is
        // too.
        seed = seed * 9.7 - static_cast<int>(seed * 9.7);
        return seed;
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The tests measure time as differences of this counter divided by 60, so frames must
            // pass through tick() and not through the scheduler directly.
            ++frame;
            ui.scheduler.advanceTime(kFrame);
        }
    }
    MagicTimeComponentController& overlay() {
        // Like the two viewers below it is dereferenced unchecked, so the component must have been
        // shown before.
        return *std::dynamic_pointer_cast<MagicTimeComponentController>(ui.manager.takeController("component_magic_time"));
    }
    MagicTimeComponentViewer& overlayView() {
        return *std::dynamic_pointer_cast<MagicTimeComponentViewer>(ui.manager.takeComponent("component_magic_time"));
    }
    SplashEndComponentViewer& splashView() {
        return *std::dynamic_pointer_cast<SplashEndComponentViewer>(ui.manager.takeComponent("component_splash_end"));
    }
    // Valid only while the stars counter is open. The world registers it but doesn't show it; in
    // the first test it is read once the finale has begun.
    CounterStandIn& stars() { return *dynamic_cast<CounterStandIn*>(ui.manager.takeComponent("component_main_star").get()); }
    void tap() {
        Touch touch;
        // The event goes straight to the stage as a finished touch, with no begin phase before it
        // and no search for the object under the point.
        touch.phase = TouchPhase::Ended;
        touch.globalX = 500;
        touch.globalY = 300;
        touch.target = ui.stage.get();
        TouchEvent event({touch});
        ui.stage->dispatchEvent(event);
    }
    PixelImage shoot(IRenderBackend& backend, const std::string& name) {
        return test::shootStage(backend, *ui.stage, name);
    }

    ComponentFixture ui;
    AssetLoader loader;
    ApplicationServices services;
    BitmapFontPtr font;
    std::unique_ptr<LibraryAssetManager> magic;
    MapModuleUserData user;
    IEventsController* events = nullptr;
    double seed = 0.37;
    long frame = 0;
};

// The road of a won main-map level from the splash to the close, with a look at the burn, the
// guide counting and the finale's prompt.
TEST(MagicTimeFinale, AMainMapWinFromTheSplashToTheCloseWithScreenshots) {
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "finale", &error);
    ASSERT_TRUE(backend) << error;
    FinaleWorld w(*backend);
    ASSERT_TRUE(w.font);
    w.ui.manager.show("component_splash_end", Value(50));
    w.ui.manager.show("component_magic_time");
    // Bonus cash arrives while the text burns.
    for (int f = 0; f < 171; ++f) {
        // True for f = 60, 80, 100, 120, 140 and 160, so six units arrive. With the 50 given to
        // the splash the counter must end at 56.
        if (f > 40 && f % 20 == 0) w.overlay().incrementCollectedValue(1, true);
        w.tick();
    }
    ASSERT_TRUE(w.overlayView().fairy());
    EXPECT_TRUE(w.splashView().flame()) << "mid-burn";
    w.shoot(*backend, "finale_splash_burn");
    // Brings the total to 301 frames, about five seconds, by which time the burn is over and the
    // counting has ended.
    for (int f = 0; f < 130; ++f) w.tick();
    EXPECT_EQ(w.overlay().currentAnimationPhase(), 1);
    EXPECT_EQ(w.overlayView().counterText()->text(), "56") << "6 bonus units and the splash's 50";
    w.shoot(*backend, "finale_guide_counting");

    w.overlay().showMagicTimeEndAnimation(0.3);
    w.tick();
    // The profile already holds 4 with the won star included, so the counter shows one less until
    // the star lands.
    EXPECT_EQ(w.stars().shownValue(), 3) << "the won star is still on its way";
    // Measured from here, one frame into the finale. The loops below stop 300 frames after their
    // start, so a prompt or a close that never comes fails an assertion and doesn't hang the test.
    const long finaleFrame = w.frame;
    while (!w.overlayView().prompt() && w.frame < finaleFrame + 300) w.tick();
    ASSERT_TRUE(w.overlayView().prompt());
    ASSERT_TRUE(w.overlayView().star());
    const int in = w.overlayView().star()->getSequenceLength("in");
    // The delay of 0.3 s is 18 frames, followed by the length of the star's "in" sequence, with 3
    // frames of tolerance.
    EXPECT_NEAR(w.frame - finaleFrame, 18 + in, 3) << "the prompt waits for the star's in";
    EXPECT_TRUE(w.overlayView().finalText());
    EXPECT_TRUE(w.overlayView().diamond());
    w.tick(30);
    const DisplayObject* counterHolder = w.overlayView().fairy()->getPlaceholder("text_placeholder");
    ASSERT_NE(counterHolder, nullptr);
    // A negative y is above the origin of the guide's movie.
    EXPECT_LT(counterHolder->y(), -150) << "the counter stands above the guide's head";
    w.shoot(*backend, "finale_prompt");

    // Read before the tap, while the star is certain to be there.
    const double out = w.overlayView().star()->getSequenceDuration("out");
    w.tap();
    const long tapFrame = w.frame;
    // Only lines written after the tap are searched for the close.
    const std::size_t from = w.ui.journal.size();
    bool closed = false;
    while (!closed && w.frame < tapFrame + 300) {
        w.tick();
        for (std::size_t i = from; i < w.ui.journal.size(); ++i) closed = closed || w.ui.journal[i] == "component_game:closeGame";
    }
    ASSERT_TRUE(closed);
    // Half of the star's "out" sequence and then 0.98 s, again within 3 frames.
    EXPECT_NEAR((w.frame - tapFrame) / 60.0, out * 0.5 + 0.28 + 0.5 + 0.2, 3.0 / 60);
    EXPECT_EQ(w.stars().shownValue(), 4) << "the star has arrived";
    EXPECT_FALSE(w.ui.manager.isOpened("component_magic_time"));
    // The coins' flight ends on its own.
    w.tick(120);
}


// The finale's branches: a level-cap level shows the key, which does not fly, and leaves 0.58 s
// after the tap; an event map shows no star and takes the tap at once; both close the level.
TEST(MagicTimeFinale, LevelCapAndEventMapBranches) {
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "finale_branches", &error);
    ASSERT_TRUE(backend) << error;
    for (const char* branch : {"levelcap", "eventmap"}) {
        // A new world for each branch, so no opened component or profile state carries over; only
        // the backend is shared.
        FinaleWorld w(*backend);
        auto event = std::make_shared<EventData>();
        auto proto = std::make_shared<EventPrototype>();
        // The branch name becomes the prototype's type, giving {"ident": "e", "type": "levelcap"}
        // in the first round.
        proto->readExternal(Value::parseJson(std::string(R"({"ident": "e", "type": ")") + branch + "\"}"));
        event->m_proto(FinaleKeys::model(), proto);
        FinaleEvents events;
        // A level-cap level needs the event both in the profile and among the magic time entries;
        // the event map is recognised with the profile's field alone and leaves the entries empty.
        if (std::string(branch) == "levelcap") {
            w.user.levelCapEventEntered = event;
            events.entries.emplace_back(event, nullptr);
        } else {
            w.user.enteredMapEvent = event;
        }
        w.events = &events;
        w.ui.manager.show("component_magic_time");
        w.tick(40);
        w.overlay().showMagicTimeEndAnimation(0.3);
        // 18 frames of delay and one more, so the event map's prompt must be there on the first
        // frames after the delay.
        w.tick(19);
        if (std::string(branch) == "eventmap") {
            EXPECT_TRUE(w.overlayView().prompt()) << branch << ": the prompt at once";
            EXPECT_FALSE(w.overlayView().star()) << branch;
        } else {
            ASSERT_TRUE(w.overlayView().star()) << branch;
            // star() returns whichever prize the finale shows, so only the movie's name tells a
            // key from a star.
            EXPECT_EQ(w.overlayView().star()->movie()->name(), "MagicTime_key") << branch;
        }
        EXPECT_FALSE(w.ui.manager.isOpened("component_main_star")) << branch << ": no stars counter off the main map";
        w.tick(60);
        // Checked first, because the tap has to reach a finale that is already waiting for it.
        ASSERT_TRUE(w.overlayView().waitingForTap()) << branch;
        const auto key = w.overlayView().star();
        // On the event map there is no prize, so the point stays at its default and the position
        // checks below are skipped.
        const Point before = key ? Point{key->x(), key->y()} : Point{};
        w.tap();
        const long tapFrame = w.frame;
        const std::size_t from = w.ui.journal.size();
        bool closed = false;
        while (!closed && w.frame < tapFrame + 300) {
            w.tick();
            for (std::size_t i = from; i < w.ui.journal.size(); ++i) closed = closed || w.ui.journal[i] == "component_game:closeGame";
        }
        ASSERT_TRUE(closed) << branch;
        // 1.28 s in all, or 76.8 frames. The last 0.5 and 0.2 also close the sum for the main map;
        // only the part before them differs.
        EXPECT_NEAR((w.frame - tapFrame) / 60.0, 0.58 + 0.5 + 0.2, 3.0 / 60) << branch;
        if (key) {
            EXPECT_EQ(key->x(), before.x) << branch << ": the key does not fly";
            EXPECT_EQ(key->y(), before.y) << branch;
        }
        // Gives animations that outlast the close time to finish before the world is destroyed.
        w.tick(120);
    }
}

#endif

} // namespace
} // namespace wsp::test

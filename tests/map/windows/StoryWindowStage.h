/*
 * Sets up a complete software-drawn stage on which the story windows can be shown, driven and
 * photographed without the game around them. The constructor loads the generated pack, registers
 * the cinema, movie and decor choice components and initialises the component manager, so a test
 * can show a window straight away. From then on the test moves everything by hand: frames go
 * through the scheduler, touches through the touch processor, and one clock in seconds is shared
 * by touches and sound. Statistics and sounds are replaced by recorders whose contents a test can
 * read back.
 */
#pragma once

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistry.h"
#include "core/sound/ISoundChannel.h"
#include "core/sound/ISoundSource.h"
#include "core/sound/SoundItem.h"
#include "core/sound/SoundManager.h"
#include "core/support/LogCapture.h"
#include "map/windows/CinemaComponentController.h"
#include "map/windows/CinemaComponentViewer.h"
#include "map/windows/DecorChoiceComponentController.h"
#include "map/windows/DecorChoiceComponentViewer.h"
#include "map/windows/MovieComponentController.h"
#include "map/windows/MovieComponentViewer.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/render/StageShot.h"

namespace wsp::test {

// Length of one frame in seconds; run() divides by it, so 1.5 seconds become 90 frames.
constexpr double kStoryFrame = 1.0 / 60.0;

// Keeps extra events for a test to read and ignores the other statistics calls.
class StoryStatistics : public BaseController, public IStatisticController {
public:
    StoryStatistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    // The record is flattened to its type and three strings joined by single spaces, so a test can
    // compare one line of text.
    void sendExtraEvent(Value record) override {
        records.push_back(record["event_type"].asString() + " " + record["str1"].asString() + " " + record["str2"].asString() + " " +
                          record["str3"].asString());
    }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<std::string> records;
};

// A sound that counts its starts and stops.
class CountedSound : public ISoundSource {
public:
    // Refers back to the sound that made it, so that sound must outlive the channel. Every call of
    // stop() is counted, including a repeated one on the same channel.
    class Channel : public ISoundChannel {
    public:
        explicit Channel(CountedSound& owner) : _owner(owner) {}
        void stop() override { ++_owner.stops; }
        void setVolume(double) override {}
        double position() const override { return 0; }

    private:
        CountedSound& _owner;
    };
    // The arguments are ignored: each call counts one start and hands out a new channel.
    std::shared_ptr<ISoundChannel> play(double, int, double) override {
        ++starts;
        return std::make_shared<Channel>(*this);
    }
    int starts = 0;
    int stops = 0;
};

// The story windows over the generated pack (font, GUI atlas, texts, their layouts, the GUI
// animation library) on a software-drawn stage of the given size.
class StoryStage {
public:
    // The sound manager's clock is this stage's `now`, turned from seconds into milliseconds.
    explicit StoryStage(double width = 1024, double height = 650)
        : stage(std::make_shared<Stage>(width, height)),
          backend(createRenderBackend(RenderBackendKind::Software, static_cast<int>(width), static_cast<int>(height), "story", nullptr)),
          loader(scheduler, backend.get()), manager(registry, scheduler, activity, *stage),
          sound(scheduler, loader, [this] { return now * 1000; }) {
        const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
        // The loop variable is a std::string, not a char pointer, so that the extension can be
        // appended with +.
        for (const std::string font : {"marvin_bitmap", "MarvinRound"}) {
            loader.enqueueWithName(false, (pack / "fonts" / (font + ".json")).string(), font, std::nullopt, true, "font");
            loader.enqueueWithName(false, (pack / "fonts" / (font + ".png")).string(), std::nullopt, std::nullopt, true);
        }
        for (const char* file : {"textures/gui.png", "textures/gui.xml", "data/strings.json"}) {
            loader.enqueueWithName(false, (pack / file).string(), std::nullopt, std::nullopt, true);
        }
        // The picture and its config go in as a pair; the library is opened further down by the
        // name "gui_animations".
        loader.addToQueue(false, {(pack / "share/gui/gui_animations.png").string(), (pack / "share/gui/gui_animations_config.json").string()});
        loader.loadQueue();
        // Loading advances with the scheduler, so it gets 30 frames, half a second. The scheduler
        // is stepped directly and not through tick(), which leaves `now` at 0 when a test begins.
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(kStoryFrame);
        // Layouts are read straight from disk and stored under the component's name, which for the
        // three windows is the same key they are registered with below.
        for (const char* name : {"component_cinema", "component_animation_movie", "component_decor_choice", "control_tutorial_text_view"}) {
            loader.core().addObject(name, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(name) + ".json"))));
        }
        gui = std::make_shared<LibraryAssetManager>(loader, "gui_animations");
        // These are plain pointers into this object, so the services are usable only while the
        // stage exists.
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;
        services.sound = &sound;
        // The same source object goes to the sound manager and into `sounds`, so a test can look
        // up an id and read how often it was started and stopped.
        for (const char* id : {"decor_select", "decor_apply", "tap"}) {
            auto source = std::make_shared<CountedSound>();
            sounds[id] = source;
            sound.soundItems[id] = std::make_shared<SoundItem>(id, source, SoundItem::Finished{});
        }
        // The three windows have neighbouring depths: cinema 29999, decor choice 30000, movie
        // 30001. The static_cast in each controller factory relies on the viewer factory of the
        // same record making that very type.
        add(CustomNames::CINEMA, 29999,
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<CinemaComponentController>(static_cast<CinemaComponentViewer&>(v), p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<CinemaComponentViewer>(a); });
        add(CustomNames::MOVIE, 30001,
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<MovieComponentController>(static_cast<MovieComponentViewer&>(v), p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<MovieComponentViewer>(a); });
        add(CustomNames::DECOR, 30000,
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                // This controller also gets the statistics recorder, which is why its factory
                // captures the stage while the other two capture nothing.
                return std::make_shared<DecorChoiceComponentController>(static_cast<DecorChoiceComponentViewer&>(v), p, &statistics);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<DecorChoiceComponentViewer>(a);
            });
        // Initialisation comes last, when the registry, the layouts and the services are filled.
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        options.services = &services;
        manager.init(loader, gui.get(), *stage, nullptr, options);
    }

    // Pictures on the stage and in pending calls go before the backend that holds their pixels.
    ~StoryStage() {
        // Members are destroyed in reverse order of declaration, so the backend would go before
        // the stage and the scheduler. Both are therefore emptied here, while the backend still
        // exists.
        stage->removeChildren();
        scheduler.clear();
    }

    struct CustomNames {
        static constexpr const char* CINEMA = "component_cinema";
        static constexpr const char* MOVIE = "component_animation_movie";
        static constexpr const char* DECOR = "component_decor_choice";
    };

    void add(const std::string& key, std::int32_t depth, ComponentRegistryInfo::ControllerFactory controller,
             ComponentRegistryInfo::ViewerFactory viewer) {
        // A second call with the same key replaces the earlier record.
        registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(key, std::move(controller), std::move(viewer), depth));
    }

    // The pack's movie bundle, loaded as the scenario plan loads it.
    void loadMovieBundle(const std::string& bundle = "movie_chapter_1") {
        const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "share/map/animations" / (bundle + ".png")).string(),
                                  (pack / "share/map/animations" / (bundle + "_config.json")).string()});
        loader.loadQueue();
        // Half a second for the load to finish; unlike the loading in the constructor, this also
        // moves `now`.
        tick(30);
    }

    // The manager's answer is dereferenced unchecked, so the key must name a component it holds. A
    // viewer of another type throws std::bad_cast.
    template <class T>
    T& viewer(const char* key) {
        return dynamic_cast<T&>(*manager.takeComponent(key));
    }
    template <class T>
    T& controller(const char* key) {
        return dynamic_cast<T&>(*manager.takeController(key));
    }

    // The scheduler and `now` advance together, so the times given to touches and sound keep step
    // with the frames drawn.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scheduler.advanceTime(kStoryFrame);
            now += kStoryFrame;
        }
    }
    // Rounded, not cut off: 0.6 seconds is 36 frames, even if the division lands a hair below 36.
    void run(double seconds) { tick(static_cast<int>(std::lround(seconds / kStoryFrame))); }

    // Press and release at one point, 0.05 seconds apart; `now` then moves past both so that a
    // following tap is later. No frame runs here, so whatever needs the scheduler happens at the
    // next tick().
    void tap(Point at = {300, 300}) {
        touches.pointer(0, TouchPhase::Began, at.x, at.y, now);
        touches.pointer(0, TouchPhase::Ended, at.x, at.y, now + 0.05);
        now += 0.1;
    }
    void tap(const DisplayObject& target) {
        // The bounds are taken in stage coordinates, the space in which pointer() is fed, and the
        // tap lands in their centre.
        const Rectangle b = target.getBounds(stage.get());
        tap(Point{b.x + b.width / 2, b.y + b.height / 2});
    }

    PixelImage shoot(const std::string& name) { return test::shootStage(*backend, *stage, name); }

    LogCapture logs;
    // The order of these members matters, as they are constructed in it: the loader needs the
    // scheduler and the backend, and the manager needs the registry, the scheduler, the gate and
    // the stage.
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<IRenderBackend> backend;
    AssetLoader loader;
    ComponentRegistry registry;
    ApplicationServices services;
    ComponentManager manager;
    SoundManager sound;
    // Built from the stage, so it has to stay declared after it.
    TouchProcessor touches{*stage};
    std::shared_ptr<LibraryAssetManager> gui;
    StoryStatistics statistics;
    std::map<std::string, std::shared_ptr<CountedSound>> sounds;
    double now = 0;
};

} // namespace wsp::test

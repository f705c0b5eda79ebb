#pragma once

// One start of the program's start-up over the content pack the build generates, in process: the
// asset folder is the application folder, the storage a fresh temporary folder.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/EmbedResources.h"
#include "app/LevelBot.h"
#include "app/StartupRunner.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/assets/AssetManager.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/display/Stage.h"
#include "platform/geom/Matrix.h"
#include "platform/input/TouchProcessor.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/store/InAppBilling.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp::realpack {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;
// A phone held upright; the 1080 x 1920 launch image fits it exactly at half size.
constexpr int W = 540, H = 960;
const fs::path kAssets = WISPENDALE_ASSET_DIR;

inline Value readJson(const fs::path& file) { return Value::parseJson(Files::readText(file)); }

// The level player waits for a save to reach the disk, which a worker thread writes in real
// time while frames here cost next to nothing: give it the time.
inline void letSavesLand(StartupRunner& runner) {
    if (LevelBot::savePending(runner)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A drag of the level player, in stage units, as a player's touch at the frame's time: down at
// its start, moved and up at its end.
inline void touchDrag(TouchProcessor& touches, const Stage& stage, Point from, Point to, int frame) {
    const Matrix toPixels = stage.stageToPixels();
    const double t = static_cast<double>(frame) / 60;
    const Point a = toPixels.transform(from), b = toPixels.transform(to);
    touches.pointer(0, TouchPhase::Began, a.x, a.y, t);
    touches.pointer(0, TouchPhase::Moved, b.x, b.y, t);
    touches.pointer(0, TouchPhase::Ended, b.x, b.y, t);
}

// One start over the real pack, with the program's embedded loading texts and tips. With a
// main-thread queue, so the runner makes its network side (the expansion-pack loader, no update
// host); the intro movie gets no player, so on a first run it completes on the next frame.
// Every error the asset store reports is collected.
class RealPackStart {
public:
    RealPackStart(bool savedState, const std::string& name, IRenderBackend* backend = nullptr,
                  std::string updateHost = {}, std::optional<std::uint64_t> sceneSeed = std::nullopt,
                  bool debugTools = false, std::string locale = "en_US",
                  std::vector<EnvironmentMediatorClass> mediators = {}, InAppBilling* billing = nullptr,
                  const IGameClock* gameClock = nullptr)
        : storage(fs::temp_directory_path() / ("wsp_realpack_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(storage);
        fs::create_directories(storage);
        if (savedState) fs::copy_file(kAssets / "data/state", storage / "state");
        config = std::make_unique<KeyValueStore>(storage, "WPDConfig");

        StartupRunner::Config c;
        c.scheduler = &scheduler;
        c.activity = &activity;
        c.stage = stage.get();
        c.backend = backend;
        c.folders = Folders(kAssets, storage);
        c.userId = "5526390041718427"; // last digit 7: group "b"
        c.clock = [this] { return static_cast<std::int64_t>(frames * 1000 / 60); };
        c.texts = EmbedResources::loadingStrings();
        c.tips = EmbedResources::loadingPhrases();
        c.mainQueue = &queue;
        c.config = config.get();
        c.updateHost = std::move(updateHost);
        c.clientVersion = "0.1.0";
        c.videoPlayer = [](const std::string&, std::function<void()>) -> std::unique_ptr<IVideoPlayer> { return nullptr; };
        c.random = [](std::size_t n) { return n - 1; };
        c.sceneSeed = sceneSeed;
        c.debugEnabled = debugTools;
        c.locale = std::move(locale);
        c.runtime = &runtime;
        c.registeredMediators = std::move(mediators);
        c.billing = billing;
        c.gameClock = gameClock;
        c.reportError = [this](const std::string& errorID, const std::string& stack, const std::string& text) {
            reportedErrors.push_back({errorID, stack, text});
        };
        if (backend != nullptr) {
            std::string error;
            c.font = BitmapFont::fromFiles(*backend, (kAssets / "fonts").string(), "MarvinRound", &error);
            EXPECT_TRUE(c.font) << error;
            auto picture = [&](const char* file) { return Texture::fromImage(*backend, loadPng((kAssets / file).string())); };
            c.launchImage = picture("1920.png");
            c.tipPanel = picture("loading_tip_panel.png");
            c.barBackground = picture("progress_bg.png");
            c.barFiller = picture("progress_filler.png");
            c.button = picture("loading_play_button.png");
            c.buttonPressed = picture("loading_play_button_down.png");
        }
        runner = std::make_unique<StartupRunner>(std::move(c));
        for (const char* type : {AssetManager::IO_ERROR, AssetManager::PARSE_ERROR}) {
            runner->loader().core().addEventListener(type, [this, type](const Event& event) {
                errors.push_back(std::string(type) + " " + event.data()["url"].asString() + ": " +
                                 event.data()["text"].asString());
            });
        }
    }
    ~RealPackStart() {
        runner.reset();
        config.reset(); // its worker may still be writing into the folder
        std::error_code ignored;
        fs::remove_all(storage, ignored);
    }

    void tick() {
        ++frames;
        queue.drain();
        scheduler.advanceTime(kFrame);
    }
    // For answers from a real socket: frames are bounded by wall time, not by count.
    void tickUntilScreenDownByWallClock() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (runner->loadingScreen() != nullptr && !runner->failed() && std::chrono::steady_clock::now() < deadline) {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool tickUntilScreenDown(int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            if (runner->loadingScreen() == nullptr || runner->failed()) return true;
            tick();
        }
        return false;
    }

    // Frames until the condition holds; false when it never did. The first quest's intro holds a
    // dialog: the player reads on with a tap a second.
    template <class F>
    bool tickUntil(F condition, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            tick();
            ComponentManager& manager = runner->componentManager();
            if (i % 60 == 59 && manager.isOpened("component_dialog")) tapMiddle();
        }
        return condition();
    }

    // A player's tap in the middle of the stage, as the level player reads a dialog on.
    void tapMiddle() {
        const Point middle{stage->stageWidth() / 2, stage->stageHeight() / 2};
        touchDrag(touches, *stage, middle, middle, static_cast<int>(frames));
    }

    fs::path storage;
    Scheduler scheduler;
    ActivityGate activity;
    MainThreadQueue queue;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(W, H);
    TouchProcessor touches{*stage};
    long long frames = 0;
    std::unique_ptr<KeyValueStore> config; // the application's "WPDConfig"
    std::unique_ptr<StartupRunner> runner;
    std::vector<std::string> errors;
    // Stands for the runtime's "activate" and "deactivate".
    EventDispatcher runtime;
    struct ReportedError {
        std::string errorID, stack, text;
    };
    // The error reports of the level scenes.
    std::vector<ReportedError> reportedErrors;
};

// The shipped base state with its first level won, so the first quest opens no level by itself.
inline void winFirstLevel(const fs::path& storage) {
    Value state = Value::parseJson(Files::readText(storage / "state"));
    Value levels = Value::array();
    for (const char* ident : {"001", "002"}) levels.push(Value::object({{"attempts", 1}, {"ident", ident}}));
    state.objectRef()["levelsCollection"].set("userLevels", levels);
    state.objectRef()["levelsCollection"].set("lastUserLevels", Value::array({"002"}));
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

// The shipped base state with levels 001 to `won` completed and the next one open.
inline void wonLevels(const fs::path& storage, int won) {
    Value state = Value::parseJson(Files::readText(storage / "state"));
    Value levels = Value::array();
    char ident[16] = {};
    for (int i = 1; i <= won + 1; ++i) {
        std::snprintf(ident, sizeof ident, "%03d", i);
        levels.push(Value::object({{"attempts", 1}, {"ident", ident}}));
    }
    state.objectRef()["levelsCollection"].set("userLevels", levels);
    state.objectRef()["levelsCollection"].set("lastUserLevels", Value::array({ident}));
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

// Every lesson learnt, so nothing but the test acts on a level.
inline void noLessons(const fs::path& storage) {
    Value state = readJson(storage / "state");
    Value lessons = Value::array();
    for (const char* file : {"tutorial_vertical.json", "tutorial_horizontal.json"}) {
        const Value tutorial = readJson(kAssets / "data/tutorials/b" / file);
        for (const Value& step : tutorial["steps"].asArray()) lessons.push(step["id"]);
    }
    state.set("completeUnrepeatableTutorialKeys", lessons);
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

// The first quest's intro already seen: its quest waits in the organizer, so no scenario plays
// over the map at start-up.
inline void seeTheIntro(const fs::path& storage) {
    Value state = readJson(storage / "state");
    Value quests = Value::array({Value::object({{"ident", "quest_tree_1"}, {"state", "new"}})});
    state.objectRef()["questsCollectionData"].set("userQuests", quests);
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

} // namespace wsp::realpack

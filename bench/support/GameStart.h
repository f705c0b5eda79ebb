#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/EmbedResources.h"
#include "app/StartupRunner.h"
#include "core/components/ComponentManager.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/core/Value.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/PngIO.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp::bench {

// The game's whole start-up over the generated pack, headless and in process, from a saved state
// of the benchmark's choosing to the map, as the benchmarks of the running game set it up. The
// clock is the wall clock and the loading budget the game's own 10 ms a frame, so the loads cost
// what they cost in the game; a scheduler pass is 1/60 s. The backend is the caller's and must
// outlive this.
class GameStart {
public:
    using Clock = std::chrono::steady_clock;

    // The storage folder is named after `name` and this process; `state` is the saved state the
    // player starts from.
    GameStart(IRenderBackend& backend, int width, int height, const std::string& name, const Value& state)
        : storage(std::filesystem::temp_directory_path() / ("wsp_bench_" + name + "_" + std::to_string(::getpid()))),
          stage(std::make_shared<Stage>(width, height)) {
        std::filesystem::remove_all(storage);
        std::filesystem::create_directories(storage);
        Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
        config = std::make_unique<KeyValueStore>(storage, "WPDConfig");

        StartupRunner::Config c;
        c.scheduler = &scheduler;
        c.activity = &activity;
        c.stage = stage.get();
        c.backend = &backend;
        c.folders = Folders(pack, storage);
        c.userId = "5526390041718427";
        c.clock = [this] { return static_cast<std::int64_t>(std::chrono::duration<double, std::milli>(Clock::now() - began).count()); };
        c.loadingBudgetMs = 10;
        c.texts = EmbedResources::loadingStrings();
        c.tips = EmbedResources::loadingPhrases();
        c.mainQueue = &queue;
        c.config = config.get();
        c.clientVersion = "0.1.0";
        c.videoPlayer = [](const std::string&, std::function<void()>) -> std::unique_ptr<IVideoPlayer> { return nullptr; };
        c.random = [](std::size_t n) { return n - 1; };
        c.sceneSeed = 1;
        std::string error;
        c.font = BitmapFont::fromFiles(backend, (pack / "fonts").string(), "MarvinRound", &error);
        auto picture = [&](const char* file) { return Texture::fromImage(backend, loadPng((pack / file).string())); };
        c.launchImage = picture("1920.png");
        c.tipPanel = picture("loading_tip_panel.png");
        c.barBackground = picture("progress_bg.png");
        c.barFiller = picture("progress_filler.png");
        c.button = picture("loading_play_button.png");
        c.buttonPressed = picture("loading_play_button_down.png");
        runner = std::make_unique<StartupRunner>(std::move(c));
    }
    ~GameStart() {
        runner.reset();
        config.reset(); // its worker may still be writing into the folder
        std::error_code ignored;
        std::filesystem::remove_all(storage, ignored);
    }
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // The pack's shipped saved state.
    static Value shippedState() { return Value::parseJson(Files::readText(std::filesystem::path(WISPENDALE_ASSET_DIR) / "data/state")); }
    // The shipped state with the first two levels won, so that no level opens by itself once the
    // map is up.
    static Value firstTwoLevelsWon() {
        Value state = shippedState();
        Value levels = Value::array();
        for (const char* ident : {"001", "002"}) levels.push(Value::object({{"attempts", 1}, {"ident", ident}}));
        state.objectRef()["levelsCollection"].set("userLevels", levels);
        state.objectRef()["levelsCollection"].set("lastUserLevels", Value::array({"002"}));
        return state;
    }

    void tick() {
        queue.drain();
        scheduler.advanceTime(1.0 / 60.0);
    }
    // The start-up until the map has stood `settleFrames` passes with no level opening; false
    // when it failed or the map never came.
    bool startToTheMap(int settleFrames) {
        runner->start();
        for (int i = 0; i < 60 * 120 && runner->loadingScreen() != nullptr; ++i) {
            if (runner->failed()) return false;
            tick();
        }
        if (runner->failed() || runner->loadingScreen() != nullptr) return false;
        for (int i = 0; i < settleFrames; ++i) tick();
        return !runner->componentManager().isOpened("component_game");
    }

    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    std::filesystem::path storage;
    Scheduler scheduler;
    ActivityGate activity;
    MainThreadQueue queue;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<KeyValueStore> config; // the application's "WPDConfig"
    std::unique_ptr<StartupRunner> runner;
    Clock::time_point began = Clock::now();
};

} // namespace wsp::bench

#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/assets/AssetLoader.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/particles/ParticlePool.h"
#include "platform/render/IRenderBackend.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"
#include "scene/Pools.h"
#include "scene/TrailParticleEffect.h"

namespace wsp::test {

// A level played through the real scene as the game plays it, headless: the generated pack's
// field libraries made by the bridge's class-level init, a stage, a scheduler stepped at 1/60 s,
// the real engine host, and the player's swaps as pointer drags through the touch processor from
// the centre of one cell to the centre of its neighbour. Each swap is one of the engine's
// possible moves on the board at rest, drawn by a picker seeded from the level's seed, so a seed
// plays the same game every time and
// wispendale-sim plays it again from the recorded moves.
//
// The pack directory is given (WISPENDALE_ASSET_DIR in the builds that have the pack).
class LevelSceneHarness {
public:
    static constexpr int W = 760, H = 1000;
    static constexpr double DT = 1.0 / 60;

    LevelSceneHarness(const std::filesystem::path& pack, IRenderBackend* backend = nullptr)
        : loader(scheduler, backend) {
        const std::filesystem::path gui = pack / "share" / "gui";
        loader.addToQueue(false, {(gui / "gamefield_animations.png").string(),
                                  (gui / "gamefield_animations_config.json").string(),
                                  (gui / "gamefield_runes_animations.png").string(),
                                  (gui / "gamefield_runes_animations_config.json").string(),
                                  (gui / "MagicTime1.png").string(), (gui / "MagicTime1_config.json").string(),
                                  (pack / "textures" / "particles.png").string(),
                                  (pack / "textures" / "particles.xml").string(),
                                  (pack / "textures" / "gui.png").string(), (pack / "textures" / "gui.xml").string(),
                                  (pack / "textures" / "magic_time.png").string(),
                                  (pack / "textures" / "magic_time.xml").string()});
        loader.loadQueue();
        for (int i = 0; i < 60; ++i) scheduler.advanceTime(DT);
        stage = std::make_shared<Stage>(W, H);
        stage->setColor(0x1B2A4AFF);
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        trails = std::make_unique<TrailParticleEffect>(scheduler, std::make_shared<ParticlePool>(4000),
                                                       [this] { return services.pools ? services.pools->random() : 0.5; });
        if (auto atlas = loader.getTextureAtlas("particles")) trails->init(*atlas);
        services.trails = trails.get();
        GameFieldLogicController::init(services);
        // The pools fill one animation per step; let them finish, as the map would.
        for (int i = 0; i < 150; ++i) scheduler.advanceTime(DT);
        touches = std::make_unique<TouchProcessor>(*stage);
        container = std::make_shared<Sprite>();
        screen = std::make_shared<Sprite>();
        screen->setPosition(30, 120);
        screen->addChild(container);
        stage->addChild(screen);
    }
    ~LevelSceneHarness() {
        if (scene) scene->dispose();
        trails->dispose();
    }

    static std::string levelText(const std::string& name) {
        std::ifstream file(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/" + name + ".json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Makes the scene and starts the level; false when the scene refuses it.
    bool start(const std::string& name, uint64_t seed) {
        GameScene::Options options;
        options.seed = seed;
        options.clock = [this] { return static_cast<int64_t>(frames * 1000 / 60); };
        options.user = &user;
        picker = RandomSource(seed ^ 0x9E3779B97F4A7C15ull);
        moves.reserve(1024);
        _options.reserve(1024);
        scene = std::make_unique<GameScene>(services, nullptr, std::move(options));
        user.m_currentGame().dispose();
        waitListener = user.m_currentGame().addEventListener("waitUserAction", [this](const Event&) { waiting = true; });
        return scene->start(container, Value::parseJson(levelText(name)), &loader, 1, {});
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            scheduler.advanceTime(DT);
            ++frames;
            time += DT;
        }
    }

    // The stage point of a cell's centre.
    Point cellCentre(int32_t cell) const {
        const int32_t width = scene->gameSceneController()->host()->gamePrototypeConfig().FIELD_WIDTH_CELLS;
        return container->localToGlobal(Point{cell % width * 70.0 + 35, cell / width * 70.0 + 35});
    }

    // A finger down on one cell, dragged over a few frames onto the other, then lifted.
    void drag(int32_t from, int32_t to) {
        const Point a = cellCentre(from), b = cellCentre(to);
        touches->pointer(1, TouchPhase::Began, a.x, a.y, time);
        tick();
        for (int step = 1; step <= 3; ++step) {
            const double t = step / 3.0;
            touches->pointer(1, TouchPhase::Moved, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, time);
            tick();
        }
        touches->pointer(1, TouchPhase::Ended, b.x, b.y, time);
    }

    // One of the engine's possible moves on the board as it stands, drawn by the harness's own
    // seeded picker.
    std::pair<int32_t, int32_t> pickMove() {
        ThreadedGameFieldController* host = scene->gameSceneController()->host();
        const std::vector<int32_t>& groups = host->controller()->statesResult().possibleMoves;
        // Kept between turns: the benchmark counts the harness's allocations too.
        std::vector<std::pair<int32_t, int32_t>>& options = _options;
        options.clear();
        for (std::size_t i = 0; i + 1 < groups.size();) {
            options.emplace_back(groups[i], groups[i + 1]);
            while (i < groups.size() && groups[i] != -1) ++i;
            ++i;
        }
        if (options.empty()) return {-1, -1};
        return options[picker.index(options.size())];
    }

    // One frame of play: the next step of a drag in progress, or a new drag when the board waits
    // for the player, then the scheduler's step.
    void frame() {
        if (dragStep > 0) {
            const Point a = cellCentre(dragFrom), b = cellCentre(dragTo);
            if (dragStep <= 3) {
                const double t = dragStep / 3.0;
                touches->pointer(1, TouchPhase::Moved, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, time);
                ++dragStep;
            } else {
                touches->pointer(1, TouchPhase::Ended, b.x, b.y, time);
                dragStep = 0;
            }
        } else if (waiting && !user.m_currentGame().endGameReason() && scene->gameSceneController()->touchActive()) {
            waiting = false;
            const auto [a, b] = pickMove();
            if (a >= 0) {
                moves.emplace_back(a, b);
                dragFrom = a;
                dragTo = b;
                const Point at = cellCentre(a);
                touches->pointer(1, TouchPhase::Began, at.x, at.y, time);
                dragStep = 1;
            }
        }
        tick();
    }

    // Plays until the level has ended and its end has been shown for a while, or until the
    // time runs out; answers the end reason (empty when it did not end).
    std::string play(double maxSeconds = 600, double afterEnd = 4) {
        const int limit = static_cast<int>(maxSeconds * 60);
        int endedAt = -1;
        for (int i = 0; i < limit; ++i) {
            frame();
            if (user.m_currentGame().endGameReason()) {
                if (endedAt < 0) endedAt = i;
                if (i - endedAt > afterEnd * 60) break;
            }
        }
        const auto& reason = user.m_currentGame().endGameReason();
        return reason ? *reason : std::string();
    }

    Scheduler scheduler;
    AssetLoader loader;
    std::shared_ptr<Stage> stage;
    ApplicationServices services;
    std::unique_ptr<TrailParticleEffect> trails;
    std::unique_ptr<TouchProcessor> touches;
    std::shared_ptr<Sprite> screen;
    std::shared_ptr<Sprite> container;
    UserData user;
    std::unique_ptr<GameScene> scene;
    ListenerId waitListener = 0;
    bool waiting = false;
    int64_t frames = 0;
    double time = 0;
    std::vector<std::pair<int32_t, int32_t>> moves;
    RandomSource picker{1};
    std::vector<std::pair<int32_t, int32_t>> _options;
    int dragStep = 0;
    int32_t dragFrom = -1, dragTo = -1;
};

} // namespace wsp::test

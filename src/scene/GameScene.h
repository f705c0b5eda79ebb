#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BaseController.h"
#include "engine/RandomSource.h"
#include "level/IGameScene.h"
#include "scene/GameSceneLayers.h"
#include "scene/MoveTimeTracker.h"

namespace wsp {

struct ApplicationServices;
class Board;
class BoardCommandTarget;
class CurrentGameData;
class DisplayObjectContainer;
class Event;
class EventDispatcher;
class FXCommandTarget;
class FXManager;
class GameFieldLogicController;
class GamePrototypeConfig;
class IGameScreenController;
class SoundCommandTarget;
class Sprite;
class UserData;

// The level scene: what the game screen drives a level through. `start` checks the level, fills
// the current game record (moves, flags, goals, the board's entity kinds), makes the engine
// bridge with the board view, the effects and the sound, and from then on turns the bridge's
// events into changes of the record and calls on the game screen.
//
// The host's settings are the level's one settings record: the board and the effects are made
// after the bridge, over the host's GamePrototypeConfig. A level the check refuses, or one the
// engine refuses when it reads it, makes no bridge: start logs the level and the error (which
// names the key and the index) and answers false. The engine's reading is tried on a copy of the
// host's random source first, so the game itself is the same as without the try.
//
// The magic-time layer (a sprite on the stage above every window) goes at dispose, so a won level
// leaves nothing on the stage; at a win the container becomes the effects layer again, so effects
// drawn on the sprite may finish first.
//
// Goal idents are "_target_" + type, with "_" + val2 behind when val2 is above 0; missing val1 or
// val2 read 0. Four idents take their need or start from the board: runes (5), chocolate (7),
// water (13, counted as already done) and open cells (21, counted down from the start).
class GameScene : public BaseController, public IGameScene {
public:
    static constexpr std::string_view LOG_NAME = "GameScene";
    static constexpr double GAME_READY_DELAY = 3.0;
    static constexpr double COLLECT_ANIMATION_TIME = 1.0;
    static constexpr double GOAL_FLY_ANIMATION_TIME = 0.3;
    static constexpr double AFTER_GOAL_TICK_TIME = 1.3;
    static constexpr std::size_t SCHEDULED_CALLS = 2048;
    static constexpr std::size_t SCHEDULED_TWEENS = 1024;

    struct Options {
        // The engine's chance; none: seeded from the system.
        std::optional<uint64_t> seed;
        MoveTimeTracker::Clock clock;
        // Announces "deactivate"/"activate" (the runtime); optional.
        EventDispatcher* runtime = nullptr;
        // The profile; none: the root model's, through the chain.
        UserData* user = nullptr;
        // Persists the profile after a booster use; optional.
        std::function<void()> saveUser;
        // Sends an analytics "error" record (error id, stack, text) for a record that failed; optional.
        std::function<void(const std::string&, const std::string&, const std::string&)> reportError;
    };

    struct Goal {
        std::string ident;
        int32_t need = 0;
        int32_t startProgress = 0;
        int32_t startedCount = 0;
    };
    // What one goal report turns into: the need to show and the progress since the last report.
    struct GoalUpdate {
        int32_t target = 0;
        int32_t delta = 0;
    };

    GameScene(ApplicationServices& services, IBaseController* parent);
    GameScene(ApplicationServices& services, IBaseController* parent, Options options);
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    std::string_view logName() const { return LOG_NAME; }

    bool start(const std::shared_ptr<DisplayObjectContainer>& container, const Value& level, IAssetLoader* assetLoader,
               int32_t attempt, const StartBoostersConfig& startBoosters) override;
    void changeMoves(int32_t moves) override;
    void setViewerPoint(const std::string& name, Point point) override;
    void setMagicTimePoint(Point point) override;
    void setCashPoint(Point point) override;
    void setProperty(const std::string& name, const Value& value) override;
    double getProperty(const std::string& name) const override;
    void activateBooster(std::optional<std::string> boosterId) override;
    Point getCellCoordinates(int32_t cellIndex) const override;
    std::string refusal() const override { return _refusal; }
    // The started level's board, columns and rows; 0 x 0 before a start.
    std::pair<int32_t, int32_t> boardSize() const;
    void dispose() override;
    void setAvailableSwapIndexes(int32_t first, int32_t second) override;
    bool canActivateBooster() const override;
    void forceEndGame(bool won) override;
    void createRandomSpecChip(uint32_t specialType, int32_t quantity) override;

    // None before start and after dispose.
    GameFieldLogicController* gameSceneController() const { return _gameSceneController.get(); }
    CurrentGameData* currentGameData() const { return _currentGameData; }
    Board* board() const { return _board.get(); }
    FXManager* fx() const { return _fx.get(); }
    const GameSceneLayers& layers() const { return _layers; }
    // The stage sprite of magic time, while the scene keeps it.
    const std::shared_ptr<Sprite>& magicTimeLayer() const { return _magicTimeLayer; }

    static std::string goalIdent(int32_t type, int32_t subType);
    // The level's goals in order, with the board's counts applied.
    static std::vector<Goal> buildGoals(const nlohmann::json& level);
    // Every kind of board entity the level holds, each once, in order of discovery.
    static std::vector<std::string> buildFieldEntities(const nlohmann::json& level);

    // Per goal ident, the last count the engine reported; made at the first report.
    class GoalProgress {
    public:
        GoalUpdate report(const Goal& goal, int32_t type, int32_t num, int32_t target);
        // The goal's entry as its first report would make it, made when the level starts.
        void prepare(const Goal& goal) { _lastGoalsValues.try_emplace(goal.ident, goal.startedCount); }
        void clear() { _lastGoalsValues.clear(); }

    private:
        std::map<std::string, int32_t> _lastGoalsValues;
    };

private:
    UserData* user();
    GamePrototypeConfig* config() const;
    IGameScreenController* gameScreen() const;
    void makeBridge(const nlohmann::json& level, int32_t attempt, const StartBoostersConfig& startBoosters);
    void fillGoals(const nlohmann::json& level);
    void listen();
    void onGoalsChange(const Value& data);
    void onEndGame(const std::string& reason);
    void onMagicTimeStarted();
    void onRunBooster(const Value& data);
    void playSound(const std::string& id);
    void dropBridge();

    ApplicationServices& _services;
    Options _options;
    RandomSource _random;
    std::unique_ptr<GameFieldLogicController> _gameSceneController;
    std::unique_ptr<BoardCommandTarget> _boardTarget;
    std::unique_ptr<FXCommandTarget> _fxTarget;
    std::unique_ptr<SoundCommandTarget> _soundTarget;
    std::shared_ptr<Board> _board;
    std::unique_ptr<FXManager> _fx;
    GameSceneLayers _layers;
    std::shared_ptr<DisplayObjectContainer> _container;
    std::shared_ptr<Sprite> _magicTimeLayer;
    CurrentGameData* _currentGameData = nullptr;
    IAssetLoader* _assets = nullptr;
    std::optional<nlohmann::json> _config;
    std::string _refusal;
    int32_t _attempt = 0;
    GoalProgress _lastGoalsValues;
};

} // namespace wsp

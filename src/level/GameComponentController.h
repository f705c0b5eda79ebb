#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "level/IGameScene.h"
#include "level/IGameScreenController.h"
#include "level/LevelServices.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Alert;
class ComponentManager;
class DialogService;
class GameComponentViewer;
class IEndGameProcessor;
class StartLevelController;

// The game screen "component_game": counts the attempt, loads the level file and the bonus-phase
// art when they are not in memory, makes the level scene by its registered class name, marks the
// level open in the profile, plays the level music, shows the HUD when the board is ready, applies
// bought moves, turns a quit or a refusal to buy moves into an end of the level, and closes behind
// the loading overlay. The map's screen overrides the hooks (the end-of-level processor runs from
// its tryEndGame).
//
// Loads are guarded: a file still missing after one more load, a load that fails, an unsafe file
// name or a level the scene refuses all log and close the screen with no life taken, no
// open-level mark and the attempt given back; a level file that cannot be read is also shown to
// the player in a dialog naming the file and what is wrong in it (the key). A hide while
// resources load drops the listener, so a late load starts nothing.
class GameComponentController : public BaseComponentController, public IGameScreenController {
public:
    static constexpr std::string_view LOG_NAME = "GameComponentController";
    // The finale's lead-in of the board switch of that name, while no scene answers it.
    static constexpr double MAGIC_TIME_END_DURATION = 0.3;
    static constexpr double CLOSE_DELAY = 1.0;
    static constexpr double REMOVE_OVERLAY_DELAY = 2.0;
    static constexpr double SET_POINTS_DELAY = 1.0;
    static constexpr const char* MUSIC[] = {"flitterwing_gameplay_1_final", "flitterwing_gameplay_2_final"};

    struct Services {
        LevelServices level;
        // A new end-of-level processor for this screen; none: none runs.
        std::shared_ptr<IEndGameProcessor> endGameProcessor;
        // Uniform in [0, 1): picks the music; none: the first track.
        std::function<double()> random;
        // Puts a loading overlay on top of the stage and gives the call that tells it to leave;
        // none: the real overlay over the application's services.
        std::function<std::function<void()>()> putOverlay;
        // Where a level file that cannot be read is shown to the player; none: only logged.
        DialogService* dialogs = nullptr;
    };

    static constexpr const char* UNREADABLE_TITLE = "level_unreadable_title";
    static constexpr const char* UNREADABLE_TEXT = "level_unreadable_text";

    GameComponentController(BaseComponentViewer& viewer, IBaseController* parent, Services services);
    ~GameComponentController() override;

    std::shared_ptr<IGameScene> gameScene() const override { return _gameScene; }
    void gameReady() override;
    void tryEndGame() override;
    void onMagicTimeBeginned() override {}
    void onMagicTimeProcess(double) override {}
    void incrementValueFake(int) override {}
    void closeGame() override;
    void handleTurnsPurchase(int32_t turnsPurchased, const PurchaseTurnsStageBalance* stage) override;
    void tryShowHintBtn() override;

    void post_component_show() override;
    void component_hide() override;
    // Ends a level still running (a hide with destroy, or the end of the run).
    void destruct() override;

    // params: {levelIdent, startBoostersConfig} or the level ident alone.
    void startGame(const Value& params);
    void terminateGame();
    void showStartSplash();
    void setCashPoint(Point point);
    void setPoints();

    const std::string& levelIdent() const { return _levelIdent; }
    bool waitingForResources() const { return _loadWait.waiting(); }
    // True from closeGame until the next show.
    bool closing() const { return _closing; }
    std::string_view logName() const { return LOG_NAME; }

protected:
    // Queues what is missing; true when anything was queued.
    virtual bool tryLoadAdditionalResourcesForLevel();
    virtual void handler_levelResourcesLoaded();
    virtual void saveLevelEntered();

    // A level that cannot be played: logged, the attempt given back, then the screen closes with
    // no open-level mark. unreadable: what is wrong in the level file, for the player's dialog.
    void failLevel(const std::string& why, const std::string& unreadable = {});
    GameComponentViewer* viewer() const;
    ComponentManager* manager() const;
    StartLevelController* startLevel() const;
    // The level's file name for this attempt; none when refused.
    std::optional<std::string> resourceIdent() const;
    std::int32_t attempts() const;

    Services _s;
    std::shared_ptr<IEndGameProcessor> endGameProcessor;

private:
    bool resourcesMissing(bool queue);
    void listenToLoader();
    void stopListening();
    void createScene();
    void disposeScene();
    // The level file of this attempt as it is queued: the levels root, the split folder, the
    // resource ident and ".json".
    std::string levelFile() const;
    // Test mode only: Shift+E wins at once, Shift+W starts the won level's finale, Shift+L leaves
    // one move.
    void listenToTestKeys();
    // The flights' points follow the goals panel and the board when the stage changes size.
    void listenToResize();
    void stopResize();
    void stopTestKeys();
    void onTestKey(const Value& key);

    std::shared_ptr<IGameScene> _gameScene;
    std::string _levelIdent;
    IGameScene::StartBoostersConfig _startBoostersConfig;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _loadWait;
    ListenerId _testKeysListener = 0;
    ListenerId _resizeListener = 0;
    int _loadsWaited = 0;
    bool _attemptCounted = false;
    std::shared_ptr<Alert> _unreadableAlert;
    bool _hidden = true;
    bool _closing = false;
};

} // namespace wsp

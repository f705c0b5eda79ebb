#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/GameComponentController.h"

namespace wsp {

class BalancePrototype;
class IEventsController;
class MapModuleUserData;

// The map's game screen "component_game": the platform's screen plus what a level played from the
// map needs around it. An entered event map gets its own end-of-level processor and keeps the
// open-level mark on the event; the level's base cash goes to the goals-complete splash; the
// bonus-phase hooks bring up the splash and the overlay 1.1 s after the explosions are counted,
// forward every bonus cash unit to the overlay and start the overlay's finale once the game has
// ended with a win, whichever of the two end hooks comes first; four "level_loader" records mark
// loading and closing.
//
// The 1.1 s calls are the controller's own, and closing the level cancels them: a level left or
// restarted meanwhile never gets the splash and the overlay over the map, and the overlay never
// closes a game that is gone. When the overlay is missing at the finale the level closes by
// itself once the board has faded, so a won level can never stay open.
class MapGameComponentController : public GameComponentController {
public:
    static constexpr std::string_view LOG_NAME = "MapGameComponentController";
    static constexpr double MAGIC_TIME_BEGIN_DELAY = 1.1;
    // Without an overlay the level closes this long after the finale would have started (the
    // scene fades the board from 2.5 s over twice the finale's delay).
    static constexpr double CLOSE_WITHOUT_OVERLAY = 2.5;

    struct MapServices {
        MapModuleUserData* user = nullptr;
        const BalancePrototype* balance = nullptr;
        IEventsController* events = nullptr;
        // The end of a level of an entered event map; none: the registered processor.
        std::shared_ptr<IEndGameProcessor> endGameProcessorEvents;
        // The application's millisecond clock; none: the steady clock.
        std::function<double()> millis;
    };

    MapGameComponentController(BaseComponentViewer& viewer, IBaseController* parent, Services services, MapServices map);

    void post_component_show() override;
    void component_hide() override;
    void gameReady() override;
    void closeGame() override;
    void tryEndGame() override;
    void onMagicTimeBeginned() override;
    void onMagicTimeProcess(double delay) override;
    void incrementValueFake(int increment = 1) override;

    // The level's base cash, without the bonus-phase explosions.
    std::int32_t getCashRewardForLevel(const std::string& levelIdent) const;

    bool endAnimStarted() const { return _endAnimStarted; }
    std::string_view logName() const { return LOG_NAME; }

protected:
    bool tryLoadAdditionalResourcesForLevel() override;
    void handler_levelResourcesLoaded() override;
    void saveLevelEntered() override;

private:
    void showEndAnim(double delay);
    void sendLoaderRecord(const char* str1, const char* str2) const;
    void cancelMagicTimeBegin();
    double nowMillis() const;

    MapServices _m;
    std::vector<SchedulerId> _beginCalls;
    bool _endAnimStarted = false;
    bool _gameEnded = false;
    double _magicTimeProcessEndStamp = -1;
    double _magicTimeAnimDelay = 0;
};

} // namespace wsp

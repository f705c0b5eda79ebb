#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "level/EndGameProcessorBase.h"

namespace wsp {

class BalancePrototype;
class IEventsController;
class IRewardController;
class KeyValueStore;
class MapModuleUserData;
class StartLevelController;

// The consequences of a level played from the main map (never inside an event map): a win pays
// the level's booster and start-booster rewards and its cash, and, outside a custom-levels event,
// adds a star and opens the next level; running out of moves opens the out-of-moves window;
// giving up takes a life and offers the level again, or opens the get-lives window at 0 lives.
// Then the intro quest of a new player is repaired, the profile saved and the events told.
//
// Nothing shows a reward window: the rewards go into the profile directly and reach the state
// file with the save at the end. The save at the end is always reached: a damaged chapter ident
// is read as chapter 0 (logged), so it can never cost the rewards just granted.
class EndGameProcessorMap : public EndGameProcessorBase {
public:
    static constexpr std::string_view LOG_NAME = "EndGameProcessorMap";
    static constexpr char GAVE_START_BOOSTER_IDENT[] = "gave_start_booster_ident";

    struct MapServices {
        MapModuleUserData* user = nullptr;
        const BalancePrototype* balance = nullptr;
        IRewardController* rewards = nullptr;
        IEventsController* events = nullptr;
        // "WPDConfig".
        KeyValueStore* config = nullptr;
        // The level start that offers a replay; none: the game controller's.
        std::function<StartLevelController*()> startLevel;
        // The social network's standard events; none: not sent.
        std::function<void(const std::string& level)> sendLevelsAchieved;
        std::function<void()> sendCompletedTutorial;
    };

    EndGameProcessorMap(IBaseController* parent, LevelServices services, MapServices map)
        : EndGameProcessorBase(parent, services), _m(std::move(map)) {}

    void processEndGame() override;
    std::string_view logName() const { return LOG_NAME; }

protected:
    void onProcessEnd() override;

private:
    void win();
    void noMoves();
    void giveUp();
    void findStartQuestInFirstChapter();
    std::string reason() const;

    MapServices _m;
};

} // namespace wsp

/*
 * Settles a finished level by its end reason: processEndGame() runs the base step, then win(),
 * noMoves() or giveUp(), then the first-chapter quest repair and onProcessEnd(). The branches
 * change the shared user data directly and reach windows through the component manager. Most
 * services are optional and checked where they are used, so a missing one skips its own step and
 * the rest still runs.
 */
#include "map/quests/EndGameProcessorMap.h"

#include <charconv>
#include <memory>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "data/BalancePrototype.h"
#include "data/GameData.h"
#include "data/IBoosterPrototypeCollection.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/IStartBoosterPrototypeCollection.h"
#include "data/StartBoosterPrototype.h"
#include "data/BoosterPrototype.h"
#include "data/UserLevelData.h"
#include "data/reward/IRewardController.h"
#include "data/reward/RewardUtil.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"
#include "level/StartLevelController.h"
#include "map/IEventsController.h"
#include "core/utils/IMoneyComponentViewer.h"
#include "map/MapModuleUserData.h"
#include "map/QuestState.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsStagePrototype.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp {

namespace {

constexpr char COMPONENT_MAIN_CASH[] = "component_main_cash";
constexpr char COMPONENT_GET_MOVES[] = "component_get_moves_2";
constexpr char COMPONENT_GET_LIVES[] = "component_get_lives";
constexpr char COMPONENT_END_LEVEL_MESSAGE[] = "component_end_level_message";
constexpr char COMPONENT_GAME_SETTINGS[] = "component_game_settings";
constexpr char COMPONENT_CHARACTER_ABOVE_WINDOW[] = "component_character_above_window";

// The pieces are views into the given text, so that text must outlive them. "chapter_1" split at
// '_' gives "chapter" and "1"; a text without the separator gives one piece, so the result is
// never empty.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

} // namespace

// Without a user or a recorded reason this is an empty string, which matches none of the branches
// that compare it.
std::string EndGameProcessorMap::reason() const {
    return _s.user != nullptr ? _s.user->m_currentGame().endGameReason().value_or("") : std::string();
}

void EndGameProcessorMap::processEndGame() {
    // When no map user was passed in, the general user is tried as one. The cast may give null,
    // which findStartQuestInFirstChapter() checks for.
    if (_m.user == nullptr) _m.user = dynamic_cast<MapModuleUserData*>(_s.user);
    if (_s.user == nullptr) return;
    EndGameProcessorBase::processEndGame();
    const std::string why = reason();
    if (why == "win") {
        win();
    } else if (why == "noMoves") {
        noMoves();
    } else if (why == "exit" || why == "refuseBuyMoves") {
        giveUp();
    }
    // These two steps follow every reason, an unknown one included.
    findStartQuestInFirstChapter();
    onProcessEnd();
}

// Order matters here: the cash total is complete before it is recorded and paid, and the money
// counter is blocked before the balance changes. The caller has already checked _s.user.
void EndGameProcessorMap::win() {
    UserData& user = *_s.user;
    CurrentGameData& game = user.m_currentGame();
    const std::string level = game.levelIdent().value_or("");

    if (_s.game != nullptr) {
        if (auto start = _s.game->getStartBoosterPrototypesCollection().getRewardingOnLevel(level); start && start->getIdent()) {
            if (_m.rewards != nullptr) {
                _m.rewards->takeReward(*RewardUtil::createStartBoosterReward(*start->getIdent(), start->getRewardAmount()));
            }
            if (_m.config != nullptr) {
                // Stored whether or not a reward controller was there to grant the booster, since
                // the two checks are independent.
                _m.config->set(GAVE_START_BOOSTER_IDENT, *start->getIdent());
                _m.config->flush();
            }
        }
        if (auto booster = _s.game->getBoosterPrototypesCollection().getRewardingOnLevel(level); booster && booster->getIdent()) {
            if (_m.rewards != nullptr) {
                _m.rewards->takeReward(*RewardUtil::createBoosterReward(*booster->getIdent(), booster->getRewardAmount()));
            }
        }
    }

    const std::shared_ptr<EventData> event = _m.events != nullptr ? _m.events->getActiveCustomLevelsEvent() : nullptr;
    std::int32_t cash = 0;
    if (event) {
        // The stage index is checked for being negative before the cast, which would otherwise
        // turn -1 into 4294967295.
        std::shared_ptr<EventsStagePrototype> stage =
            event->m_proto() && event->m_currentStage() >= 0
                ? event->m_proto()->getStage(static_cast<std::uint32_t>(event->m_currentStage()))
                : nullptr;
        if (stage) {
            cash = stage->m_levelCashReward();
        } else {
            cash = EventsStagePrototype::DEFAULT_LEVEL_CASH_REWARD;
            log(*this, "the custom-levels event has no stage", event->m_currentStage(), "- its default cash is paid");
        }
    } else if (_m.balance != nullptr) {
        cash = game.isHardLevel ? _m.balance->getRewardForHardLevel() : _m.balance->getRewardForRegularLevel();
    }
    // The bonus is one cash per counted explosion, on top of an event reward as well: a level
    // reward of 20 with 5 explosions pays 25. The same total goes into the game data and the
    // balance.
    cash += game.magicTimeExplosionsCount();
    game.m_cashReward(modelKey(), cash);

    if (ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr) {
        if (auto* counter = dynamic_cast<IMoneyComponentViewer*>(manager->takeComponent(COMPONENT_MAIN_CASH).get())) {
            // Has to come before increaseCash() below, so the counter is already blocked when the
            // new balance arrives.
            counter->setBlockUpdateText(true);
        }
    }
    user.increaseCash(modelKey(), cash, true);

    // A win in a custom-levels event stops at the cash: it adds no coin and leaves the main level
    // list as it is.
    if (!event) {
        user.increaseCoin(modelKey(), 1, false);
        UserLevelCollectionData& levels = user.getLevelsCollection();
        levels.removeUncompletedLevelByIdent(level);
        const std::optional<std::string> next =
            _s.game != nullptr ? _s.game->getLevelPrototypesCollection().getNextIdent(level) : std::nullopt;
        // A replayed level whose next level is open already opens it no second time.
        if (next && _s.game->getLevelPrototypesCollection().byIdent(*next) && !levels.getByIdent(*next)) {
            // The new record starts with 0 attempts and is entered twice, in the levels collection
            // and in the list of uncompleted levels. Both must name the level, as the win that
            // ends it removes it from the second list by ident.
            auto record = std::make_shared<UserLevelData>();
            record->readExternal(Value::object({{"ident", *next}, {"attempts", 0}}));
            levels.push(std::move(record));
            levels.pushUncompletedLevelIdent(*next);
        }
    }

    // The idents are compared as text, so the leading zero counts: "18" would not match.
    if (level == "018" && _m.sendLevelsAchieved) _m.sendLevelsAchieved(level);
    if (level == "013" && _m.sendCompletedTutorial) _m.sendCompletedTutorial();

    // Of the three outcomes here, only a win clears the open-level marks; noMoves() and giveUp()
    // leave them alone.
    user.m_hasOpenLevel(modelKey(), false);
    user.setOpenedLevelTime(modelKey(), 0);
}

// Takes no life and pays nothing. The life is lost in giveUp(), which a refusal to buy moves
// reaches as "refuseBuyMoves".
void EndGameProcessorMap::noMoves() {
    ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr;
    if (manager == nullptr) return;
    manager->hide(COMPONENT_END_LEVEL_MESSAGE);
    manager->hide(COMPONENT_GAME_SETTINGS);
    manager->show(COMPONENT_GET_MOVES);
}

void EndGameProcessorMap::giveUp() {
    UserData& user = *_s.user;
    // Called before the life is taken below, so it runs while the old count still stands.
    if (_s.userController != nullptr) _s.userController->calcTimeForNextLife();
    // Never below 0: a level opened with no life left (a restored state) costs nothing more.
    if (!user.m_currentGame().m_startedWithUnlim() && user.getLives().getValue() > 0) {
        user.getLives().increment(modelKey(), -1);
    }
    ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr;
    // Read again after the loss. A player with 1 life drops to 0 and gets the get-lives window and
    // a closed game screen; one with 2 drops to 1 and goes on to the restart.
    if (user.getLives().getValue() == 0) {
        if (manager == nullptr) return;
        manager->show(COMPONENT_GET_LIVES);
        if (auto* screen = dynamic_cast<IGameScreenController*>(manager->takeController(LevelClassNames::COMPONENT_GAME).get())) {
            screen->closeGame();
        }
        manager->hide(COMPONENT_CHARACTER_ABOVE_WINDOW);
        return;
    }
    // A startLevel function, when set, decides alone: if it returns null, the game controller's
    // own start controller is not tried.
    StartLevelController* start = _m.startLevel                   ? _m.startLevel()
                                  : _s.gameController != nullptr ? _s.gameController->startLevelController()
                                                                 : nullptr;
    if (start != nullptr) start->restartLevel();
}

// Acts only in chapter 1 with exactly one quest on record, still in the START state. It moves that
// quest to UNCOMPLETED, which takes it out of what QuestsController::checkStartScenarioToRun()
// looks for, and saves at once.
void EndGameProcessorMap::findStartQuestInFirstChapter() {
    if (_m.user == nullptr) return;
    const std::string chapter = _m.user->m_currentChapter().value_or("");
    const std::vector<std::string_view> pieces = split(chapter, '_');
    std::uint32_t number = 0;
    if (pieces.size() != 2) {
        // Only a damaged state gives this; the level's rewards must still be saved.
        log(*this, "damaged current chapter, read as chapter 0:", chapter);
    } else {
        const std::string_view digits = pieces[1];
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole piece must be digits: "1x" parses as 1 but stops early, so it is put back to
        // 0. "1" and "01" both give 1.
        if (error != std::errc() || end != digits.data() + digits.size()) number = 0;
    }
    if (number != 1) return;
    const auto& quests = _m.user->getQuestsCollection().m_userQuests();
    if (quests.size() != 1 || !quests.front() || quests.front()->m_state().value_or("") != QuestState::START) return;
    quests.front()->m_state(modelKey(), std::string(QuestState::UNCOMPLETED));
    if (_s.userController != nullptr) _s.userController->saveUser();
}

void EndGameProcessorMap::onProcessEnd() {
    EndGameProcessorBase::onProcessEnd();
    const std::string why = reason();
    // The events controller hears of wins and give-ups. "noMoves" is left out.
    if ((why == "win" || why == "exit" || why == "refuseBuyMoves") && _m.events != nullptr) _m.events->handleLevelEnd();
}

} // namespace wsp

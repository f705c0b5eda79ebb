/*
 * Runs the offer of extra moves from the choice of prices to the delivery. Before the window
 * shows, chooseOffers() picks up to two stages by the number of purchases already counted in the
 * current game. A click puts one of them into the purchase queue, and _currentPurchaseStage marks
 * it as under way until a failure or the hiding clears it. Success starts a flight of moves, and
 * when its time is over finishPurchase() hands them to the level or gives the price back. Giving
 * up hides the window and reports zero moves to the level after a delay.
 */
#include "level/GetMovesComponentController.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/ISegmentationController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentManager.h"
#include "data/CurrentGameData.h"
#include "data/PurchaseTurnsStageBalance.h"
#include "data/RewardPrototype.h"
#include "data/TurnsPurchasePrices.h"
#include "data/TurnsPurchasePrototype.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "level/GetMovesComponentViewer.h"
#include "level/ICharacterAboveWindowsController.h"
#include "level/IGameGoalsController.h"
#include "level/IGameScene.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"
#include "platform/anim/Scheduler.h"
#include "store/VirtualProductType.h"

namespace wsp {

namespace {

// finishPurchase() can run after the controller is gone, so it logs under this name and not
// through *this.
constexpr std::string_view LOG_NAME = "GetMovesComponentController";

std::int32_t priceValue(const PurchaseTurnsStageBalance* stage) {
    if (stage == nullptr || !stage->m_price()) return 0;
    const double v = stage->m_price()->getValue();
    // A fraction is rounded up, so 9.2 costs 10. The clamp keeps a huge value inside the range of
    // the cast, and a NaN or an infinity counts as 0.
    return std::isfinite(v) ? static_cast<std::int32_t>(std::clamp(std::ceil(v), -2147483648.0, 2147483647.0)) : 0;
}

std::string currencyOf(const PurchaseTurnsStageBalance* stage) {
    // A missing stage, price or subtype falls back to "cash". The charge and the refund both ask
    // this function, so they name the same currency.
    return stage != nullptr && stage->m_price() ? stage->m_price()->getSubtype().value_or("cash") : "cash";
}

bool isBonusChip(const RewardPrototype& reward) {
    const std::string subtype = reward.getSubtype().value_or("");
    // A missing type or subtype reads as an empty string and fails the test.
    return reward.getType().value_or("") == "specChip" &&
           (subtype == "2" || subtype == "5" || subtype == "6" || subtype == "31");
}

// The stage as the level gets it: only the rewards the window showed as bonus chips, so a
// configuration slip never turns into chips of an unknown kind on the board.
std::shared_ptr<const PurchaseTurnsStageBalance> deliverable(const std::shared_ptr<const PurchaseTurnsStageBalance>& stage) {
    if (!stage) return nullptr;
    const auto& rewards = stage->m_rewards();
    // When every reward passes, which includes an empty list, the stage itself is shared and no
    // copy is made. A null reward fails the test and leads to the copy below.
    if (std::all_of(rewards.begin(), rewards.end(), [](const auto& r) { return r && isBonusChip(*r); })) return stage;
    // The stage is const and may be shared with the price table, so it is copied by writing it out
    // and reading it back, with only the rewards replaced. A stage with one bonus chip and one
    // other reward yields a copy that holds the chip alone.
    Value written = Value::object();
    stage->writeExternal(written);
    Value kept = Value::array();
    for (const auto& reward : rewards) {
        if (!reward || !isBonusChip(*reward)) continue;
        Value one = Value::object();
        reward->writeExternal(one);
        kept.push(std::move(one));
    }
    written.set("rewards", std::move(kept));
    auto copy = std::make_shared<PurchaseTurnsStageBalance>();
    copy->readExternal(written);
    return copy;
}

template <class T>
T* controllerOf(ComponentManager* components, std::string_view key) {
    // Gives null without a manager, and also when the component's controller is missing or lacks
    // the wanted interface, so each caller has to test the result.
    return components != nullptr ? dynamic_cast<T*>(components->takeController(key).get()) : nullptr;
}

} // namespace

GetMovesComponentController::GetMovesComponentController(GetMovesComponentViewer& viewer, IBaseController* parent,
                                                         LevelShopContext context)
    : BaseComponentController(viewer, parent), _context(std::move(context)),
      _components(services() != nullptr ? services()->componentManager : nullptr) {
    // These three listeners last as long as the controller, unlike those of post_component_show().
    // Here this-> is needed because the constructor's parameter hides the method viewer().
    _lifeListeners[0] = viewer.addEventListener(GetMovesComponentViewer::EVENT_DISPLAY_STATE_CHANGED, [this](const Event&) {
        sendRecord("show", this->viewer().displayingStage(), this->viewer().loosedItemsCount());
    });
    _lifeListeners[1] = viewer.addEventListener(GetMovesComponentViewer::CHANGE_ABOVE_IDLE_ANIM, [this](const Event& e) {
        if (auto* character = controllerOf<ICharacterAboveWindowsController>(_components, CHARACTER)) {
            character->changeIdleAnimation(e.data()["nextAnim"].asString(), e.data()["transitionAnim"].asString());
        }
    });
    _lifeListeners[2] = viewer.addEventListener(GetMovesComponentViewer::SHOW_CHAR_ABOVE_WIN, [this](const Event& e) {
        // The event's data is passed on unchanged as the character component's show parameters.
        if (_components != nullptr) _components->show(CHARACTER, e.data());
    });
}

GetMovesComponentController::~GetMovesComponentController() {
    // The listeners capture this without a token, so removing them is what keeps the viewer from
    // calling a destroyed controller. The viewer therefore has to outlive it.
    stopFlightListening();
    stopShowListening();
    // The order must match the indexes used in the constructor, since each id is removed under its
    // own event.
    const char* events[] = {GetMovesComponentViewer::EVENT_DISPLAY_STATE_CHANGED, GetMovesComponentViewer::CHANGE_ABOVE_IDLE_ANIM,
                            GetMovesComponentViewer::SHOW_CHAR_ABOVE_WIN};
    for (int i = 0; i < 3; ++i) viewer().removeEventListener(events[i], _lifeListeners[i]);
}

GetMovesComponentViewer& GetMovesComponentController::viewer() const {
    // The cast holds because the constructor takes no other kind of viewer.
    return static_cast<GetMovesComponentViewer&>(_component);
}

void GetMovesComponentController::chooseOffers() {
    // Cleared before the early returns, so a show without a price table does not offer the stages
    // of an earlier one.
    _purchaseStage_5.reset();
    _purchaseStage_10.reset();
    std::shared_ptr<const TurnsPurchasePrices> prices =
        _context.segmentation != nullptr ? _context.segmentation->getTurnsPurchasePrices() : nullptr;
    if (!prices) {
        log(*this, "no moves price table: only giving up is offered");
        return;
    }
    _currentTurnsPurchasePricesIdent = prices->getIdent().value_or("");
    // Purchases already counted in this game; a negative count or a missing user reads as 0.
    const std::int32_t k =
        _context.user != nullptr ? std::max<std::int32_t>(0, _context.user->m_currentGame().turns_PurchasingCounter()) : 0;
    const auto pick = [k](const TurnsPurchasePrices::Stages& stages) -> std::shared_ptr<const PurchaseTurnsStageBalance> {
        if (stages.empty()) return nullptr;
        // Past the end of the list the last stage repeats: with three stages, counts 0, 1 and 2
        // take them in turn and 5 takes the third again.
        return static_cast<std::size_t>(k) < stages.size() ? stages[static_cast<std::size_t>(k)] : stages.back();
    };
    _purchaseStage_5 = pick(prices->getTurnsPurchaseStages5());
    // The first offer is required: without it the second is not even looked up. A missing second
    // offer is accepted and has a price of 0.
    if (!_purchaseStage_5) {
        log(*this, "the price table", _currentTurnsPurchasePricesIdent, "has no first-offer stage: only giving up is offered");
        return;
    }
    _purchaseStage_10 = pick(prices->getTurnsPurchaseStages10());
    _price_5 = priceValue(_purchaseStage_5.get());
    _price_10 = priceValue(_purchaseStage_10.get());
}

void GetMovesComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // The stages have to be chosen before setData(), which hands them to the window.
    chooseOffers();
    const bool hard = _context.user != nullptr && _context.user->m_currentGame().isHardLevel;
    viewer().setData(_context.user, _purchaseStage_5, _purchaseStage_10, hard);
}

void GetMovesComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // If the component is shown again without a hide in between, the old listeners go first, or
    // one click would be handled twice.
    stopShowListening();
    _showListeners[0] = viewer().addEventListener(GetMovesComponentViewer::PURCHASE_5_TRIGGERED, [this](const Event&) { buy(false); });
    _showListeners[1] = viewer().addEventListener(GetMovesComponentViewer::PURCHASE_10_TRIGGERED, [this](const Event&) { buy(true); });
    _showListeners[2] = viewer().addEventListener(GetMovesComponentViewer::GIVE_UP, [this](const Event&) { giveUp(); });
    sendRecord("show", viewer().displayingStage(), viewer().loosedItemsCount());
}

void GetMovesComponentController::sendRecord(const std::string& action, std::int32_t displayingStage,
                                             std::int32_t lossCount) const {
    if (_context.statistics == nullptr) return;
    // Without a user the level fields go out as empty strings and the record is still sent.
    const CurrentGameData* game = _context.user != nullptr ? &_context.user->m_currentGame() : nullptr;
    _context.statistics->sendExtraEvent(Value::object({
        {"event_type", "component"},
        {"str1", COMPONENT_NAME},
        {"str2", action},
        {"str3", game != nullptr ? game->levelIdent().value_or("") : ""},
        {"str4", _currentTurnsPurchasePricesIdent},
        {"str5", game != nullptr ? game->levelFileName() : ""},
        {"int1", _currentTurnsAmount},
        {"int2", _currentPurchaseStage ? priceValue(_currentPurchaseStage.get()) : 0},
        {"int3", displayingStage},
        {"int4", lossCount},
    }));
}

void GetMovesComponentController::buy(bool secondOffer) {
    std::shared_ptr<const PurchaseTurnsStageBalance> stage = secondOffer ? _purchaseStage_10 : _purchaseStage_5;
    // Does nothing for an offer that does not exist, and ignores a second click while a purchase
    // is under way, so one window cannot queue two.
    if (!stage || _currentPurchaseStage) return;
    // The window is hidden and disabled while the purchase is being decided; purchaseFail() undoes
    // both.
    viewer().setVisible(false);
    viewer().enabled(false);
    // Stage and amount are set before the record is sent, so that it carries them.
    _currentPurchaseStage = stage;
    _currentTurnsAmount = _context.turns != nullptr ? (secondOffer ? _context.turns->getAmount10() : _context.turns->getAmount5()) : 0;
    sendRecord("purchase_click", viewer().displayingStage(), viewer().loosedItemsCount());
    if (_context.purchases == nullptr) {
        log(*this, "no purchase controller: the moves are not bought");
        // Taking the failure path brings the window back and clears the mark, so the player can
        // still choose to give up.
        purchaseFail();
        return;
    }
    // The queue element may outlive this controller, so both callbacks check the token before they
    // touch it.
    std::weak_ptr<int> alive = _alive;
    auto element = std::make_shared<PurchaseQueueElement>(
        [this, alive] {
            if (!alive.expired()) purchaseSuccess();
        },
        [this, alive] {
            if (!alive.expired()) purchaseFail();
        },
        PurchaseQueueElement::Price{currencyOf(stage.get()), priceValue(stage.get())}, VirtualProductType::MOVES, _currentTurnsAmount, "");
    _context.purchases->tryPurchaseSomething(std::move(element));
}

void GetMovesComponentController::purchaseFail() {
    viewer().setVisible(true);
    viewer().enabled(true);
    // Clearing the mark lets buy() accept the next click.
    _currentPurchaseStage.reset();
    _currentTurnsAmount = 0;
}

void GetMovesComponentController::purchaseSuccess() {
    // The window is visible again for the flight but stays disabled until component_hide(), so its
    // offers are not reopened while the moves fly.
    viewer().setVisible(true);
    // The start of the count shown during the flight: each landing adds one on the panel only, so
    // from 0 the first three show 1, 2 and 3.
    _cachedMovesCount = _context.user != nullptr ? _context.user->m_currentGame().movies() : 0;
    auto* goals = controllerOf<IGameGoalsController>(_components, LevelClassNames::COMPONENT_GAME_GOALS);
    const Point finishPos = goals != nullptr ? goals->getMovesTextFieldPosition() : Point{};
    Scheduler* scheduler = services() != nullptr ? services()->scheduler : nullptr;
    ComponentManager* components = _components;
    const std::int32_t turns = _currentTurnsAmount;
    if (scheduler != nullptr) {
        // Captures no this, so the effect plays even if the controller is gone by then; the panel
        // is looked up only when the call fires.
        scheduler->delayCall(INCREASE_EFFECT_DELAY, [components, turns] {
            if (auto* panel = controllerOf<IGameGoalsController>(components, LevelClassNames::COMPONENT_GAME_GOALS)) {
                panel->showIncreaseMovesAnimation(turns);
            }
        });
    }
    stopFlightListening();
    // Attached before the flight starts, so that no landing is missed.
    _flightListener = viewer().addEventListener(GetMovesComponentViewer::EVENT_GOAL_FLIGHT_ENDED, [this](const Event&) {
        ++_cachedMovesCount;
        if (auto* panel = controllerOf<IGameGoalsController>(_components, LevelClassNames::COMPONENT_GAME_GOALS)) {
            panel->setFakeValue(_cachedMovesCount, ARRIVAL_COLOR);
        }
    });
    const double duration = viewer().startTurnsFlightAnimation(finishPos, turns);
    // A copy of all that the delivery needs, made now because component_hide() clears the stage
    // and the amount and may run before the flight ends.
    Finish finish{_components, _context.user, _context.saveUser, turns, deliverable(_currentPurchaseStage),
                  currencyOf(_currentPurchaseStage.get()), priceValue(_currentPurchaseStage.get())};
    std::weak_ptr<int> alive = _alive;
    auto done = [this, alive, finish] {
        // The delivery comes before the token check, because bought moves have to reach the level
        // even when this controller is gone. Only the steps after it need the controller.
        finishPurchase(finish);
        if (alive.expired()) return;
        stopFlightListening();
        if (_components != nullptr) _components->hide(COMPONENT_NAME);
    };
    if (scheduler != nullptr) scheduler->delayCall(duration, done);
    else done();
    // The character leaves at once, while the window stays until the flight's time is over.
    if (_components != nullptr) _components->hide(CHARACTER);
    sendRecord("purchase_success", viewer().displayingStage(), viewer().loosedItemsCount());
}

void GetMovesComponentController::finishPurchase(const Finish& finish) {
    auto* game = controllerOf<IGameScreenController>(finish.components, LevelClassNames::COMPONENT_GAME);
    // Moves can be delivered only to a level whose scene exists; a controller without one counts
    // as a level that is gone.
    if (game != nullptr && game->gameScene()) {
        game->handleTurnsPurchase(finish.turns, finish.stage.get());
        game->tryShowHintBtn();
        if (finish.user != nullptr) {
            CurrentGameData& current = finish.user->m_currentGame();
            // Counted only after a delivery, so a refunded purchase does not move the player on to
            // the next price stage. After the first delivery the count goes from 0 to 1, and the
            // next window takes the second stage if there is one.
            current.m_turns_PurchasingCounter(modelKey(), current.turns_PurchasingCounter() + 1);
        }
    } else if (finish.user != nullptr) {
        // Nothing could be delivered: the money goes back.
        if (auto money = finish.user->getMoneyDataBySubType(modelKey(), finish.currency)) {
            // The price was rounded by priceValue(), as in the charge, so a stage of 9.2 that was
            // charged as 10 gives back 10.
            money->increase(modelKey(), finish.price, false);
        }
        log(LOG_NAME, "the level is gone: the price of", finish.turns, "moves,", finish.price, finish.currency,
            "is given back");
    }
    if (finish.components != nullptr) finish.components->show("component_game_settings");
    // Saved last, so that the raised counter or the returned money is included.
    if (finish.saveUser) finish.saveUser();
}

void GetMovesComponentController::giveUp() {
    stopFlightListening();
    // Read before the hide, so that the delayed record reports the window as the player left it.
    const std::int32_t stage = viewer().displayingStage();
    const std::int32_t loss = viewer().loosedItemsCount();
    if (_components != nullptr) _components->hide(COMPONENT_NAME);
    Scheduler* scheduler = services() != nullptr ? services()->scheduler : nullptr;
    std::weak_ptr<int> alive = _alive;
    ComponentManager* components = _components;
    auto carryOut = [this, alive, components, stage, loss] {
        // The record needs the controller and is dropped without it, but the level is told of the
        // zero moves in either case.
        if (!alive.expired()) sendRecord("giveup", stage, loss);
        if (auto* game = controllerOf<IGameScreenController>(components, LevelClassNames::COMPONENT_GAME)) {
            game->handleTurnsPurchase(0, nullptr);
        }
    };
    if (scheduler != nullptr) scheduler->delayCall(GIVE_UP_DELAY, carryOut);
    else carryOut();
}

void GetMovesComponentController::stopFlightListening() {
    // An id of 0 means nothing is attached, so this can be called at any stage, even twice in a
    // row.
    if (_flightListener != 0) viewer().removeEventListener(GetMovesComponentViewer::EVENT_GOAL_FLIGHT_ENDED, _flightListener);
    _flightListener = 0;
}

void GetMovesComponentController::stopShowListening() {
    // Same order as the indexes in post_component_show(), since each id must be removed under its
    // own event.
    const char* events[] = {GetMovesComponentViewer::PURCHASE_5_TRIGGERED, GetMovesComponentViewer::PURCHASE_10_TRIGGERED,
                            GetMovesComponentViewer::GIVE_UP};
    for (int i = 0; i < 3; ++i) {
        if (_showListeners[i] != 0) viewer().removeEventListener(events[i], _showListeners[i]);
        _showListeners[i] = 0;
    }
}

void GetMovesComponentController::component_hide() {
    // Undoes the disabling that buy() did and a successful purchase left in place, so the next
    // show starts with a window that can be clicked.
    viewer().enabled(true);
    _currentTurnsAmount = 0;
    // With the mark left set, buy() would refuse every click of the next show.
    _currentPurchaseStage.reset();
    stopShowListening();
    if (_components != nullptr) {
        _components->hide("component_main_cash");
        _components->hide(CHARACTER);
    }
    BaseComponentController::component_hide();
}

} // namespace wsp

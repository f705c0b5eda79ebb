#include "services/segmentation/SegmentationController.h"

#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "data/BalancePrototype.h"
#include "data/BoosterPackPrototype.h"
#include "data/BoosterPrototype.h"
#include "data/GameData.h"
#include "data/StartBoosterPrototype.h"
#include "data/SubTypedQuantityData.h"
#include "data/TurnsPurchasePrices.h"
#include "data/TurnsPurchasePrototype.h"
#include "data/UserData.h"
#include "data/WheelOfFortuneProto.h"
#include "data/bank/BankPackProto.h"
#include "data/server/IServerController.h"
#include "services/segmentation/BankResultData.h"
#include "services/segmentation/BoostersResultData.h"
#include "services/segmentation/LevelsResultData.h"
#include "services/segmentation/StartBoostersResultData.h"
#include "services/segmentation/TurnsResultData.h"
#include "services/segmentation/VideoadResultData.h"
#include "services/segmentation/WheelOfFortuneResultData.h"

namespace wsp {

namespace {

const BalancePrototype* balanceOf(SystemData* root) {
    return root != nullptr ? dynamic_cast<const BalancePrototype*>(&root->balance()) : nullptr;
}

const GameData* gameOf(SystemData* root) {
    return root != nullptr ? dynamic_cast<const GameData*>(&root->game()) : nullptr;
}

} // namespace

SegmentationController::SegmentationController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {
    _context.mainConfig = _s.mainConfig;
    _context.eventsConfig = _s.eventsConfig;
    SystemData* root = systemData();
    _segmentation = root != nullptr ? dynamic_cast<SegmentationData*>(&root->segmentation()) : nullptr;
    if (root != nullptr && _segmentation == nullptr) log(*this, "the root model holds no segmentation: defaults only");
}

double SegmentationController::now() {
    if (_s.now) return _s.now();
    ISystemController* system = systemController();
    const auto* clock = system != nullptr ? dynamic_cast<const IServerController*>(system->serverController()) : nullptr;
    return clock != nullptr ? clock->serverTime() : 0;
}

void SegmentationController::init() {
    // The choice is made once per launch: later purchases or payments change no answer.
    if (_inited) return;
    _inited = true;
    SystemData* root = systemData();
    _context.systemData = root;
    _context.user = root != nullptr ? dynamic_cast<const UserData*>(&root->god()) : nullptr;
    _context.now = now();
    const double saveDate = _context.user != nullptr ? _context.user->getSaveDate() : 0;
    _context.lastLoginDate = saveDate > 0 ? saveDate : _context.now;
    if (_segmentation != nullptr) _segmentation->init(_context);
}

std::string SegmentationController::getLevelPostfix(const std::string& levelIdent) {
    const auto* result = chosen<LevelsResultData>(&SegmentationData::levels);
    return result != nullptr ? result->getPostfix(levelIdent) : std::string();
}

std::shared_ptr<const SubTypedQuantityData> SegmentationController::getWheelOfFortunePrice() {
    if (const auto* result = chosen<WheelOfFortuneResultData>(&SegmentationData::wheel)) return result->price;
    const BalancePrototype* balance = balanceOf(systemData());
    if (balance == nullptr || !balance->getWheelOfFortuneProto()) return std::make_shared<SubTypedQuantityData>();
    return balance->getWheelOfFortuneProto()->getSpinPrice();
}

bool SegmentationController::getVideoADEnabled() {
    const auto* result = chosen<VideoadResultData>(&SegmentationData::videoad);
    return result == nullptr || result->enabled();
}

std::shared_ptr<const TurnsPurchasePrices> SegmentationController::getTurnsPurchasePrices() {
    if (const auto* result = chosen<TurnsResultData>(&SegmentationData::turns)) {
        if (auto prices = result->getNeedPrices()) return prices;
        // The out-of-moves window needs a table: a key the balance lacks keeps the base prices.
        log(*this, "no moves price table", result->target, "- the base prices stand");
    }
    const BalancePrototype* balance = balanceOf(systemData());
    if (balance == nullptr || !balance->getTurnsPurchasePrototype()) return nullptr;
    return balance->getTurnsPurchasePrototype()->getBasePrice();
}

std::vector<std::shared_ptr<BoosterPackPrototype>> SegmentationController::getBoostersPurchasePrice(
    const std::string& boosterId) {
    if (const auto* result = chosen<BoostersResultData>(&SegmentationData::boosters)) return result->getNeedPack(boosterId);
    const GameData* game = gameOf(systemData());
    if (game == nullptr) return {};
    const std::shared_ptr<BoosterPrototype> booster = game->getBoosterPrototypesCollection().getBoosterByIdent(boosterId);
    if (!booster) {
        log(*this, "no booster", boosterId, "in the configuration");
        return {};
    }
    return booster->getPurchasePacks();
}

std::shared_ptr<const BoosterPackPrototype> SegmentationController::getStartBoostersPurchasePrice(
    const std::string& boosterId) {
    if (const auto* result = chosen<StartBoostersResultData>(&SegmentationData::startBoosters)) {
        return result->getNeedPack(boosterId);
    }
    const GameData* game = gameOf(systemData());
    if (game == nullptr) return nullptr;
    const auto booster = game->getStartBoosterPrototypesCollection().getBoosterByIdent(boosterId);
    if (!booster) {
        log(*this, "no start booster", boosterId, "in the configuration");
        return nullptr;
    }
    return booster->getBoosterPackPrototype();
}

std::vector<std::shared_ptr<BankPackProto>> SegmentationController::getBankPack() {
    if (const auto* result = chosen<BankResultData>(&SegmentationData::bank)) return result->getPack();
    // The bank needs a list: with no bank segment chosen, the first pack set stands in.
    if (!_fallbackBankPacks) {
        _fallbackBankPacks.emplace();
        const Value& packSets = _context.main()["bankData"]["bankPrototypeCollection"]["packs"];
        if (packSets.size() > 0 && packSets.isArray()) {
            log(*this, "***WARNING :: SEGMENTATION :: no bank segment chosen; the pack set", packSets[0]["id"],
                "stands in");
            BankResultData::readPackSet(packSets[0], systemData(), *_fallbackBankPacks);
        } else {
            log(*this, "***WARNING :: SEGMENTATION :: no bank segment chosen and no pack set: the bank is empty");
        }
    }
    return *_fallbackBankPacks;
}

} // namespace wsp

/*
 * Turns configured sale prototypes into items, settles which may run for this player, and takes a
 * started sale through saving, resource loading and its window. init() filters the prototypes,
 * repairs the saved records, makes the items, resolves resumed and drawn sales, and arms the
 * triggers last. tryActivateSale() moves an item into the started list, from where
 * checkResources() and showComponent() bring it to the screen. The queries by type combine that
 * list with the user's saved record for the type. Work put off to a later frame holds weak
 * references, and _takenDown stops activations after destruct().
 */
#include "store/sales/SaleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "data/sales/SalePrototype.h"
#include "data/sales/SaleSettingsPrototype.h"
#include "platform/anim/Scheduler.h"
#include "store/sales/SaleItemController.h"

namespace wsp {

namespace {


// An item without a prototype or a type yields one shared empty string, so callers can compare the
// result without a null check.
const std::string& typeOf(const SaleItemController& item) {
    static const std::string none;
    return item.proto() && item.proto()->getSaleType() ? *item.proto()->getSaleType() : none;
}

bool hasIdent(const SaleItemController& item, const std::string& ident) {
    return item.proto() && item.proto()->getIdent() == ident;
}

// A bound of a profile: a negative one is open.
bool within(double value, double min, double max) {
    // Both bounds are inclusive. With min 3 and max -1, the values 3 and 50 pass and 2 does not.
    if (min >= 0 && value < min) return false;
    if (max >= 0 && value > max) return false;
    return true;
}

} // namespace

SaleController::SaleController(IBaseController* parent, Services services) : BaseController(parent), _s(std::move(services)) {
    if (_s.scheduler == nullptr) {
        log(*this, "no scheduler: the sales stay off");
        return;
    }
    std::weak_ptr<int> alive = _alive;
    // The frame's delay lets construction finish before init() hands this to the item factory. The
    // weak token covers a controller destroyed in the meantime.
    _s.scheduler->delayCallByFrames(Scheduler::CallKey(this), 1, [this, alive] {
        if (!alive.expired()) init();
    });
}

SaleController::~SaleController() {
    if (_s.scheduler != nullptr) _s.scheduler->removeDelayedCalls(Scheduler::CallKey(this));
    _loadingWait.stop();
    // A started sale normally sits in both lists, so its destruct() can be called twice here and
    // has to tolerate that. After an earlier destruct() of the controller both lists are empty.
    for (const auto& item : _sales) item->destruct();
    for (const auto& item : _startedSales) item->destruct();
}

// A missing source, or a result outside 0 up to but not including 1, becomes 0, which makes the
// draws below take the first entry. NaN fails both comparisons and ends up as 0 too.
double SaleController::random() const {
    if (!_s.random) return 0;
    const double r = _s.random();
    return r >= 0 && r < 1 ? r : 0;
}

void SaleController::saveUser() const {
    if (_s.saveUser) _s.saveUser();
}

// The name is later joined to the gui folder and an extension, so separators, colons and double
// dots are refused to keep the path in that folder. "atlas_1" passes and "../atlas" does not.
bool SaleController::isPlainAssetName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    // The length is given explicitly because the set contains a NUL, at which a plain literal
    // would end.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// Later steps dereference the sale type without checking it, so they depend on
// missingRequiredField() turning away a prototype that lacks one. One bad resource name drops the
// whole sale, not just that resource.
bool SaleController::acceptable(const SalePrototype& proto) {
    const std::string ident = proto.getIdent().value_or("(no ident)");
    if (const auto missing = proto.missingRequiredField()) {
        log(*this, "WARNING :: sale", ident, "left out: no", *missing);
        return false;
    }
    for (const auto* names : {&proto.getAtlasesName(), &proto.getAnimationAtlasesName()}) {
        for (const std::string& name : *names) {
            if (!isPlainAssetName(name)) {
                log(*this, "WARNING :: sale", ident, "left out: its resource name is no plain name:", name);
                return false;
            }
        }
    }
    return true;
}

void SaleController::init() {
    // Covers a destruct() that came before the delayed first call.
    if (_takenDown) return;
    if (_s.balance != nullptr) {
        for (const auto& proto : _s.balance->getSalePrototypes()) {
            if (proto && acceptable(*proto)) _salesPrototype.push_back(proto);
        }
    }
    if (_salesPrototype.empty() || _s.user == nullptr) {
        destruct();
        return;
    }
    // Records are created and cleaned before items exist, so that an item asked about its state
    // finds the record of its type already in order.
    checkNeededUserSaleData();
    checkOutDatedSaleIdent();
    tryRegisterSale();
    if (_sales.empty()) {
        destruct();
        return;
    }
    initSales();
    // Triggers come last because one can dispatch from within its own init(), and by then the
    // resumed sales and the draws must be settled.
    initSalesTriggers();
}

std::shared_ptr<UserSaleData> SaleController::recordOf(const std::string& saleType) const {
    return _s.user != nullptr ? _s.user->getSaleCollection().getUserSaleDataByType(saleType) : nullptr;
}

void SaleController::checkNeededUserSaleData() {
    bool added = false;
    UserSaleCollectionData& records = _s.user->getSaleCollection();
    for (const auto& proto : _salesPrototype) {
        const std::string& type = *proto->getSaleType();
        // The lookup is made per prototype and the new record is pushed at once, so two sales of
        // one type share a single record. The user is saved once at the end.
        if (records.getUserSaleDataByType(type)) continue;
        auto record = std::make_shared<UserSaleData>();
        record->setSaleType(modelKey(), type);
        records.push(modelKey(), std::move(record));
        added = true;
    }
    if (added) saveUser();
}

void SaleController::checkOutDatedSaleIdent() {
    for (const auto& record : _s.user->getSaleCollection().userSales()) {
        if (!record || !record->getSaleIdent() || record->getSaleIdent()->empty()) continue;
        // A record survives if its ident belongs to an accepted prototype, which means a sale
        // rejected by acceptable() counts as not configured.
        const bool known = std::any_of(_salesPrototype.begin(), _salesPrototype.end(),
                                       [&](const std::shared_ptr<SalePrototype>& p) { return p->getIdent() == record->getSaleIdent(); });
        if (known) continue;
        log(*this, "saved sale", *record->getSaleIdent(), "is no longer configured");
        record->setSaleIdent(modelKey(), std::nullopt);
        record->setBackgroundIdent(modelKey(), std::nullopt);
        record->setStartSaleTime(modelKey(), 0);
        // The cool-down is cleared along with the sale, so a vanished sale does not hold back
        // another of its type. An ordinary finish leaves the cool-down in place.
        record->setFinishCoolDownTime(modelKey(), 0);
        saveUser();
    }
}

void SaleController::tryRegisterSale() {
    for (const auto& proto : _salesPrototype) {
        std::unique_ptr<IBaseController> made = _s.makeItem ? _s.makeItem(this) : nullptr;
        // The factory hands over a base controller. If it is of another class, the unique pointer
        // still owns it and destroys it on return.
        auto* item = dynamic_cast<SaleItemController*>(made.get());
        if (item == nullptr) {
            log(*this, "no sale item class under", ITEM_KEY);
            return;
        }
        // Ownership passes from the unique pointer to the shared one; without the release both
        // would delete the item.
        made.release();
        std::shared_ptr<SaleItemController> shared(item);
        // The prototype has to be set before isActual() is asked. An item that is not actual is
        // destructed and does not enter the list.
        shared->setProto(proto);
        if (shared->isActual()) {
            _sales.push_back(std::move(shared));
        } else {
            shared->destruct();
        }
    }
}

// Runs in stages: started sales are resumed, ended real-money ones are removed, and the rest are
// set up directly, by the lucky draw or by a player profile. The loops walk copies of _sales, so
// changes made by an item while it is set up cannot invalidate them.
void SaleController::initSales() {
    std::vector<std::shared_ptr<SaleItemController>> resumed, ended;
    for (const auto& item : std::vector(_sales)) {
        if (!item->isStarted()) continue;
        item->init();
        (item->tryToStartStartedSale() ? resumed : ended).push_back(item);
    }
    // A real-money sale that ended while the game was closed waits for the next launch.
    for (const auto& item : ended) {
        // An ended sale of another type stays in _sales and goes on to the selection below as a
        // candidate.
        if (typeOf(*item) != SalePrototype::TYPE_REAL) continue;
        takeDownItem(item);
    }
    const auto member = [](const SaleItemController& item) { return !item.proto()->getSalesThatParticipateInRandomized().empty(); };
    const auto resumedMembers = std::count_if(resumed.begin(), resumed.end(), [&](const auto& item) { return member(*item); });
    std::vector<std::shared_ptr<SaleItemController>> byProfile;
    for (const auto& item : std::vector(_sales)) {
        if (std::find(resumed.begin(), resumed.end(), item) != resumed.end()) continue;
        const SalePrototype& proto = *item->proto();
        if (member(*item)) {
            // A resumed sale rules out a new lucky draw. If the resumed one belongs to a draw
            // group, the remaining members are withdrawn as well; otherwise they are just left
            // uninitialised.
            if (!resumed.empty()) {
                if (resumedMembers > 0) item->handler_deactivateTrigger();
                continue;
            }
            if (!_luckyDrawn) {
                // The flag is kept apart from the result, so a draw without a winner is not
                // repeated for the next member. The group list of the first member met decides for
                // the others too.
                _luckyDrawn = true;
                _luckySaleIdent = detectLucky(proto.getSalesThatParticipateInRandomized());
                if (!_luckySaleIdent) log(*this, "lucky draw without tickets: no member of", proto.getIdent().value_or(""), "'s group");
            }
            // Without tickets no member is set up, and none is withdrawn either.
            if (!_luckySaleIdent) continue;
            if (hasIdent(*item, *_luckySaleIdent)) {
                item->init();
            } else {
                item->handler_deactivateTrigger();
            }
        } else if (!proto.getIncludeInRandomChoose()) {
            item->init();
        } else {
            // These wait until the loop ends because at most one of them is initialised, and none
            // when a sale chosen this way has already resumed.
            byProfile.push_back(item);
        }
    }
    const bool resumedByProfile = std::any_of(resumed.begin(), resumed.end(),
                                              [](const auto& item) { return item->proto()->getIncludeInRandomChoose(); });
    if (!byProfile.empty() && !resumedByProfile) chooseAndInitRandomizeSales();
}

// Draws one ident by weight among the registered members. Weights 1 for A and 3 for B give the
// tickets A, B, B, B; a random value of 0.5 lands on position 2, which is B. A negative weight
// adds no ticket.
std::optional<std::string> SaleController::detectLucky(const std::vector<std::string>& group) const {
    std::vector<std::string> tickets;
    bool uniform = false;
    for (const std::string& ident : group) {
        const auto found = std::find_if(_sales.begin(), _sales.end(), [&](const auto& item) { return hasIdent(*item, ident); });
        if (found == _sales.end()) continue;
        const std::int32_t weight = (*found)->proto()->getWeight();
        // A single weight of 0 discards the tickets and switches to an even draw over the group
        // list.
        if (weight == 0) {
            uniform = true;
            break;
        }
        for (std::int32_t i = 0; i < weight; ++i) tickets.push_back(ident);
    }
    const std::vector<std::string>& pool = uniform ? group : tickets;
    if (pool.empty()) return std::nullopt;
    const auto position = static_cast<std::size_t>(std::floor(random() * static_cast<double>(pool.size())));
    // The clamp keeps the index inside the pool even if the multiplication rounds up to its size.
    return pool[std::min(position, pool.size() - 1)];
}

// Walks the profiles in configuration order and stops at the first whose bounds fit the player and
// which names a registered sale. The order of the profiles therefore matters when several fit.
void SaleController::chooseAndInitRandomizeSales() {
    if (_s.balance == nullptr) return;
    UserData& user = *_s.user;
    for (const auto& profile : _s.balance->getSaleSettingsPrototypes()) {
        if (!profile) continue;
        const SaleSettingsPrototype& p = *profile;
        if (!within(user.getStatisticData().getPaymentQuantity(), p.getPaymentQuantityMin(), p.getPaymentQuantityMax())) continue;
        if (!within(user.getLevelsCollection().completedLevelCount(), p.getLevelMin(), p.getLevelMax())) continue;
        // With both bounds open the test would pass anyway, so the guard just spares the callback.
        // A missing callback counts as 0, and the next two conditions follow the same pattern.
        if ((p.getLifeTimeMin() >= 0 || p.getLifeTimeMax() >= 0) &&
            !within(_s.lifeTimeInDays ? _s.lifeTimeInDays() : 0, p.getLifeTimeMin(), p.getLifeTimeMax())) {
            continue;
        }
        if ((p.getDaysOfPoorMin() >= 0 || p.getDaysOfPoorMax() >= 0) &&
            !within((_s.timeOfPoorMs ? _s.timeOfPoorMs() : 0) / DAY_MS, p.getDaysOfPoorMin(), p.getDaysOfPoorMax())) {
            continue;
        }
        if ((p.getAverageCheckMin() >= 0 || p.getAverageCheckMax() >= 0) &&
            !within(_s.averageCheck ? _s.averageCheck(p.getTransactionCountForCheck()) : 0, p.getAverageCheckMin(),
                    p.getAverageCheckMax())) {
            continue;
        }
        std::vector<std::shared_ptr<SaleItemController>> suitable;
        for (const std::string& ident : p.getSuitableSalesId()) {
            for (const auto& item : _sales) {
                if (hasIdent(*item, ident)) suitable.push_back(item);
            }
        }
        // A fitting profile with no registered sale does not end the search; the next one gets its
        // turn. An ident listed twice in a profile enters twice and doubles its chance.
        if (suitable.empty()) continue;
        const auto position = static_cast<std::size_t>(std::floor(random() * static_cast<double>(suitable.size())));
        const auto& chosen = suitable[std::min(position, suitable.size() - 1)];
        chosen->init();
        // For profile 7 and a sale "spring" this reads "id = 7 saleIdent = spring".
        SALE_ID_FOR_CCV = "id = " + std::to_string(p.getId()) + " saleIdent = " + chosen->proto()->getIdent().value_or("");
        return;
    }
}

void SaleController::initSalesTriggers() {
    // The list is copied because a trigger may fire inside init() and so change the sales while
    // the loop is running.
    for (const auto& item : std::vector(_sales)) {
        for (const auto& trigger : item->triggers()) trigger->init();
    }
}

// Finds the owning pointer for a raw one. Null means the item is no longer in _sales, which
// activation and withdrawal use as their membership test.
std::shared_ptr<SaleItemController> SaleController::shared(const SaleItemController* item) const {
    const auto found = std::find_if(_sales.begin(), _sales.end(), [item](const auto& s) { return s.get() == item; });
    return found != _sales.end() ? *found : nullptr;
}

std::shared_ptr<SaleItemController> SaleController::firstStarted(const std::string& saleType) const {
    for (const auto& item : _startedSales) {
        if (typeOf(*item) == saleType) return item;
    }
    return nullptr;
}

// Starts a sale if it is still registered and no other of its type is running. Items that ignore
// conditions skip the cool-down and the postponement; others pass through both before
// startSelectedItem() writes their record.
void SaleController::tryActivateSale(SaleItemController& item) {
    if (_takenDown || !item.proto()) return;
    std::shared_ptr<SaleItemController> owned = shared(&item);
    if (!owned) return;
    const std::string& type = typeOf(item);
    if (checkOtherSaleExistByType(type)) return;
    const auto record = recordOf(type);
    const SalePrototype& proto = *item.proto();
    // This path leaves the saved start time, ident and cool-down untouched and fills in the
    // background ident just where it is missing, so a sale keeps the time it was first given.
    if (item.needIgnoreConditions()) {
        _startedSales.push_back(owned);
        if (proto.getWaitForNextTry()) item.waitForNextTry = true;
        if (record && !record->getBackgroundIdent()) record->setBackgroundIdent(modelKey(), proto.getImage());
        checkResources(owned);
        return;
    }
    // The cool-down end was written on the clock of the sale's start; it is tested on the same.
    const double coolDownEnd = record ? record->getFinishCoolDownTime() : 0;
    // Zero means no cool-down was set. The end itself is still refused: with an end of 5000, a
    // clock at 5000 returns and one at 5001 goes on.
    if (coolDownEnd != 0 && !(item.startClockNow() > coolDownEnd)) return;
    // While another sale runs, the first attempt only raises the flag. The next one finds it
    // raised, passes this test and starts the sale.
    if (!item.waitForNextTry && proto.getWaitForNextTry() && !_startedSales.empty()) {
        item.waitForNextTry = true;
        return;
    }
    item.waitForNextTry = false;
    startSelectedItem(owned);
}

void SaleController::startSelectedItem(const std::shared_ptr<SaleItemController>& item) {
    const SalePrototype& proto = *item->proto();
    const double start = item->startClockNow();
    _startedSales.push_back(item);
    if (const auto record = recordOf(*proto.getSaleType())) {
        // The cool-down counts from the start, not from the end. A sale lasting 2 hours with a 24
        // hour cool-down frees its type 24 hours after it began, 22 hours after it ran out.
        record->setFinishCoolDownTime(modelKey(), start + proto.getCooldownHours() * HOUR_MS);
        record->setStartSaleTime(modelKey(), start);
        record->setSaleIdent(modelKey(), proto.getIdent());
        record->setBackgroundIdent(modelKey(), proto.getImage());
    }
    if (proto.getIdent()) {
        std::vector<std::string>& issued = _s.user->getIssuedSaleIdents();
        // The search keeps an ident from being listed twice when the same sale is issued again.
        if (std::find(issued.begin(), issued.end(), *proto.getIdent()) == issued.end()) issued.push_back(*proto.getIdent());
    }
    // Saved before any loading, so the start is on record even if the sale's pictures do not
    // arrive.
    saveUser();
    checkResources(item);
}

bool SaleController::resourcesLoaded(const SalePrototype& proto) const {
    // With no loader, a sale counts as ready when it names no resources at all.
    if (_s.loader == nullptr) return proto.getAtlasesName().empty() && proto.getAnimationAtlasesName().empty();
    for (const std::string& name : proto.getAtlasesName()) {
        if (!_s.loader->getTextureAtlas(name)) return false;
    }
    for (const std::string& name : proto.getAnimationAtlasesName()) {
        if (!_s.loader->getTexture(name)) return false;
    }
    return true;
}

// Collects two files for each resource the loader does not hold yet and shows the sale directly if
// there are none. For an atlas "promo" and a share path "s/" these are "s/gui/promo.atf" and
// "s/gui/promo.xml"; an animation atlas takes "promo_config.json" in place of the xml.
void SaleController::checkResources(const std::shared_ptr<SaleItemController>& item) {
    const SalePrototype& proto = *item->proto();
    std::vector<std::string> paths;
    if (_s.loader != nullptr) {
        const std::string gui = _s.share + "gui/";
        for (const std::string& name : proto.getAtlasesName()) {
            if (!_s.loader->getTextureAtlas(name)) {
                paths.push_back(gui + name + ".atf");
                paths.push_back(gui + name + ".xml");
            }
        }
        for (const std::string& name : proto.getAnimationAtlasesName()) {
            if (!_s.loader->getTexture(name)) {
                paths.push_back(gui + name + ".atf");
                paths.push_back(gui + name + "_config.json");
            }
        }
    }
    if (paths.empty()) {
        showComponent(item);
        return;
    }
    // The waiting list holds weak references, so a sale withdrawn during loading is not kept alive
    // by it.
    _saleItemsThatNeedsToLoadResources.push_back(item);
    // Sales waiting at the same time share one wait. It is started before the queue, so a load
    // that completes quickly is still noticed.
    if (!_loadingWait.waiting()) {
        _loadingWait.start(*_s.loader, [this](const Value* failure) {
            if (failure == nullptr) {
                handler_loadingComplete();
                return;
            }
            // Asking again at once would fail again: the sales wait for the next pass over
            // them (the map entered again) to try their pictures anew.
            log(*this, "WARNING :: sale resources not loaded:", (*failure)["url"].asString());
            _saleItemsThatNeedsToLoadResources.clear();
        });
    }
    _s.loader->addToQueue(true, paths);
    _s.loader->loadQueue();
}

void SaleController::handler_loadingComplete() {
    _loadingWait.stop();
    // The list is taken over locally and emptied first, so a sale that begins waiting during this
    // loop goes into a fresh list.
    const auto waiting = std::move(_saleItemsThatNeedsToLoadResources);
    _saleItemsThatNeedsToLoadResources.clear();
    for (const auto& weak : waiting) {
        const auto item = weak.lock();
        if (!item || item->takenDown()) continue;
        // The end of loading does not prove that this sale's own files arrived, so they are looked
        // up again one sale at a time.
        if (resourcesLoaded(*item->proto())) {
            showComponent(item);
        } else {
            log(*this, "sale", item->proto()->getIdent().value_or(""), "stays without its window: its files did not load");
        }
    }
}

void SaleController::showComponent(const std::shared_ptr<SaleItemController>& item) {
    if (_s.scheduler == nullptr) return;
    std::weak_ptr<SaleItemController> weak = item;
    std::weak_ptr<int> alive = _alive;
    _s.scheduler->delayCallByFrames(Scheduler::CallKey(this), 1, [this, weak, alive] {
        const auto shown = weak.lock();
        if (alive.expired() || !shown || shown->takenDown()) return;
        const std::string& type = typeOf(*shown);
        std::optional<std::string> key;
        // A sale that had been put off shows its button while other sales are also running, and
        // its window when it is the sole one. The flag is used up here, and the count is taken in
        // the later frame, not when the call was scheduled.
        if (shown->waitForNextTry) {
            shown->waitForNextTry = false;
            key = _startedSales.size() > 1 ? getBtnComponentNameByType(type) : getComponentNameByType(type);
        } else {
            key = getComponentNameByType(type);
        }
        if (!key || key->empty()) {
            log(*this, "WARNING :: sale", shown->proto()->getIdent().value_or(""), "has no window to show");
            return;
        }
        if (_s.show) _s.show(*key);
    });
}

// Puts the withdrawal off by one frame, so an item that asks for its own removal can finish its
// method before it is destructed. Items not in _sales are ignored.
void SaleController::deactivateSaleLater(SaleItemController* item) {
    if (_s.scheduler == nullptr || _takenDown) return;
    const std::shared_ptr<SaleItemController> owned = shared(item);
    if (!owned) return;
    std::weak_ptr<SaleItemController> weak = owned;
    std::weak_ptr<int> alive = _alive;
    _s.scheduler->delayCallByFrames(Scheduler::CallKey(this), 1, [this, weak, alive] {
        if (alive.expired()) return;
        if (const auto withdrawn = weak.lock()) deactivateSale(withdrawn.get());
    });
}

void SaleController::takeDownItem(const std::shared_ptr<SaleItemController>& item) {
    // The argument must not refer to an element of _sales itself, because erasing shifts the
    // elements while it is still being compared and used. The caller in initSales() passes an
    // entry of its own list.
    std::erase(_sales, item);
    item->destruct();
}

void SaleController::deactivateSale(SaleItemController* item) {
    if (_takenDown || item == nullptr || item->takenDown()) return;
    // This local pointer keeps the item alive while both lists let go of it.
    const std::shared_ptr<SaleItemController> owned = shared(item);
    if (!owned) return;
    std::erase(_sales, owned);
    if (std::find(_startedSales.begin(), _startedSales.end(), owned) != _startedSales.end()) {
        // A time of 0 forces the saved record to be cleared. It has to come before the erase,
        // since the check looks for the item in _startedSales.
        checkSaleForFinishByType(typeOf(*owned), 0);
        std::erase(_startedSales, owned);
    }
    owned->destruct();
    // When the last sale is gone the whole controller shuts down.
    if (_sales.empty()) destruct();
}

std::shared_ptr<SalePrototype> SaleController::getSaleProtoByType(const std::string& saleType) const {
    const auto item = firstStarted(saleType);
    return item ? item->proto() : nullptr;
}

bool SaleController::checkSaleItemForReadyToShowByType(const std::string& saleType) const {
    const auto item = firstStarted(saleType);
    return item && resourcesLoaded(*item->proto());
}

std::optional<std::string> SaleController::getComponentNameByType(const std::string& saleType) const {
    const auto item = firstStarted(saleType);
    // The sale's own window key wins when it is set and not empty; otherwise the two known types
    // fall back to a fixed key and others get none.
    if (item && item->proto()->getComponentName() && !item->proto()->getComponentName()->empty()) return item->proto()->getComponentName();
    if (saleType == SalePrototype::TYPE_REAL) return "component_sales_type_real";
    if (saleType == SalePrototype::TYPE_VIRTUAL) return "component_sales_type_virtual";
    return std::nullopt;
}

std::optional<std::string> SaleController::getBtnComponentNameByType(const std::string& saleType) const {
    const auto item = firstStarted(saleType);
    if (item && item->proto()->getComponentBtnName() && !item->proto()->getComponentBtnName()->empty()) {
        return item->proto()->getComponentBtnName();
    }
    if (saleType == SalePrototype::TYPE_REAL) return "component_sale_button_type_real";
    if (saleType == SalePrototype::TYPE_VIRTUAL) return "component_sale_button_type_virtual";
    return std::nullopt;
}

double SaleController::getSaleTimeByType(const std::string& saleType) {
    std::shared_ptr<SaleItemController> last;
    for (const auto& item : _startedSales) {
        if (typeOf(*item) == saleType) last = item;
    }
    if (!last) return 0;
    const auto first = getSaleProtoByType(saleType);
    const bool server = first && first->getStartServerTime() > 0;
    // The elapsed time must be read on the clock the sale started by: a positive server start time
    // selects the server's reading, otherwise the game clock is used. A missing clock reads as 0.
    const double now = server ? (_s.serverReading ? _s.serverReading() : 0) : (_s.gameClock ? _s.gameClock() : 0);
    // Works in milliseconds and returns seconds. A 2 hour sale begun 30 minutes ago has 7200000 -
    // 1800000 = 5400000 ms left, which gives 5400. Past the end the result is negative.
    const double left = (last->proto()->getDuration() * HOUR_MS - (now - getStartSaleTimeByType(saleType))) / 1000;
    checkSaleForFinishByType(saleType, left);
    return left;
}

// Clears the saved record of a type once its time is used up, provided a started sale still
// carries the recorded ident. The cool-down end stays, so the type remains blocked until then, and
// the item itself stays in _startedSales.
void SaleController::checkSaleForFinishByType(const std::string& saleType, double time) {
    if (time > 0) return;
    const auto record = recordOf(saleType);
    if (!record) return;
    for (const auto& item : std::vector(_startedSales)) {
        if (!item->proto() || !record->getSaleIdent() || item->proto()->getIdent() != record->getSaleIdent()) continue;
        record->setStartSaleTime(modelKey(), 0);
        // With the ident gone, the remaining passes of the loop no longer match and do not save
        // again.
        record->setSaleIdent(modelKey(), std::nullopt);
        record->setBackgroundIdent(modelKey(), std::nullopt);
        saveUser();
    }
}

double SaleController::getStartSaleTimeByType(const std::string& saleType) const {
    const auto record = recordOf(saleType);
    return record ? record->getStartSaleTime() : 0;
}

bool SaleController::checkOtherSaleExistByType(const std::string& saleType) const { return firstStarted(saleType) != nullptr; }

bool SaleController::checkBlockerSaleExistByType(const std::string& saleType) const { return firstStarted(saleType) != nullptr; }

std::optional<std::string> SaleController::getCurrentUserSaleIdentByType(const std::string& saleType) const {
    const auto record = recordOf(saleType);
    return record ? record->getSaleIdent() : std::nullopt;
}

// Clears the same three fields as a finished sale but without comparing idents or time. The
// cool-down end and the started list are left as they are.
void SaleController::resetUserSaleDataByType(const std::string& saleType) {
    const auto record = recordOf(saleType);
    if (!record) return;
    record->setStartSaleTime(modelKey(), 0);
    record->setSaleIdent(modelKey(), std::nullopt);
    record->setBackgroundIdent(modelKey(), std::nullopt);
    saveUser();
}

void SaleController::destruct() {
    if (_takenDown) return;
    // Set before the items are taken down, so activations and withdrawals they might request in
    // the process return at once.
    _takenDown = true;
    if (_s.scheduler != nullptr) _s.scheduler->removeDelayedCalls(Scheduler::CallKey(this));
    _loadingWait.stop();
    // Moving the list out first keeps the loop steady should an item reach back into _sales while
    // it is destructed.
    const auto sales = std::move(_sales);
    _sales.clear();
    for (const auto& item : sales) item->destruct();
    for (const auto& item : _startedSales) item->destruct();
    _startedSales.clear();
    _saleItemsThatNeedsToLoadResources.clear();
    _salesPrototype.clear();
    BaseController::destruct();
}

} // namespace wsp

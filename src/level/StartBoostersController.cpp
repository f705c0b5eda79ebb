/*
 * Keeps no state of its own beyond the services: chosen boosters live in the user's collection,
 * and the methods walk it anew on every call. The constructor binds the prototypes that getConfig,
 * placesOn and giveBackUnplaced later read. Order matters around a level start: getConfig must run
 * before reduceSelectedBoostersAndSave, and giveBackUnplaced then needs that same config next to
 * the level, since it strips the entries it refunds. Without a user, results are empty and nothing
 * changes.
 */
#include "level/StartBoostersController.h"

#include <algorithm>

#include "board/BitwiseMasks.h"
#include "core/Logger.h"
#include "data/CurrentGameGoalData.h"
#include "data/IStartBoosterPrototypeCollection.h"
#include "data/StartBoosterConfigProto.h"
#include "data/StartBoosterPrototype.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "data/UserData.h"

namespace wsp {

namespace {

// The prototype test lets getConfig dereference the prototype without a check of its own.
bool chosen(const StartUserBoosterData& booster) {
    return booster.isActivated() && booster.isUnlocked() && booster.startBoosterPrototype() != nullptr;
}

// The range is tested before the cast because converting a double outside the target range is
// undefined. NaN, negatives and anything above 4294967295 become 0; a fraction is cut off.
std::uint32_t word(const Value& value) {
    const double n = value.asNumber(0);
    return n > 0 && n <= 4294967295.0 ? static_cast<std::uint32_t>(n) : 0u;
}

// A cell that word cannot read is still tested, as the word 0.
std::int32_t countCells(const Value& level, bool (*test)(std::uint32_t)) {
    std::int32_t count = 0;
    for (const Value& cell : level["cells"].asArray()) count += test(word(cell)) ? 1 : 0;
    return count;
}

// What a goal of the level file asks for, before any move.
std::int32_t needOf(const Value& level, std::int32_t type, std::int32_t val1) {
    // Only type 13 and the default use val1; the other cases count the level and ignore it.
    switch (type) {
    case 5: {
        std::int32_t runes = 0;
        for (const Value& rune : level["runes"].asArray()) runes += rune.isString() && !rune.asString().empty() ? 1 : 0;
        return runes;
    }
    case 7:
        return countCells(level, [](std::uint32_t c) { return BitwiseMasks::getCellType(c) == 4; });
    // Cells that already have water are done from the start: val1 of 40 with 12 such cells leaves
    // 28.
    case 13:
        return val1 - countCells(level, [](std::uint32_t c) { return BitwiseMasks::getCellHasWater(c); });
    // Starts from the full board and takes off what cannot count. A cell matching several of the
    // conditions is subtracted once; chips of special type 21 then take off one more apiece. With
    // 81 cells, 20 matches and 3 such chips the result is 58.
    case 21: {
        std::int32_t count = static_cast<std::int32_t>(level["cells"].asArray().size());
        count -= countCells(level, [](std::uint32_t c) {
            const std::uint32_t t = BitwiseMasks::getCellType(c);
            return BitwiseMasks::getCellHasFluff(c) || t == 0 || t == 5;
        });
        for (const Value& chip : level["chips"].asArray()) count -= BitwiseMasks::getChipSpecialType(word(chip)) == 21 ? 1 : 0;
        return count;
    }
    default:
        return val1;
    }
}

// The special types a booster's prototype places, with a positive count.
std::set<std::uint32_t> typesOf(const StartUserBoosterData& booster) {
    // Negative types are dropped before the cast, which would wrap them to huge unsigned values.
    // Without a prototype the set is empty, and callers rely on that.
    std::set<std::uint32_t> types;
    if (const auto& prototype = booster.startBoosterPrototype()) {
        for (const auto& entry : prototype->getConfig()) {
            if (entry != nullptr && entry->getSpecType() >= 0 && entry->getValue() > 0) {
                types.insert(static_cast<std::uint32_t>(entry->getSpecType()));
            }
        }
    }
    return types;
}

bool anyIn(const std::set<std::uint32_t>& types, const std::set<std::uint32_t>& placeable) {
    for (const std::uint32_t type : types) {
        if (placeable.count(type) != 0) return true;
    }
    return false;
}

} // namespace

StartBoostersController::StartBoostersController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {
    // Reads _s, as services has already been moved from.
    if (_s.user == nullptr) return;
    for (const auto& booster : _s.user->getStartBoostersCollection().startUserBoosters()) {
        const std::string type = booster->getType().value_or("");
        std::shared_ptr<StartBoosterPrototype> prototype =
            _s.prototypes != nullptr ? _s.prototypes->getBoosterByIdent(type) : nullptr;
        if (!prototype) {
            log(*this, "WARNING :: Not exists proto for start booster #" + type);
            continue;
        }
        booster->setStartBoosterPrototype(std::move(prototype));
    }
}

IGameScene::StartBoostersConfig StartBoostersController::getConfig() const {
    IGameScene::StartBoostersConfig config;
    if (_s.user == nullptr) return config;
    for (const auto& booster : _s.user->getStartBoostersCollection().startUserBoosters()) {
        if (!chosen(*booster)) continue;
        for (const auto& entry : booster->startBoosterPrototype()->getConfig()) {
            if (entry == nullptr || entry->getSpecType() < 0) continue;
            // Assignment, not addition: when two chosen boosters share a special type, the later
            // one in the collection sets the count.
            config[static_cast<std::uint32_t>(entry->getSpecType())] = entry->getValue();
        }
    }
    return config;
}

void StartBoostersController::deactivateAll() {
    if (_s.user == nullptr) return;
    for (const auto& booster : _s.user->getStartBoostersCollection().startUserBoosters()) booster->deactivate();
}

void StartBoostersController::deselectAll() {
    if (_s.user == nullptr) return;
    for (const auto& booster : _s.user->getStartBoostersCollection().startUserBoosters()) booster->deselect();
}

std::vector<std::shared_ptr<CurrentGameGoalData>> StartBoostersController::getGoals(const Value& level) const {
    std::vector<std::shared_ptr<CurrentGameGoalData>> goals;
    for (const Value& entry : level["goals"].asArray()) {
        const std::int32_t type = entry["type"].asInt();
        const std::int32_t val2 = entry["val2"].asInt();
        auto goal = std::make_shared<CurrentGameGoalData>();
        goal->setIdent(modelKey(), CurrentGameGoalData::identFor(type, val2));
        // A goal with a second value is another goal than the board's own of that type.
        const std::int32_t val1 = entry["val1"].asInt();
        // For type 13 with val1 40 and 12 water cells, val2 of 0 gives 28, while val2 of 2 gives
        // the plain 40.
        goal->update(modelKey(), val2 > 0 ? val1 : needOf(level, type, val1), 0);
        goals.push_back(std::move(goal));
    }
    return goals;
}

void StartBoostersController::reduceSelectedBoostersAndSave() {
    if (_s.user != nullptr) {
        for (const auto& booster : _s.user->getStartBoostersCollection().startUserBoosters()) {
            if (booster->isActivated() && booster->isUnlocked()) booster->reduceValue(modelKey());
        }
    }
    // One save after the loop, made even when no booster was reduced.
    if (_s.saveUser) _s.saveUser();
}

std::set<std::uint32_t> StartBoostersController::placeableTypes(const Value& level) {
    std::set<std::uint32_t> types;
    // The two arrays run in parallel, entry i belonging to cell i. With 81 cells and 90 entries
    // the last nine are ignored, and a level without cells yields an empty set.
    const std::size_t cells = level["cells"].asArray().size();
    const Value::Array& indexes = level["indexesForStartBooster"].asArray();
    // Entries past the board are no cells.
    for (std::size_t i = 0; i < indexes.size() && i < cells; ++i) {
        const std::uint32_t type = word(indexes[i]);
        if (type > 0) types.insert(type);
    }
    return types;
}

// One shared type is enough, so a booster placing types 3 and 4 fits a level that lists only 4. A
// booster without a prototype never fits.
bool StartBoostersController::placesOn(const StartUserBoosterData& booster, const Value& level) const {
    return anyIn(typesOf(booster), placeableTypes(level));
}

// Changes config in place. With booster types 3 and 4, a level listing only 7 and config 3:1, 4:1,
// 7:2, the booster gains one and config keeps 7:2.
std::vector<std::string> StartBoostersController::giveBackUnplaced(const Value& level, IGameScene::StartBoostersConfig& config) {
    std::vector<std::string> given;
    if (_s.user == nullptr || config.empty()) return given;
    const std::set<std::uint32_t> placeable = placeableTypes(level);
    for (const auto& booster : _s.user->getStartBoostersCollection().startUserBoosters()) {
        // Selected stays set after the pre-level window; the config says it was spent for this level.
        if (!booster->isSelected() || !booster->isUnlocked()) continue;
        const std::set<std::uint32_t> types = typesOf(*booster);
        // The empty test is needed because all_of is true for an empty range, which would refund a
        // booster that has no types.
        if (types.empty() || anyIn(types, placeable)) continue;
        const bool spent = std::all_of(types.begin(), types.end(), [&](std::uint32_t t) { return config.count(t) != 0; });
        if (!spent) continue;
        // Erasing also stops a second refund: a later booster with any of these types now fails
        // the spent test.
        for (const std::uint32_t type : types) config.erase(type);
        booster->increase(modelKey(), 1);
        given.push_back(booster->getType().value_or(""));
        log(*this, "gave back start booster #" + given.back() + ": the level has no cells for it");
    }
    if (!given.empty() && _s.saveUser) _s.saveUser();
    return given;
}

} // namespace wsp

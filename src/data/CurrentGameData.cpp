/*
 * Keeps the running state of the level in play and announces changes to it. The setters for moves,
 * stars and points ignore an unchanged value, otherwise store first and dispatch after, so
 * listeners already read the new value. Booster spending is kept in two parallel lists, where the
 * same index means the same booster. dispose() returns the object to a blank state and draws a
 * fresh level key.
 */
#include "data/CurrentGameData.h"

#include <algorithm>
#include <memory>
#include <random>

#include "core/events/CurrentGameDataEvent.h"
#include "platform/native/DeviceInfo.h"

namespace wsp {

namespace {

CurrentGameData::GuidSource systemGuids() {
    // Held by shared pointer because std::function copies its callable: copies of the source then
    // advance one generator instead of repeating the same GUIDs.
    auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [random] { return DeviceInfo::createGuid(*random); };
}

} // namespace

// No level key is made here; levelKey() stays empty until the first dispose().
CurrentGameData::CurrentGameData(GuidSource createGuid)
    : _createGuid(createGuid ? std::move(createGuid) : systemGuids()) {}

void CurrentGameData::m_movies(ModelAccessLevel::Key, std::int32_t value) {
    if (value == _movies) return;
    // Counts one move per changing write, whatever the step: 0 to 20 adds none, 20 to 19 adds one,
    // and 19 to 17 in a single write also adds just one.
    if (_movies != 0 && !_magicTimeActive) ++_madeMovesCount;
    _movies = value;
    dispatchEventWith(CurrentGameDataEvent::MOVIES_CHANGE);
}

void CurrentGameData::m_stars(ModelAccessLevel::Key, std::int32_t value) {
    if (value == _stars) return;
    _stars = value;
    dispatchEventWith(CurrentGameDataEvent::STARS_CHANGE);
}

void CurrentGameData::m_points(ModelAccessLevel::Key, std::int32_t value) {
    if (value == _points) return;
    _points = value;
    dispatchEventWith(CurrentGameDataEvent::POINTS_CHANGE);
}

void CurrentGameData::m_endGameReason(ModelAccessLevel::Key, std::optional<std::string> value) {
    _endGameReason = std::move(value);
    dispatchEventWith(CurrentGameDataEvent::END_GAME_REASON_CHANGE);
}

std::shared_ptr<CurrentGameGoalData> CurrentGameData::getGoalByIdent(std::string_view ident) const {
    for (const auto& goal : _goals) {
        if (goal && goal->ident() == ident) return goal;
    }
    return nullptr;
}

void CurrentGameData::recordBoosterSpend(ModelAccessLevel::Key, const std::string& boosterIdent) {
    auto found = std::find(_spentBoosterIdents.begin(), _spentBoosterIdents.end(), boosterIdent);
    if (found == _spentBoosterIdents.end()) {
        // Both lists must grow together. Spending a, b, a leaves the idents {a, b} and the amounts
        // {2, 1}.
        _spentBoosterIdents.push_back(boosterIdent);
        _spentBoosterAmounts.push_back(1);
    } else {
        ++_spentBoosterAmounts[static_cast<std::size_t>(found - _spentBoosterIdents.begin())];
    }
}

std::int32_t CurrentGameData::getSpentBoosterAmount(std::string_view boosterIdent) const {
    auto found = std::find(_spentBoosterIdents.begin(), _spentBoosterIdents.end(), boosterIdent);
    if (found == _spentBoosterIdents.end()) return 0;
    return _spentBoosterAmounts[static_cast<std::size_t>(found - _spentBoosterIdents.begin())];
}

std::int32_t CurrentGameData::getAllSpentBoostersAmount() const {
    std::int32_t total = 0;
    for (std::int32_t amount : _spentBoosterAmounts) total += amount;
    return total;
}

void CurrentGameData::dispose() {
    gameFieldEntities.clear();
    gameHintList.clear();
    _goals.clear();
    // Clear both spending lists together, or the indexes stop matching.
    _spentBoosterIdents.clear();
    _spentBoosterAmounts.clear();
    _movies = 0;
    _stars = 0;
    _points = 0;
    _cashReward = 0;
    _madeMovesCount = 0;
    _plannedMoves = 0;
    _turnsPurchasingCounter = 0;
    // Replaced rather than emptied, so data recorded after this belongs to a new key.
    _levelKey = _createGuid();
    // Drops only this object's share; other holders keep the collection alive.
    _boosters.reset();
    _endGameReason.reset();
    _levelFileName.clear();
    _magicTimeActive = false;
    _willPlayFurther = false;
    isHardLevel = false;
    _startedWithUnlim = false;
}

} // namespace wsp

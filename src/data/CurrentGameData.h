#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/BaseData.h"
#include "data/CurrentGameGoalData.h"
#include "data/HintPrototype.h"

namespace wsp {

class UserBoosterCollectionData;

// Everything the screens, the end-of-level processing and the statistics need about the level in
// play. The profile owns one for the whole run; the game screen clears it with dispose() at every
// level start, and the screens after a level still read the last level's values until then.
// Never saved.
//
// Every clearing makes a new level key from the injected GUID source, so tests can predict keys.
// Moves made are counted from the changes of the moves left, except while magic time burns them
// and when moves are first set (from 0), so bought moves at 0 count no move.
class CurrentGameData : public BaseData {
public:
    using GuidSource = std::function<std::string()>;

    // Without a source, GUIDs come from a generator seeded by the system.
    explicit CurrentGameData(GuidSource createGuid = {});

    std::int32_t movies() const { return _movies; }
    void m_movies(ModelAccessLevel::Key, std::int32_t value);
    std::int32_t madeMovesCount() const { return _madeMovesCount; }
    std::int32_t plannedMoves() const { return _plannedMoves; }
    void setPlannedMoves(std::int32_t value) { _plannedMoves = value; }
    std::int32_t stars() const { return _stars; }
    void m_stars(ModelAccessLevel::Key, std::int32_t value);
    std::int32_t points() const { return _points; }
    void m_points(ModelAccessLevel::Key, std::int32_t value);

    const std::optional<std::string>& levelKey() const { return _levelKey; }
    const std::optional<std::string>& levelIdent() const { return _levelIdent; }
    void m_levelIdent(ModelAccessLevel::Key, std::optional<std::string> value) { _levelIdent = std::move(value); }
    const std::string& levelFileName() const { return _levelFileName; }
    void m_levelFileName(ModelAccessLevel::Key, std::string value) { _levelFileName = std::move(value); }
    // "win", "noMoves", "exit", "refuseBuyMoves"; announced on every write, also of the same reason.
    const std::optional<std::string>& endGameReason() const { return _endGameReason; }
    void m_endGameReason(ModelAccessLevel::Key, std::optional<std::string> value);
    std::int32_t cashReward() const { return _cashReward; }
    void m_cashReward(ModelAccessLevel::Key, std::int32_t value) { _cashReward = value; }
    std::int32_t turns_PurchasingCounter() const { return _turnsPurchasingCounter; }
    void m_turns_PurchasingCounter(ModelAccessLevel::Key, std::int32_t value) { _turnsPurchasingCounter = value; }

    bool willPlayFurther() const { return _willPlayFurther; }
    void setWillPlayFurther(ModelAccessLevel::Key, bool value) { _willPlayFurther = value; }
    bool m__magicTimeActive() const { return _magicTimeActive; }
    void setMagicTimeActive(ModelAccessLevel::Key, bool value) { _magicTimeActive = value; }
    std::int32_t magicTimeExplosionsCount() const { return _magicTimeExplosionsCount; }
    void setMagicTimeExplosionsCount(ModelAccessLevel::Key, std::int32_t value) { _magicTimeExplosionsCount = value; }
    bool m_startedWithUnlim() const { return _startedWithUnlim; }
    void setStartedWithUnlim(ModelAccessLevel::Key, bool value) { _startedWithUnlim = value; }
    const std::shared_ptr<UserBoosterCollectionData>& boosters() const { return _boosters; }
    void setBoosters(ModelAccessLevel::Key, std::shared_ptr<UserBoosterCollectionData> value) {
        _boosters = std::move(value);
    }

    const std::vector<std::shared_ptr<CurrentGameGoalData>>& goals() const { return _goals; }
    std::vector<std::shared_ptr<CurrentGameGoalData>>& goals(ModelAccessLevel::Key) { return _goals; }
    // The first goal of that ident, or none.
    std::shared_ptr<CurrentGameGoalData> getGoalByIdent(std::string_view ident) const;

    void recordBoosterSpend(ModelAccessLevel::Key, const std::string& boosterIdent);
    // In order of first use.
    const std::vector<std::string>& getSpentBoosterIdents() const { return _spentBoosterIdents; }
    std::int32_t getSpentBoosterAmount(std::string_view boosterIdent) const;
    std::int32_t getAllSpentBoostersAmount() const;

    // Clears the object for a new level, without events. The level ident, the starting cash and
    // the explosion count stay until the next level overwrites them.
    void dispose();

    bool isHardLevel = false;
    double userCashValueInMomentStartLevel = 0;
    // Board entity keys of the level, each once, in the order found.
    std::vector<std::string> gameFieldEntities;
    std::vector<std::shared_ptr<HintPrototype>> gameHintList;

private:
    GuidSource _createGuid;
    std::int32_t _movies = 0;
    std::int32_t _madeMovesCount = 0;
    std::int32_t _plannedMoves = 0;
    std::int32_t _stars = 0;
    std::int32_t _points = 0;
    std::optional<std::string> _levelKey;
    std::optional<std::string> _levelIdent;
    std::string _levelFileName;
    std::optional<std::string> _endGameReason;
    std::int32_t _cashReward = 0;
    std::int32_t _turnsPurchasingCounter = 0;
    bool _willPlayFurther = false;
    bool _magicTimeActive = false;
    std::int32_t _magicTimeExplosionsCount = 0;
    bool _startedWithUnlim = false;
    std::shared_ptr<UserBoosterCollectionData> _boosters;
    std::vector<std::shared_ptr<CurrentGameGoalData>> _goals;
    std::vector<std::string> _spentBoosterIdents;
    std::vector<std::int32_t> _spentBoosterAmounts;
};

} // namespace wsp

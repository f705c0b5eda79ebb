#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/CurrentGameData.h"
#include "data/LiveData.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/UserBoosterCollectionData.h"
#include "data/UserLevelCollectionData.h"
#include "data/UserMoneyData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserStatisticData.h"
#include "data/UserVideoAdCollectionData.h"

namespace wsp {

// The saved profile of the player: money, lives, boosters, start boosters, level progress,
// payments, sales and video-ad counters, a few flags and dates.
//
// It is read from and written to the state file by field name. A few fields are always written
// (the constructor names them); the rest are written because the shipped base state holds them,
// and every later state inherits them from there. The level in play hangs here for the whole run
// but is never saved. The records hand out their sub-records by reference: what may change them
// is guarded by the model access level of each record, not by constness here.
class UserData : public SerializableData {
public:
    explicit UserData(CurrentGameData::GuidSource createGuid = {});

    std::string_view fullClassName() const override { return "wsp::UserData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    CurrentGameData& m_currentGame() const { return *_currentGame; }
    UserLevelCollectionData& getLevelsCollection() const { return *_levelsCollection; }
    UserMoneyData& getCash() const { return *_cash; }
    UserMoneyData& getCoin() const { return *_coin; }
    LiveData& getLives() const { return *_lives; }
    UserStatisticData& getStatisticData() const { return *_statistic; }
    StartUserBoosterCollectionData& getStartBoostersCollection() const { return *_startBoostersCollection; }
    UserBoosterCollectionData& getBoostersCollection() const { return *_boostersCollection; }
    UserSaleCollectionData& getSaleCollection() const { return *_saleCollection; }
    UserVideoAdCollectionData& getVideoAdCollection() const { return *_videoAdCollection; }
    // The live lists, changed in place by the sales.
    std::vector<std::string>& getPurchasedSaleIdents() { return _purchasedSaleIdents; }
    std::vector<std::string>& getIssuedSaleIdents() { return _issuedSaleIdents; }
    std::vector<std::string>& getCompleteUnrepeatableTutorialKeys() { return _completeUnrepeatableTutorialKeys; }

    // The coin total cut to an integer, never wrapped.
    std::int64_t coinValue() const;
    void increaseCash(ModelAccessLevel::Key key, std::int32_t amount, bool isFree);
    void increaseCoin(ModelAccessLevel::Key key, std::int32_t amount, bool isFree);
    // The cash or coin record; none for any other text.
    std::shared_ptr<UserMoneyData> getMoneyDataBySubType(ModelAccessLevel::Key, std::string_view subtype) const;

    bool m_hasOpenLevel() const { return _hasOpenLevel; }
    void m_hasOpenLevel(ModelAccessLevel::Key, bool value) { _hasOpenLevel = value; }
    bool m_hintBtnWasClicked() const { return _hintBtnWasClicked; }
    void m_hintBtnWasClicked(ModelAccessLevel::Key, bool value) { _hintBtnWasClicked = value; }

    double getVersion() const { return _version; }
    void setVersion(ModelAccessLevel::Key, double version) { _version = version; }
    double getOpenedLevelTime() const { return _openedLevelTime; }
    void setOpenedLevelTime(ModelAccessLevel::Key, double time) { _openedLevelTime = time; }
    std::int32_t getWheelOfFortuneRewardId() const { return _wheelOfFortuneRewardId; }
    void setWheelOfFortuneRewardId(ModelAccessLevel::Key, std::int32_t id) { _wheelOfFortuneRewardId = id; }
    std::int32_t getCountOfPaidSpins() const { return _countOfPaidSpins; }
    void setCountOfPaidSpins(ModelAccessLevel::Key, std::int32_t count) { _countOfPaidSpins = count; }
    double getLastUseWheelOfFortuneLocalTime() const { return _lastUseWheelOfFortuneLocalTime; }
    void setLastUseWheelOfFortuneLocalTime(ModelAccessLevel::Key, double time) { _lastUseWheelOfFortuneLocalTime = time; }
    bool getMusicMuted() const { return _musicMuted; }
    void setMusicMuted(ModelAccessLevel::Key, bool muted) { _musicMuted = muted; }
    bool getSoundMuted() const { return _soundMuted; }
    void setSoundMuted(ModelAccessLevel::Key, bool muted) { _soundMuted = muted; }
    double getLastTurnsPurchaseDate() const { return _lastTurnsPurchaseDate; }
    void setLastTurnsPurchaseDate(ModelAccessLevel::Key, double time) { _lastTurnsPurchaseDate = time; }
    double getLastPoorTimer() const { return _lastPoorTimer; }
    void setLastPoorTimer(ModelAccessLevel::Key, double time) { _lastPoorTimer = time; }
    double getSaveDate() const { return _saveDate; }
    void setSaveDate(ModelAccessLevel::Key, double time) { _saveDate = time; }
    double getInstallDate() const { return _installDate; }
    void setInstallDate(ModelAccessLevel::Key, double time) { _installDate = time; }

    // Counters of the map-event analytics; never saved.
    std::string statistics_map_event_ident;
    std::string statistics_ruler_event_ident;
    std::string statistics_safe_event_ident;
    std::int32_t statistics_map_e_counter = 0;
    std::int32_t statistics_ruler_e_counter = 0;
    std::int32_t statistics_safe_e_counter = 0;

private:
    std::shared_ptr<CurrentGameData> _currentGame;
    double _version = 200;
    double _openedLevelTime = 0;
    bool _hasOpenLevel = false;
    bool _hintBtnWasClicked = false;
    std::int32_t _wheelOfFortuneRewardId = -1;
    std::int32_t _countOfPaidSpins = 0;
    double _lastUseWheelOfFortuneLocalTime = 0;
    bool _musicMuted = false;
    bool _soundMuted = false;
    double _lastTurnsPurchaseDate = 0;
    double _lastPoorTimer = -1;
    double _saveDate = 0;
    double _installDate = 0;
    std::shared_ptr<UserLevelCollectionData> _levelsCollection = std::make_shared<UserLevelCollectionData>();
    std::shared_ptr<UserMoneyData> _cash = std::make_shared<UserMoneyData>();
    std::shared_ptr<UserMoneyData> _coin = std::make_shared<UserMoneyData>();
    std::shared_ptr<LiveData> _lives = std::make_shared<LiveData>();
    std::shared_ptr<UserStatisticData> _statistic = std::make_shared<UserStatisticData>();
    std::shared_ptr<StartUserBoosterCollectionData> _startBoostersCollection =
        std::make_shared<StartUserBoosterCollectionData>();
    std::shared_ptr<UserBoosterCollectionData> _boostersCollection = std::make_shared<UserBoosterCollectionData>();
    std::vector<std::string> _purchasedSaleIdents;
    std::vector<std::string> _issuedSaleIdents;
    std::shared_ptr<UserSaleCollectionData> _saleCollection = std::make_shared<UserSaleCollectionData>();
    std::shared_ptr<UserVideoAdCollectionData> _videoAdCollection = std::make_shared<UserVideoAdCollectionData>();
    std::vector<std::string> _completeUnrepeatableTutorialKeys;
};

} // namespace wsp

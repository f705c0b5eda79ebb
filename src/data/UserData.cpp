/*
 * Sets up the player's profile, maps it to its saved field names and forwards money changes to the
 * cash and coin records. The constructor works on sub-records that the member initializers have
 * already created: it fixes the type of both currencies, then registers the names to be saved. A
 * money change runs through the record's own increase(), which updates the total, sends the event
 * and moves the free and starting parts.
 */
#include "data/UserData.h"

#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"
#include "data/MoneyType.h"

namespace wsp {

UserData::UserData(CurrentGameData::GuidSource createGuid)
    : _currentGame(std::make_shared<CurrentGameData>(std::move(createGuid))) {
    // Each money slot's type is fixed; a record that a bad file leaves at its default keeps it.
    _cash->setType(std::string(MoneyType::CASH));
    _coin->setType(std::string(MoneyType::COIN));
    // Each name repeats a key of fields(), so renaming a field means changing it in both places.
    for (const char* name : {"openedLevelTime", "wheelOfFortuneRewardId", "lastUseWheelOfFortuneLocalTime",
                             "lastTurnsPurchaseDate", "lastPoorTimer", "saveDate", "installDate",
                             "purchasedSaleIdents", "issuedSaleIdents"}) {
        addSerializableName(modelKey(), name);
    }
}

const SerializableFields& UserData::fields() {
    using F = SerializableFields;
    using U = UserData;
    // The current game and the map-event counters have no entry here, which keeps them out of the
    // save. The -1 given for "lastPoorTimer" equals that member's initial value; the other time
    // fields start at 0 and pass no such value.
    static const SerializableFields table{
        F::countField("version", &U::_version),
        F::timeField("openedLevelTime", &U::_openedLevelTime),
        F::field("hasOpenLevel", &U::_hasOpenLevel),
        F::field("hintBtnWasClicked", &U::_hintBtnWasClicked),
        F::indexField("wheelOfFortuneRewardId", &U::_wheelOfFortuneRewardId),
        F::countField("countOfPaidSpins", &U::_countOfPaidSpins),
        F::timeField("lastUseWheelOfFortuneLocalTime", &U::_lastUseWheelOfFortuneLocalTime),
        F::field("musicMuted", &U::_musicMuted),
        F::field("soundMuted", &U::_soundMuted),
        F::timeField("lastTurnsPurchaseDate", &U::_lastTurnsPurchaseDate),
        F::timeField("lastPoorTimer", &U::_lastPoorTimer, -1),
        F::timeField("saveDate", &U::_saveDate),
        F::timeField("installDate", &U::_installDate),
        F::readOnlyField("levelsCollection", &U::_levelsCollection),
        F::readOnlyField("cash", &U::_cash),
        F::readOnlyField("coin", &U::_coin),
        F::readOnlyField("lives", &U::_lives),
        F::readOnlyField("statistic", &U::_statistic),
        F::readOnlyField("startBoostersCollection", &U::_startBoostersCollection),
        F::readOnlyField("boostersCollection", &U::_boostersCollection),
        F::readOnlyField("purchasedSaleIdents", &U::_purchasedSaleIdents),
        F::readOnlyField("issuedSaleIdents", &U::_issuedSaleIdents),
        F::readOnlyField("saleCollection", &U::_saleCollection),
        F::readOnlyField("videoAdCollection", &U::_videoAdCollection),
        F::readOnlyField("completeUnrepeatableTutorialKeys", &U::_completeUnrepeatableTutorialKeys)};
    return table;
}

std::int64_t UserData::coinValue() const { return fieldconversion::numberToInt64(_coin->getValue()); }

// The split that increase() returns is dropped here; a caller that needs to know which parts paid
// must call it on the record itself.
void UserData::increaseCash(ModelAccessLevel::Key key, std::int32_t amount, bool isFree) {
    _cash->increase(key, amount, isFree);
}

void UserData::increaseCoin(ModelAccessLevel::Key key, std::int32_t amount, bool isFree) {
    _coin->increase(key, amount, isFree);
}

// Hands out the live record, not a copy, so changes made through it show in the profile. The
// result can be null and must be checked.
std::shared_ptr<UserMoneyData> UserData::getMoneyDataBySubType(ModelAccessLevel::Key, std::string_view subtype) const {
    if (subtype == MoneyType::CASH) return _cash;
    if (subtype == MoneyType::COIN) return _coin;
    return nullptr;
}

} // namespace wsp

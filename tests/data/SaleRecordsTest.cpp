// The sale records: the user records by kind and what a finished sale's record writes, the
// typed configuration lists and their defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/BalancePrototype.h"
#include "data/UserSaleCollectionData.h"
#include "data/sales/SalePrototype.h"
#include "platform/core/Value.h"

namespace wsp {
namespace {

// Inherits from ModelAccessLevel to call its modelKey(); the record setters below take that key as
// their first argument.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

TEST(SaleRecords, RecordsByKindAndAFinishedSaleWritesAllFiveFields) {
    UserSaleCollectionData records;
    records.readExternal(Value::parseJson(R"({"userSales": [
      {"saleType": "real", "saleIdent": "first", "backgroundIdent": "bg", "startSaleTime": 10, "finishCoolDownTime": 99},
      {"saleType": "real", "saleIdent": "second"}]})"));
    EXPECT_EQ(records.getUserSaleDataByType("virtual"), nullptr);
    // Two records have the kind real and the first one in the list is returned; a kind with no
    // record gives null.
    const auto record = records.getUserSaleDataByType("real");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getSaleIdent(), "first");
    record->setSaleIdent(Writer::key(), std::nullopt);
    record->setBackgroundIdent(Writer::key(), std::nullopt);
    record->setStartSaleTime(Writer::key(), 0);
    // Starts as a default Value and not as Value::object(), so writeExternal has to build the
    // object itself. The JSON text is compared whole, which also fixes the field order, and the
    // cleared fields must appear as null and 0 rather than be left out.
    Value written;
    record->writeExternal(written);
    EXPECT_EQ(written.toJson(),
              R"({"saleType":"real","saleIdent":null,"backgroundIdent":null,"startSaleTime":0,"finishCoolDownTime":99})");
}

TEST(SaleRecords, BalanceListsAreTypedWithTheirDefaults) {
    BalancePrototype balance;
    balance.readExternal(Value::parseJson(R"({
      "sale_prototypes": [{"ident": "s", "saleType": "virtual", "duration": 24, "cooldown_hours": 72, "amount_of_discount": 30,
                           "triggers": [{"type": "gameLaunch", "value": "component_map_travel"}]}],
      "saleSettingsPrototypes": [{"id": 4, "suitableSalesId": ["s"]}]})"));
    ASSERT_EQ(balance.getSalePrototypes().size(), 1u);
    const SalePrototype& sale = *balance.getSalePrototypes()[0];
    // None of these three is in the JSON. The price is text, so its default is the string 0, while
    // the two numbers fall back to -1.
    EXPECT_EQ(sale.getPrice(), "0");
    EXPECT_EQ(sale.getStartServerTime(), -1);
    EXPECT_EQ(sale.getWeight(), -1);
    EXPECT_EQ(sale.missingRequiredField(), std::nullopt);
    ASSERT_EQ(sale.getTriggers().size(), 1u);
    EXPECT_EQ(sale.getTriggers()[0]->m_type(), "gameLaunch");
    EXPECT_EQ(sale.getTriggers()[0]->m_value().asString(), "component_map_travel");
    // An empty prototype reports the name of a field it lacks; the one loaded above has what it
    // needs and gives nullopt.
    EXPECT_EQ(SalePrototype().missingRequiredField(), "saleType");
    const auto& profile = *balance.getSaleSettingsPrototypes()[0];
    // The entry sets just id and suitableSalesId, so these bounds show the default -1; the
    // transaction count defaults to 1 instead.
    for (double bound : {profile.getPaymentQuantityMin(), profile.getLevelMax(), profile.getAverageCheckMin()}) EXPECT_EQ(bound, -1);
    EXPECT_EQ(profile.getTransactionCountForCheck(), 1);
    EXPECT_TRUE(balance.getSaleProductPrototype().empty());
}

} // namespace
} // namespace wsp

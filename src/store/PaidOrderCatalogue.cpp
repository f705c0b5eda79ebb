/*
 * Works out what a store id pays for and reports ids that several products share. find() searches
 * the segment's packs, then the bank's pack lists, then real-money sales and sale products, and
 * the first match wins. Each match becomes a Paid with its cash, price and resolved goods, which
 * shownRewards() turns into a Value list. sharedStoreIds() works apart from this, on the raw
 * config, and groups sellers by store id.
 */
#include "store/PaidOrderCatalogue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "data/BalancePrototype.h"
#include "data/RewardPrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/RewardType.h"
#include "data/bank/BankCollectionProto.h"
#include "data/bank/BankData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankPrototypeCollection.h"

namespace wsp {
namespace {

// Drops the fraction and limits the range: 99.9 gives 99, NaN or -5 gives 0, and 3000000000 gives
// 2147483647. The limits come before the cast because converting an out-of-range double to an
// integer is undefined.
std::int32_t wholeCash(double value) {
    if (!std::isfinite(value) || value <= 0) return 0;
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value > hi ? hi : std::trunc(value));
}

// A reward without a type counts as goods, not cash.
bool isCash(const RewardPrototype& reward) { return reward.getType().value_or("") == RewardType::CASH; }

// Resolves reward idents; cash rewards are summed into cash when keepCash, else dropped.
void resolve(const std::vector<std::string>& idents, const RewardPrototypeCollection* rewards, bool keepCash,
             PaidOrderCatalogue::Paid& paid) {
    // Summed as a double and cut to whole cash once at the end, so two rewards of 0.5 give 1, not
    // 0.
    double cash = 0;
    for (const std::string& ident : idents) {
        std::shared_ptr<RewardPrototype> reward = rewards != nullptr ? rewards->getByIdent(ident) : nullptr;
        // An ident with no prototype is skipped, so goods never holds a null pointer.
        if (!reward) continue;
        if (isCash(*reward)) {
            cash += reward->getValue();
        } else {
            paid.goods.push_back(std::move(reward));
        }
    }
    // Without keepCash the field is not touched, so the amount the caller has already set stays.
    if (keepCash) paid.cash = wholeCash(cash);
}

// Cash comes from the pack's rewards alone. The result always holds a value; it is optional only
// to match what find() returns.
std::optional<PaidOrderCatalogue::Paid> ofPack(const BankPackProto& pack, const RewardPrototypeCollection* rewards) {
    PaidOrderCatalogue::Paid paid;
    paid.uniqueIdent = pack.getUniqueIdent();
    paid.storeId = pack.getId();
    paid.usdPrice = pack.getPrice();
    resolve(pack.getRewardProtoIdents(), rewards, true, paid);
    return paid;
}

} // namespace

// Cash comes first, as one summed entry, and is left out when it is 0. Goods follow in the order
// of their idents and write their own fields.
Value PaidOrderCatalogue::Paid::shownRewards() const {
    Value list = Value::array();
    if (cash > 0) list.push(Value::object({{"type", RewardType::CASH}, {"value", cash}}));
    for (const auto& reward : goods) {
        Value entry = Value::object();
        reward->writeExternal(entry);
        list.push(std::move(entry));
    }
    return list;
}

std::optional<PaidOrderCatalogue::Paid> PaidOrderCatalogue::find(const Sources& sources, std::string_view storeId) {
    // An empty id would otherwise match an entry whose own id is empty.
    if (storeId.empty()) return std::nullopt;
    // Searched first, so the segment's version of a pack is preferred to one with the same id in
    // the bank's lists.
    for (const auto& pack : sources.segmentPacks) {
        if (pack && pack->getId() == storeId) return ofPack(*pack, sources.rewards);
    }
    if (sources.bank != nullptr) {
        for (const auto& list : sources.bank->bankPrototypeCollection().packs()) {
            if (!list) continue;
            for (const auto& pack : list->protos()) {
                if (pack && pack->getId() == storeId) return ofPack(*pack, sources.rewards);
            }
        }
    }
    if (sources.balance == nullptr) return std::nullopt;
    // A sale and a sale product differ in the names of their kind and price only.
    auto ofSale = [&](const auto& sale, double price) {
        Paid paid;
        paid.uniqueIdent = sale.getIdent().value_or("");
        paid.storeId = std::string(storeId);
        // A sale's cash is its own cash value, never below 0. Cash among its rewards is dropped,
        // so a sale with a value of 500 and a cash reward of 500 pays 500, not 1000.
        paid.cash = std::max(0, sale.getCashValue());
        // A price of zero or less is not taken over; usdPrice keeps its initial state.
        if (price > 0) paid.usdPrice = price;
        resolve(sale.getRewardIds(), sources.rewards, false, paid);
        return paid;
    };
    for (const auto& sale : sources.balance->getSalePrototypes()) {
        // Only sales of the real kind can match; one without a kind is passed over.
        if (sale && sale->getSaleType().value_or("") == SalePrototype::TYPE_REAL && sale->getGoodsIdent() == storeId) {
            return ofSale(*sale, sale->getStatisticPrice());
        }
    }
    for (const auto& product : sources.balance->getSaleProductPrototype()) {
        if (product && product->getProductType().value_or("") == SalePrototype::TYPE_REAL && product->getGoodsIdent() == storeId) {
            return ofSale(*product, product->getPrice());
        }
    }
    return std::nullopt;
}

// Returns one line per id with two or more sellers, sorted by id because the map is ordered. An
// empty id is ignored, and a seller without an ident is listed as "?".
std::vector<std::string> PaidOrderCatalogue::sharedStoreIds(const Value& mainConfig) {
    std::map<std::string, std::vector<std::string>> sellers;
    auto sold = [&sellers](const Value& id, const Value& ident) {
        if (id.isString() && !id.asString().empty()) sellers[id.asString()].push_back(ident.isString() ? ident.asString() : "?");
    };
    // A segment's pack list repeats packs of another list; one pack in two lists is one product.
    std::map<std::string, std::string> packs;
    for (const Value& list : mainConfig["bankData"]["bankPrototypeCollection"]["packs"].asArray()) {
        for (const Value& pack : list["protos"].asArray()) {
            if (!pack["id"].isString() || pack["id"].asString().empty()) continue;
            const std::string ident = pack["uniqueIdent"].isString() ? pack["uniqueIdent"].asString() : "?";
            auto [it, added] = packs.emplace(pack["id"].asString(), ident);
            // A pack repeated under the same ident is counted once. With id "p1" sold as "a" in
            // two lists and as "b" in a third, the sellers are "a" and "b".
            if (added || it->second != ident) sold(pack["id"], pack["uniqueIdent"]);
        }
    }
    const Value& balance = mainConfig["balance"];
    // Sales are not merged as packs are: each real sale adds a seller, so a sale sharing its id
    // with a pack is reported.
    for (const Value& sale : balance["sale_prototypes"].asArray()) {
        if (sale["saleType"].isString() && sale["saleType"].asString() == SalePrototype::TYPE_REAL) sold(sale["goods_ident"], sale["ident"]);
    }
    for (const Value& product : balance["saleProductPrototype"].asArray()) {
        if (product["productType"].isString() && product["productType"].asString() == SalePrototype::TYPE_REAL) {
            sold(product["goods_ident"], product["ident"]);
        }
    }
    std::vector<std::string> shared;
    for (const auto& [id, idents] : sellers) {
        if (idents.size() < 2) continue;
        std::string line = id + ":";
        // Builds the line as "p1: a, b", in the order the sellers were found.
        for (std::size_t i = 0; i < idents.size(); ++i) line += (i == 0 ? " " : ", ") + idents[i];
        shared.push_back(std::move(line));
    }
    return shared;
}

} // namespace wsp

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

class BalancePrototype;
class BankData;
class BankPackProto;
class RewardPrototype;
class RewardPrototypeCollection;

// What a paid order of one store product id is worth, read from the configuration: the bank pack
// or the real-money sale (or sale product) sold under that id, its cash, its other rewards and its
// dollar price. An order is granted from here, never from the products the windows happen to have
// loaded, so an order recovered at start is worth exactly what it was bought for.
//
// The player's segment packs are looked at first (they are what the bank offered), then every
// configured pack list, then the real-money sales and sale products. A sale's cash is its
// "cash_value"; a cash reward among its "reward_ids" only repeats it for the window's picture.
class PaidOrderCatalogue {
public:
    struct Sources {
        std::vector<std::shared_ptr<BankPackProto>> segmentPacks;
        const BankData* bank = nullptr;
        const BalancePrototype* balance = nullptr;
        const RewardPrototypeCollection* rewards = nullptr;
    };
    struct Paid {
        // The bank unique ident (a sale's ident for a sale) the records name it by.
        std::string uniqueIdent;
        std::string storeId;
        std::int32_t cash = 0;
        // Every reward but the cash, in configuration order.
        std::vector<std::shared_ptr<RewardPrototype>> goods;
        std::optional<double> usdPrice;

        // The rewards as the take-reward window shows them: the cash first, then the goods.
        Value shownRewards() const;
    };

    static std::optional<Paid> find(const Sources& sources, std::string_view storeId);

    // Store product ids that more than one real-money product of the main configuration (its raw
    // JSON) is sold under, each as "id: ident, ident". A receipt names only the store product, so
    // such products cannot be told apart when an order is granted.
    static std::vector<std::string> sharedStoreIds(const Value& mainConfig);
};

} // namespace wsp

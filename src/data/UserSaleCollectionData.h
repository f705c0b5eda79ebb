/*
 * Holds the sale records behind two faces: a serializable model, and an indexed collection reached
 * through ICollectionData. The vector is the only state here; fields() exposes it for
 * serialization, and length(), at() and the lookup by kind read it. Writing goes through push(),
 * which needs a ModelAccessLevel::Key, while userSales() gives read access to the list itself.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "data/UserSaleData.h"

namespace wsp {

// The player's sale records.
class UserSaleCollectionData : public SerializableData, public ICollectionData {
public:
    UserSaleCollectionData() = default;

    std::string_view fullClassName() const override { return "wsp::UserSaleCollectionData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // The count is narrowed to 32 bits to fit the collection interface, the same width at() takes
    // for its index.
    std::uint32_t length() const override { return static_cast<std::uint32_t>(_userSales.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    const std::vector<std::shared_ptr<UserSaleData>>& userSales() const { return _userSales; }
    // The first record of the kind; none when the kind has no record.
    std::shared_ptr<UserSaleData> getUserSaleDataByType(std::string_view saleType) const;
    // Appends without testing for null or for a record of the same kind. A second record of a kind
    // therefore stays hidden from getUserSaleDataByType(), which stops at the first match.
    void push(ModelAccessLevel::Key, std::shared_ptr<UserSaleData> record) { _userSales.push_back(std::move(record)); }

private:
    // Order matters, because the lookup by kind returns the earliest match. Entries are shared
    // with whoever received them, so a change made through one pointer is seen by all holders.
    std::vector<std::shared_ptr<UserSaleData>> _userSales;
};

} // namespace wsp

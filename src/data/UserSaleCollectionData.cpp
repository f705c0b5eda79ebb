/*
 * Serves the sale records as a list that can be read by position or searched by kind. Both ways
 * return nullptr when they find nothing, so callers test the result before using it.
 */
#include "data/UserSaleCollectionData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

// The table is a function-local static, built on the first call and shared by all collections
// afterwards.
const SerializableFields& UserSaleCollectionData::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("userSales", &UserSaleCollectionData::_userSales)};
    return table;
}

// An index equal to the size is already out of range: with 2 records, 0 and 1 are valid and 2
// gives nullptr.
std::shared_ptr<IBaseData> UserSaleCollectionData::at(std::uint32_t index) const {
    if (index >= _userSales.size()) return nullptr;
    return _userSales[index];
}

std::shared_ptr<UserSaleData> UserSaleCollectionData::getUserSaleDataByType(std::string_view saleType) const {
    for (const auto& record : _userSales) {
        // The list can hold null entries, so the pointer is tested first. A record whose sale type
        // is unset equals no text and is passed over.
        if (record && record->getSaleType() == saleType) return record;
    }
    return nullptr;
}

} // namespace wsp

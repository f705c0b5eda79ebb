#include "data/UserSaleCollectionData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserSaleCollectionData::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("userSales", &UserSaleCollectionData::_userSales)};
    return table;
}

std::shared_ptr<IBaseData> UserSaleCollectionData::at(std::uint32_t index) const {
    if (index >= _userSales.size()) return nullptr;
    return _userSales[index];
}

} // namespace wsp

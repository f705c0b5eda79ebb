/*
 * Gives access to the bank's pack lists by position and by id. Position lookups work on the list
 * itself, while id lookups go through an index that init() fills, so getById finds nothing before
 * init() has run.
 */
#include "data/bank/BankPrototypeCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& BankPrototypeCollection::fields() {
    static const SerializableFields table{SerializableFields::readOnlyField("packs", &BankPrototypeCollection::_packs)};
    return table;
}

std::shared_ptr<IBaseData> BankPrototypeCollection::at(std::uint32_t index) const {
    // Null means either an index past the end or an empty slot.
    if (index >= _packs.size()) return nullptr;
    return _packs[index];
}

void BankPrototypeCollection::init(const SystemData* systemData) {
    for (const auto& list : _packs) {
        if (!list) continue;
        list->init(systemData);
        _byId[list->id()] = list;
    }
}

std::shared_ptr<BankCollectionProto> BankPrototypeCollection::getById(const std::string& id) const {
    auto it = _byId.find(id);
    return it != _byId.end() ? it->second : nullptr;
}

} // namespace wsp

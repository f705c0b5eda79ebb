/*
 * Binds a pack list to its configuration names and passes initialisation on to each pack in it.
 */
#include "data/bank/BankCollectionProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& BankCollectionProto::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("id", &BankCollectionProto::_id),
                                          F::readOnlyField("protos", &BankCollectionProto::_protos)};
    return table;
}

void BankCollectionProto::init(const SystemData* systemData) {
    for (const auto& proto : _protos) {
        // Null entries are skipped. The system data is passed on unchecked, since
        // BankPackProto::init() handles a null pointer itself.
        if (proto) proto->init(systemData);
    }
}

} // namespace wsp

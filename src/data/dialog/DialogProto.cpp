/*
 * Describes a dialog's serialized fields and finds its replicas by ident.
 */
#include "data/dialog/DialogProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& DialogProto::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &DialogProto::_ident),
                                          F::readOnlyField("replicas", &DialogProto::_replicas)};
    return table;
}

// Linear scan returning the first match, so with duplicate idents the later replicas are reachable
// only through m_replicas().
std::shared_ptr<DialogReplicaProto> DialogProto::getReplicaByIdent(std::string_view ident) const {
    for (const auto& replica : _replicas) {
        if (replica && replica->m_ident() == ident) return replica;
    }
    return nullptr;
}

} // namespace wsp

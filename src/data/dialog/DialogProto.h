#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/dialog/DialogReplicaProto.h"

namespace wsp {

// One dialog: its ident, which starts every replica's text key, and the replicas in playing order.
class DialogProto : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::DialogProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    const std::vector<std::shared_ptr<DialogReplicaProto>>& m_replicas() const { return _replicas; }
    std::shared_ptr<DialogReplicaProto> getReplicaByIdent(std::string_view ident) const;

private:
    std::optional<std::string> _ident;
    std::vector<std::shared_ptr<DialogReplicaProto>> _replicas;
};

} // namespace wsp

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/bank/BankPackProto.h"

namespace wsp {

class SystemData;

// One pack list of "bankData": the value a bank segment names it by and its packs in display order.
class BankCollectionProto : public SerializableData {
public:
    BankCollectionProto() = default;

    std::string_view fullClassName() const override { return "wsp::BankCollectionProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // Resolves the rewards of every pack, in order.
    void init(const SystemData* systemData);

    const std::string& id() const { return *_id; }
    const std::vector<std::shared_ptr<BankPackProto>>& protos() const { return _protos; }

private:
    // Never empty: "" is the default.
    std::optional<std::string> _id = std::string();
    std::vector<std::shared_ptr<BankPackProto>> _protos;
};

} // namespace wsp

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "data/bank/BankCollectionProto.h"

namespace wsp {

class SystemData;

// The pack lists of "bankData" in configuration order, indexed by their id once init() ran; a later
// list of the same id replaces the earlier one in the index but both stay in the list.
class BankPrototypeCollection : public SerializableData, public ICollectionData {
public:
    BankPrototypeCollection() = default;

    std::string_view fullClassName() const override { return "wsp::BankPrototypeCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_packs.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    const std::vector<std::shared_ptr<BankCollectionProto>>& packs() const { return _packs; }

    void init(const SystemData* systemData);
    // The indexed list of that id, or none.
    std::shared_ptr<BankCollectionProto> getById(const std::string& id) const;

private:
    std::vector<std::shared_ptr<BankCollectionProto>> _packs;
    std::map<std::string, std::shared_ptr<BankCollectionProto>, std::less<>> _byId;
};

} // namespace wsp

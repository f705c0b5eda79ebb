#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"

namespace wsp {

class SystemData;

// The player's split group: players are assigned by the last digit of their user id to a group
// whose tutorial files (when `tutorial` is set) and listed levels come from a folder named after
// the group. An unchosen group has no ident and gives the empty prefix everywhere.
class SplitData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::SplitData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& ident() const { return _ident; }
    bool tutorial() const { return _tutorial; }
    bool ad() const { return _ad; }
    const std::vector<std::string>& levels() const { return _levels; }
    const std::vector<std::int32_t>& ids() const { return _ids; }

    // The group key and "/" when the level is one of the group's, else empty.
    std::string getLevelPrefix(std::string_view levelIdent) const;
    std::string getTutorialPrefix() const;
    std::string getAdPrefix() const;

    // Records the group key; the root model is not used.
    void build(ModelAccessLevel::Key, std::string groupKey, SystemData* root);

private:
    std::string prefixIf(bool flag) const;

    bool _tutorial = false;
    bool _ad = false;
    std::vector<std::string> _levels;
    std::vector<std::int32_t> _ids;
    std::optional<std::string> _ident;
};

} // namespace wsp

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/SerializableData.h"
#include "platform/core/Value.h"

namespace wsp {

// Where the start-up assets are: the textures (each {"texture": path, "options": {...}}), the
// data files, the configurations, the share, layout and level roots, and the sounds with the
// ids among them that are music. Read from the "urls" object of the configuration's environment.
// It keeps the root model it was made with for the split group's level folders.
class SystemData;

class EnvironmentURLs : public SerializableData {
public:
    explicit EnvironmentURLs(const SystemData* root = nullptr) : _root(root) {}

    std::string_view fullClassName() const override { return "wsp::EnvironmentURLs"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::vector<Value>& textures() const { return _textures; }
    const std::vector<std::string>& files() const { return _files; }
    const std::vector<std::string>& configs() const { return _configs; }
    std::string share() const { return _share.value_or(""); }
    std::string layouts() const { return _layouts.value_or(""); }
    std::string levels() const { return _levels.value_or(""); }
    const std::vector<std::string>& sounds() const { return _sounds; }
    const std::vector<std::string>& music() const { return _music; }

    // The address of a level file (without its extension): the "levels" root, the split
    // group's folder when the group lists exactly this ident, then the ident.
    std::string getLevelURL(std::string_view levelIdent) const;

private:
    const SystemData* _root;
    std::vector<Value> _textures;
    std::vector<std::string> _files;
    std::vector<std::string> _configs;
    std::optional<std::string> _share;
    std::optional<std::string> _layouts;
    std::optional<std::string> _levels;
    std::vector<std::string> _sounds;
    std::vector<std::string> _music;
};

} // namespace wsp

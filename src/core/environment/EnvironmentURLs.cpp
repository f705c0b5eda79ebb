/*
 * Maps the keys of the "urls" object to members and builds level addresses from the level root.
 */
#include "core/environment/EnvironmentURLs.h"

#include "core/SplitData.h"
#include "core/SystemData.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& EnvironmentURLs::fields() {
    using F = SerializableFields;
    using U = EnvironmentURLs;
    static const SerializableFields table{
        F::field("textures", &U::_textures), F::field("files", &U::_files),   F::field("configs", &U::_configs),
        F::field("share", &U::_share),       F::field("layouts", &U::_layouts), F::field("levels", &U::_levels),
        F::field("sounds", &U::_sounds),     F::field("music", &U::_music)};
    return table;
}

// The parts are joined with no separator added, so root and prefix must bring their own slashes:
// "levels/", "b/" and "12" give "levels/b/12". Without a root model the prefix is left out.
std::string EnvironmentURLs::getLevelURL(std::string_view levelIdent) const {
    std::string url = levels();
    if (_root != nullptr) url += _root->split().getLevelPrefix(levelIdent);
    url += levelIdent;
    return url;
}

} // namespace wsp

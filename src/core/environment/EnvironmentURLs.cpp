#include "core/environment/EnvironmentURLs.h"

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

} // namespace wsp

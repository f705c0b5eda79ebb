#pragma once

#include <optional>
#include <string>

#include "core/assets/TextureOptions.h"

namespace wsp {

// One entry of the asset manager's queue: the file, the name it is stored under, texture options
// when given, and an element type ("object", "xml", "texture", "bytes") when the extension
// should not decide.
struct AssetQueueElement {
    std::string url;
    std::string name;
    std::optional<TextureOptions> options;
    std::string type;
};

} // namespace wsp

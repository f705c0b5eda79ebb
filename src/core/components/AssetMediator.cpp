/*
 * Passes texture and font lookups by name straight to the asset store, and turns a prefix lookup
 * into a list ordered by name.
 */
#include "core/components/AssetMediator.h"

#include <algorithm>

#include "core/assets/AssetManager.h"

namespace wsp {

TexturePtr AssetMediator::getTexture(const std::string& name) { return _assets.getTexture(name); }

BitmapFontPtr AssetMediator::getFont(const std::string& name) { return _assets.getFont(name); }

std::vector<TexturePtr> AssetMediator::getTextures(const std::string& prefix) {
    auto named = _assets.getTexturesWithPrefix(prefix);
    // Names compare character by character, so "frame_10" sorts before "frame_2".
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TexturePtr> textures;
    textures.reserve(named.size());
    for (auto& entry : named) textures.push_back(std::move(entry.second));
    return textures;
}

} // namespace wsp

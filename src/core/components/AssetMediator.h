#pragma once

#include <string>
#include <vector>

#include "platform/layout/ILayoutAssets.h"

namespace wsp {

class AssetManager;

// The layout builder's way to the loaded assets: textures, texture lists by name prefix and
// bitmap fonts by name, from the loader's asset store.
class AssetMediator : public ILayoutAssets {
public:
    explicit AssetMediator(AssetManager& assets) : _assets(assets) {}

    TexturePtr getTexture(const std::string& name) override;
    // Sorted by name, so a layout's frame list has a fixed order.
    std::vector<TexturePtr> getTextures(const std::string& prefix) override;
    BitmapFontPtr getFont(const std::string& name) override;

private:
    AssetManager& _assets;
};

} // namespace wsp

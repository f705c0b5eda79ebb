#pragma once

#include <string>
#include <vector>

#include "platform/layout/ILayoutAssets.h"

namespace wsp {

class AssetManager;

// The layout builder's way to the loaded assets: textures and texture lists by name prefix from
// the loader's asset store. The store holds no bitmap fonts, so fonts are never found here.
class AssetMediator : public ILayoutAssets {
public:
    explicit AssetMediator(AssetManager& assets) : _assets(assets) {}

    TexturePtr getTexture(const std::string& name) override;
    // Sorted by name, so a layout's frame list has a fixed order.
    std::vector<TexturePtr> getTextures(const std::string& prefix) override;
    BitmapFontPtr getFont(const std::string&) override { return nullptr; }

private:
    AssetManager& _assets;
};

} // namespace wsp

#pragma once
#include <string>
#include <vector>
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp {

// Where the layout builder takes textures and fonts from (the game's asset mediator over its
// loaded atlases). Null for a name it does not have.
class ILayoutAssets {
public:
    virtual ~ILayoutAssets() = default;
    virtual TexturePtr getTexture(const std::string& name) = 0;
    virtual std::vector<TexturePtr> getTextures(const std::string& prefix) = 0;
    virtual BitmapFontPtr getFont(const std::string& name) = 0;
};

} // namespace wsp

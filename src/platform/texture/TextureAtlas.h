#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/texture/Texture.h"

namespace wsp {

// Named regions of one texture, read from an XML list:
//   <TextureAtlas imagePath="chips.png">
//     <SubTexture name="chip_red" x="0" y="0" width="64" height="64"
//                 frameX="-2" frameY="-2" frameWidth="68" frameHeight="68"/>
//   </TextureAtlas>
// Coordinates in the XML are pixels of the image; they are divided by the texture's scale.
// Names are unique; lookups of a prefix come back sorted by name (animation frames).
class TextureAtlas {
public:
    TextureAtlas() = default;
    explicit TextureAtlas(TexturePtr texture) : _texture(std::move(texture)) {}

    // Reads the XML. Bad entries (no name, missing or negative sizes) are skipped and counted;
    // text that is not an atlas at all gives false and an error message.
    bool parseXml(std::string_view xml, std::string* error = nullptr);
    // The imagePath attribute of the last parsed XML.
    const std::string& imagePath() const { return _imagePath; }
    int skippedEntries() const { return _skipped; }

    void addRegion(const std::string& name, Rectangle region, std::optional<Rectangle> frame = std::nullopt);
    TexturePtr getTexture(std::string_view name) const;
    std::vector<TexturePtr> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;
    const TexturePtr& texture() const { return _texture; }

private:
    TexturePtr _texture;
    std::map<std::string, TexturePtr, std::less<>> _regions;
    std::string _imagePath;
    int _skipped = 0;
};

} // namespace wsp

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/texture/Texture.h"

namespace wsp {

class Image;
class StartUserBoosterData;
class TextField;

// One thing the player loses by giving up, in the out-of-moves window's cloud: a game booster
// spent in the level (with its count when above 1), a start booster chosen for it, or a picture
// of its own (an event stage). The pictures are images of the booster containers named
// "_booster_" + ident (game boosters) and "_booster" + ident (start boosters).
class LostItemControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_lost_item";

    explicit LostItemControl(const ControlArgs& args) : BaseControl(args) {}

    void bindParts(LayoutBindings& bindings) override;
    void initForGameBooster(const std::string& ident, std::int32_t count);
    void initForStartBooster(const StartUserBoosterData& startBoosterData);
    void initWithCustomTexture(const TexturePtr& texture);

    // The background's bounds when the layout has one, else the tile's own.
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

    const std::shared_ptr<TextField>& boosterCountTf() const { return _boosterCountTf; }
    const std::shared_ptr<Image>& boosterCountBg() const { return _boosterCountBg; }
    const std::shared_ptr<DisplayObjectContainer>& gameBoostersContainer() const { return _gameBoostersContainer; }
    const std::shared_ptr<DisplayObjectContainer>& startBoostersContainer() const { return _startBoostersContainer; }
    const std::shared_ptr<DisplayObjectContainer>& customImgPlaceholder() const { return _customImgPlaceholder; }
    // The visible picture's name, empty when none is.
    std::string visiblePicture() const;

private:
    static void showOnly(DisplayObjectContainer* container, const std::string& name);

    std::shared_ptr<DisplayObjectContainer> _background;
    std::shared_ptr<DisplayObjectContainer> _gameBoostersContainer;
    std::shared_ptr<DisplayObjectContainer> _startBoostersContainer;
    std::shared_ptr<DisplayObjectContainer> _customImgPlaceholder;
    std::shared_ptr<TextField> _boosterCountTf;
    std::shared_ptr<Image> _boosterCountBg;
};

} // namespace wsp

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/RewardPrototype.h"
#include "platform/display/Sprite.h"
#include "platform/text/BitmapFont.h"

namespace wsp {

class IAssetLoader;
class ILocalization;
class QuavlePlayer;
class TextField;

// One reward as a picture with its amount: the booster's, start booster's, cash or life texture
// (the unlimited-lives animation for "unlim"), an appear animation above it and a caption. Missing
// textures or animations leave their part out; the view still has its size and caption.
class RewardView : public Sprite {
public:
    using AnimationFactory = std::function<std::shared_ptr<QuavlePlayer>(const std::string& name)>;
    using FontLookup = std::function<BitmapFontPtr(const std::string& name)>;

    struct Services {
        IAssetLoader* assets = nullptr;
        AnimationFactory animations;
        FontLookup fonts;
    };

    RewardView(const Services& services, const RewardPrototype& reward, const ILocalization* localization = nullptr,
               std::uint32_t textColor = 0xFFFFFF, bool autoPlayAppear = true);

    void setAmount(double amount);
    void playAppear();
    double layoutWidth() const;
    void clearText();
    const RewardPrototype& rewardPrototype() const { return _reward; }
    const std::shared_ptr<TextField>& caption() const { return _textField; }

private:
    Services _services;
    RewardPrototype _reward;
    const ILocalization* _localization;
    std::uint32_t _textColor;
    std::shared_ptr<TextField> _textField;
    std::shared_ptr<QuavlePlayer> _appear;
    std::shared_ptr<QuavlePlayer> _idle;
    std::string _idleLabel;
    double _layoutWidth = 0;
};

} // namespace wsp

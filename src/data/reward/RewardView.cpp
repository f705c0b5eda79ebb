/*
 * Builds a reward's picture, animations and caption, and keeps the caption in step with the
 * amount. The constructor adds the picture first, then the appear animation, then the caption, so
 * later parts are drawn over earlier ones. It also measures the picture before the other two
 * exist, and layoutWidth() adds the caption's current width to that figure. setAmount() can be
 * called again at any time and reuses the caption if there is one.
 */
#include "data/reward/RewardView.h"

#include <algorithm>
#include <cmath>

#include "core/animation/QuavlePlayer.h"
#include "core/assets/IAssetLoader.h"
#include "core/utils/TimeUtil.h"
#include "data/RewardType.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

std::string amountText(double amount) {
    // Whole amounts print without decimals, so 3.0 gives "3" while 2.5 gives "2.500000". The
    // finite check and the 1e15 limit keep the cast within the range of long long.
    if (std::isfinite(amount) && amount == std::trunc(amount) && std::fabs(amount) < 1e15) {
        return std::to_string(static_cast<long long>(amount));
    }
    return std::to_string(amount);
}

} // namespace

RewardView::RewardView(const Services& services, const RewardPrototype& reward, const ILocalization* localization,
                       std::uint32_t textColor, bool autoPlayAppear)
    : _services(services), _localization(localization), _textColor(textColor) {
    // The view fills its own record through the serialized form, so setAmount() can still read the
    // type later without the caller's object.
    Value copy = Value::object();
    reward.writeExternal(copy);
    _reward.readExternal(copy);
    const std::string type = reward.getType().value_or("");
    const std::string subtype = reward.getSubtype().value_or("");
    // Types without a branch below leave this empty and get no picture.
    std::string texture;
    if (type == "booster") texture = "booster_" + subtype;
    if (type == "start_booster") texture = "start_booster_" + subtype;
    if (type == "cash") texture = "diamond";
    if (type == "lives") texture = "life";
    // Unlimited lives fly as their animation; without one they still show the unlimited heart.
    if (type == "unlim" && _services.animations) _idle = _services.animations("reward_unlim");
    if (type == "unlim" && !_idle) texture = "icon_heart_unlim";
    if (!texture.empty() && _services.assets != nullptr) {
        if (TexturePtr t = _services.assets->getTexture(texture)) {
            auto image = std::make_shared<Image>(t);
            const double width = type == "cash" ? 80 : 110;
            // Scales to a fixed width with the proportions kept; the check avoids dividing by
            // zero.
            if (image->width() > 0) image->setScale(width / image->width());
            // Dividing by the scale gives back the unscaled size: a 220 wide booster is scaled by
            // 0.5 to 110, and its pivot is 110 / 0.5 / 2 = 110.
            image->setPivotX(image->width() / image->scaleX() / 2);
            image->setPivotY(image->height() / image->scaleY() / 2);
            addChild(image);
        }
    }
    if (_idle) {
        _idleLabel = "Fly";
        _idle->setTouchable(false);
        if (_idle->width() > 0) _idle->setScale(110 / _idle->width());
        addChild(_idle);
        _idle->playAnimation(_idleLabel, true);
    }
    // Must run before the appear animation and the caption are added, or their bounds would count
    // as picture width.
    _layoutWidth = width() - 10;
    if (_services.animations && (_appear = _services.animations("Appear"))) {
        addChild(_appear);
        if (autoPlayAppear) playAppear();
    }
    setAmount(reward.getValue());
    if (_textField) _textField->setPosition(-15, 10);
}

void RewardView::setAmount(double amount) {
    std::string text;
    if (_reward.getType().value_or("") == "unlim" && _localization != nullptr) {
        // Clamped to 0 and the largest 32-bit integer before the cast, so a negative amount is
        // formatted as zero.
        text = TimeUtil::formatUnlimValueToTime(static_cast<std::int32_t>(std::clamp(amount, 0.0, 2147483647.0)),
                                                *_localization);
    } else {
        text = "\u00D7" + amountText(amount);
    }
    // Changing the text in place keeps the position the constructor gave the caption.
    if (_textField) {
        _textField->setText(std::move(text));
        return;
    }
    BitmapFontPtr font = _services.fonts ? _services.fonts("marvin_bitmap") : nullptr;
    _textField = std::make_shared<TextField>(150, 50, std::move(text), std::move(font), 30);
    _textField->setColor(_textColor);
    _textField->setTouchable(false);
    addChild(_textField);
}

void RewardView::playAppear() {
    if (_appear) {
        _appear->setPivotX(_appear->width() / 2);
        _appear->setPivotY(_appear->height() / 2);
        _appear->play(false);
    }
    // Restarts the idle animation as well, so both begin together.
    if (_idle && !_idleLabel.empty()) _idle->playAnimation(_idleLabel, true);
}

double RewardView::layoutWidth() const {
    // Without a caption the 10 cancels the 10 taken off in the constructor: a 110 wide picture
    // gives 100 + 10, or 100 + 30 with a caption 30 wide.
    return _layoutWidth + (_textField ? _textField->textBounds().width : 10);
}

void RewardView::clearText() {
    if (!_textField) return;
    _textField->removeFromParent(true);
    // Dropping the pointer makes layoutWidth() stop counting the caption and lets the next
    // setAmount() create a new one.
    _textField.reset();
}

} // namespace wsp

#include "store/MoneyComponentViewer.h"

#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/model/FieldConversion.h"
#include "core/utils/RavariUtils.h"
#include "data/QuantityData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// The profile may die first at shutdown: its listener stays and finds this viewer gone.
MoneyComponentViewer::~MoneyComponentViewer() {
    if (_animation) _animation->dispose();
}

std::string MoneyComponentViewer::groupDigits(std::int64_t value) {
    const bool negative = value < 0;
    // The magnitude as unsigned: the lowest int64 has no positive twin.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void MoneyComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_valueAmountTf", _valueAmountTf);
    bindings.bind("_mapBankBtn", _mapBankBtn);
    bindings.bind("_shadow_plus", _shadow_plus);
    bindings.bind("_container", _container);
    bindings.bind("_animationContainer", _animationContainer);
}

void MoneyComponentViewer::setModel(QuantityData* model) {
    if (model == _model) return;
    stopListening();
    _model = model;
}

void MoneyComponentViewer::show() {
    BaseComponentViewer::show();
    if (_model != nullptr && _modelListener == 0) {
        std::weak_ptr<int> alive = _alive;
        _modelListener = _model->addEventListener(QuantityData::CHANGE, [this, alive](const Event&) {
            if (!alive.expired() && !_blockUpdateText) updateRealValue();
        });
    }
    if (!_blockUpdateText) updateRealValue();
    else write();
    setLeftMode(_leftMode);
}

void MoneyComponentViewer::stopListening() {
    if (_model != nullptr && _modelListener != 0) _model->removeEventListener(QuantityData::CHANGE, _modelListener);
    _modelListener = 0;
}

void MoneyComponentViewer::incrementValueFake(std::int32_t amount) {
    _shown += amount;
    write();
}

void MoneyComponentViewer::updateRealValue() {
    // Rounded and held, never wrapped: a value past what the counter holds keeps its sign.
    if (_model != nullptr) _shown = fieldconversion::numberToInt64(std::round(_model->getValue()));
    write();
}

void MoneyComponentViewer::write() {
    if (_valueAmountTf) _valueAmountTf->setText(groupDigits(_shown));
}

Point MoneyComponentViewer::getTweenTargetPosition() const {
    if (!_valueAmountTf) return localToGlobal({TARGET_X, TARGET_Y});
    return _valueAmountTf->localToGlobal({TARGET_X, TARGET_Y});
}

void MoneyComponentViewer::addAnimation() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (_animations == nullptr || scheduler == nullptr) return;
    std::shared_ptr<QuavlePlayer> made;
    try {
        made = RavariUtils::createQuavleAnimation(ANIMATION, *_animations, *scheduler);
    } catch (const std::exception& error) {
        log(*this, "no movie", ANIMATION, error.what());
        return;
    }
    removeAnimation();
    _animation = std::move(made);
    _animation->setTouchable(false);
    // Centred on its own bounds, so it sits on the container's origin.
    const Rectangle own = _animation->getBounds(_animation.get());
    _animation->setPivotX(own.x + own.width / 2);
    _animation->setPivotY(own.y + own.height / 2);
    _animation->play(true);
    if (_animationContainer) _animationContainer->addChild(_animation);
}

void MoneyComponentViewer::removeAnimation() {
    if (_animation) {
        _animation->removeFromParent();
        _animation->dispose();
        _animation = nullptr;
    }
    if (_animationContainer) _animationContainer->removeChildren(true);
}

void MoneyComponentViewer::setLeftMode(bool left) {
    _leftMode = left;
    if (_mapBankBtn) _mapBankBtn->setVisible(!left);
    if (_shadow_plus) _shadow_plus->setVisible(!left);
    auto* group = _container ? dynamic_cast<LayoutGroup*>(_container->parent()) : nullptr;
    if (group == nullptr) return;
    const Value& data = group->layoutData(_container.get());
    if (!data.isObject()) return;
    Value anchors = Value::object();
    for (const auto& [name, value] : data.asObject()) {
        if (name != "left" && name != "right") anchors.set(name, value);
    }
    anchors.set(left ? "left" : "right", left ? LEFT_ANCHOR : RIGHT_ANCHOR);
    group->setLayoutData(_container.get(), std::move(anchors));
}

} // namespace wsp

/*
 * Shows a cash number that can run apart from the model: _shown holds what is on screen,
 * updateRealValue takes it from the model, and incrementValueFake steps it alone. The change
 * listener is added on show and stays until the model is exchanged or stopListening is called. The
 * counter's place depends on left mode, the stage's shape and whether the level screen is open,
 * and is worked out anew on show, on resize and when left mode is set.
 */
#include "store/MoneyComponentViewer.h"

#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/components/ComponentManager.h"
#include "core/utils/FormatStringUtils.h"
#include "core/utils/RavariUtils.h"
#include "data/QuantityData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Orientation.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// The profile may die first at shutdown: its listener stays and finds this viewer gone.
MoneyComponentViewer::~MoneyComponentViewer() {
    if (_animation) _animation->dispose();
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
    // Has to come before the pointer changes, since the listener is removed through the old
    // _model. The new model gets its listener in show, not here.
    stopListening();
    _model = model;
}

void MoneyComponentViewer::show() {
    BaseComponentViewer::show();
    // A non-zero id means the listener is already in place, so repeated shows do not add another.
    if (_model != nullptr && _modelListener == 0) {
        std::weak_ptr<int> alive = _alive;
        _modelListener = _model->addEventListener(QuantityData::CHANGE, [this, alive](const Event&) {
            if (!alive.expired() && !_blockUpdateText) updateRealValue();
        });
    }
    // While blocked, the held number is written again instead of the model's.
    if (!_blockUpdateText) updateRealValue();
    else write();
    setLeftMode(_leftMode);
}

void MoneyComponentViewer::stopListening() {
    if (_model != nullptr && _modelListener != 0) _model->removeEventListener(QuantityData::CHANGE, _modelListener);
    _modelListener = 0;
}

// Steps the display only: from 100 a step of 1 shows 101, and the next updateRealValue returns to
// the model's value.
void MoneyComponentViewer::incrementValueFake(std::int32_t amount) {
    // Saturating: a fake step never wraps a counter near its end.
    _shown = FormatStringUtils::wholeAmount(static_cast<double>(_shown) + amount);
    write();
}

void MoneyComponentViewer::updateRealValue() {
    if (_model != nullptr) _shown = FormatStringUtils::wholeAmount(_model->getValue());
    write();
}

void MoneyComponentViewer::write() {
    if (_valueAmountTf) _valueAmountTf->setText(FormatStringUtils::groupDigits(_shown));
}

// The target is an offset inside the number's field, or inside this component when there is no
// field.
Point MoneyComponentViewer::getTweenTargetPosition() const {
    if (!_valueAmountTf) return localToGlobal({TARGET_X, TARGET_Y});
    return _valueAmountTf->localToGlobal({TARGET_X, TARGET_Y});
}

// The new movie is made before the old one is removed, so a failed creation is logged and leaves
// the current movie in place.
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
    // The bounds need not start at 0: with x -10 and width 40 the pivot becomes 10, the middle of
    // -10 to 30.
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
    place();
}

void MoneyComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    place();
}

// Does nothing unless the container's parent is a layout group that holds object data for it.
void MoneyComponentViewer::place() {
    auto* group = _container ? dynamic_cast<LayoutGroup*>(_container->parent()) : nullptr;
    if (group == nullptr) return;
    const Value& data = group->layoutData(_container.get());
    if (!data.isObject()) return;
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    // Without a stage the counter is placed as in landscape.
    const bool portrait = stage != nullptr && !isHorizontalStage(stage->stageWidth(), stage->stageHeight());
    const bool inLevel = _services != nullptr && _services->componentManager != nullptr && _services->componentManager->isOpened(LEVEL_SCREEN);
    Value anchors = Value::object();
    for (const auto& [name, value] : data.asObject()) {
        // Keys other than these three are carried over. An old "right" left beside a new "left"
        // would pin both sides: outside a level, right, top and bottom turn into left, top and
        // bottom in left mode.
        if (name != "left" && name != "right" && name != "top") anchors.set(name, value);
    }
    // In a level, portrait alone is enough for the level's own anchors, while landscape also needs
    // left mode; otherwise the level uses the same places as other screens.
    if (inLevel && (portrait || _leftMode)) {
        anchors.set("left", LEVEL_LEFT_ANCHOR);
        anchors.set("top", LEVEL_TOP_ANCHOR);
    } else {
        anchors.set(_leftMode ? "left" : "right", _leftMode ? LEFT_ANCHOR : RIGHT_ANCHOR);
        anchors.set("top", TOP_ANCHOR);
    }
    group->setLayoutData(_container.get(), std::move(anchors));
}

} // namespace wsp

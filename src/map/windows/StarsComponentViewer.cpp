/*
 * Shows a quantity's rounded value as text and keeps it current through the model's change event.
 * setModel attaches the listener and fixes the start value, show attaches it again if a hide took
 * it away, and update writes the text and decides on the sound. The geometry methods give global
 * positions for star flights and fall back to simpler ones when a part or the stage is missing.
 */
#include "map/windows/StarsComponentViewer.h"

#include <cmath>
#include <string>

#include "core/ApplicationServices.h"
#include "core/model/FieldConversion.h"
#include "core/sound/SoundManager.h"
#include "data/QuantityData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

// Rounded and held, never wrapped: a total past what the counter holds keeps its sign.
std::int64_t shownValue(double value) { return fieldconversion::numberToInt64(std::round(value)); }

} // namespace

// The profile may die first at shutdown: its listener stays and finds this viewer gone.
StarsComponentViewer::~StarsComponentViewer() = default;

void StarsComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_starAmountTf", _starAmountTf);
    bindings.bind("_background", _background);
    bindings.bind("_star", _star);
}

void StarsComponentViewer::setModel(QuantityData* model) {
    // The listener id belongs to the old model, so it has to be removed before the pointer
    // changes.
    stopListening();
    _model = model;
    _startValue = model != nullptr ? shownValue(model->getValue()) : 0;
    listen();
}

void StarsComponentViewer::listen() {
    // Both setModel and show call this; a non-zero id keeps the second call from registering the
    // listener twice.
    if (_model == nullptr || _modelListener != 0) return;
    std::weak_ptr<int> alive = _alive;
    _modelListener = _model->addEventListener(QuantityData::CHANGE, [this, alive](const Event&) {
        if (!alive.expired()) update();
    });
}

void StarsComponentViewer::stopListening() {
    if (_model != nullptr && _modelListener != 0) _model->removeEventListener(QuantityData::CHANGE, _modelListener);
    _modelListener = 0;
}

void StarsComponentViewer::show() {
    BaseComponentViewer::show();
    listen();
    update();
}

void StarsComponentViewer::hide() {
    // The model pointer is kept, so the next show can listen again without a new setModel.
    stopListening();
    BaseComponentViewer::hide();
}

void StarsComponentViewer::update() {
    if (_model == nullptr) return;
    const std::int64_t value = shownValue(_model->getValue());
    // The start value isn't moved here. With a start of 10, an update at 12 plays the sound and a
    // following one at 11 plays it too, while 10 or 9 stays silent.
    if (value > _startValue && _services != nullptr && _services->sound != nullptr) _services->sound->playSound(STAR_SOUND);
    if (_starAmountTf) _starAmountTf->setText(std::to_string(value));
}

void StarsComponentViewer::setFakeStarsValue(int value) {
    if (_starAmountTf) _starAmountTf->setText(std::to_string(value));
}

Rectangle StarsComponentViewer::getStarGlobalBounds() const {
    if (_star && _star->stage() != nullptr) return _star->getBounds(_star->stage());
    // Off the stage there is no common space to measure in, so the star's global origin is joined
    // with its own width and height. Without a star the result is an empty rectangle at the
    // viewer's origin.
    if (_star) {
        const Point origin = _star->localToGlobal({0, 0});
        return Rectangle{origin.x, origin.y, _star->width(), _star->height()};
    }
    const Point origin = localToGlobal({0, 0});
    return Rectangle{origin.x, origin.y, 0, 0};
}

Point StarsComponentViewer::getStartStarTweenPos() const {
    if (!_background) return localToGlobal({0, 0});
    // Measured in its own space, as the content needn't begin at 0: with x -40 and width 80 the
    // centre is at 0, not 40.
    const Rectangle own = _background->getBounds(_background.get());
    return _background->localToGlobal({own.x + own.width / 2, own.y + own.height / 2});
}

} // namespace wsp

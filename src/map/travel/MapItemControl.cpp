/*
 * Shows a map item by playing the label its user record gives, using a player built from its
 * prototype's library. init must come first, with a record that is not null, since the later calls
 * read data and _proto. makeClip returns null when there is no library or movie, and the other
 * methods work on without a player. Position and hit rectangle both come from the prototype's
 * coordinates.
 */
#include "map/travel/MapItemControl.h"

#include <cmath>
#include <exception>

#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/utils/RavariUtils.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"

namespace wsp {

void MapItemControl::init(std::shared_ptr<MapItemUserData> record) {
    data = std::move(record);
    _proto = data->m_proto();
    _ident = data->itemIdent;
    setName(_ident + " : " + (_proto ? _proto->animationName().value_or("") : std::string()));
    _clip = makeClip();
    if (_clip) {
        addChild(_clip);
        _rectangleClip.width = _clip->width();
        _rectangleClip.height = _clip->height();
    }
    updateCoordinates();
    showRecordLabel();
}

std::shared_ptr<QuavlePlayer> MapItemControl::makeClip() {
    auto library = _proto ? std::static_pointer_cast<LibraryAssetManager>(_proto->libraryAsset()) : nullptr;
    if (!library) {
        // Logged once per item, as recreateAnimation can come through here repeatedly.
        if (!_emptyLogged) log(LOG_NAME, "no library for item", _ident, ": an empty view");
        _emptyLogged = true;
        return nullptr;
    }
    const std::string movie = _proto->animationName().value_or("");
    try {
        return RavariUtils::createQuavleAnimation(movie, *library, _scheduler);
    } catch (const std::exception& error) {
        log(LOG_NAME, "no movie", movie, "for item", _ident, ":", error.what());
        return nullptr;
    }
}

void MapItemControl::showRecordLabel() { setAnimation(data->shownLabel(), true); }

void MapItemControl::setAnimation(const std::string& key, bool loop) {
    // Repeating the current label does not restart it, whatever loop says. The label is recorded
    // even without a player.
    if (key != animation_phase) {
        animation_phase = key;
        if ((_ident == "item12" && key == "Idle_1") || (_ident == "item1" && key == "Cast")) loop = false;
        if (_clip) _clip->playAnimation(key, loop);
    }
    setName(_ident + " : " + animation_phase);
}

std::int32_t MapItemControl::getSequenceFramesCount(const std::string& sequenceLabel) const {
    return _clip ? _clip->getSequenceLength(sequenceLabel) - 1 : 0;
}

bool MapItemControl::hitPointTest(int x, int y) const {
    // Takes a point in the same space as the item's position, not relative to it: an item at 100,
    // 50 sized 40 by 30 contains 120, 60.
    return _rectangleClip.contains(Point{double(x), double(y)});
}

void MapItemControl::updateCoordinates() {
    if (!_proto) return;
    setPosition(_proto->x(), _proto->y());
    _rectangleClip.x = _proto->x();
    _rectangleClip.y = _proto->y();
}

void MapItemControl::recreateAnimation() {
    // Read before the old player is released, to carry the playhead over.
    const std::int32_t frame = _clip ? _clip->movie()->frame() : 0;
    if (_clip) {
        _clip->removeFromParent();
        _clip->dispose();
    }
    _clip = makeClip();
    // Without this setAnimation would see an unchanged label and never start it on the new player.
    animation_phase.clear();
    showRecordLabel();
    if (_clip) {
        // Comes after the label has started, so that starting it cannot undo the restored frame.
        _clip->movie()->goTo(frame);
        addChild(_clip);
    }
}

void MapItemControl::dispose() {
    if (_clip) {
        _clip->removeFromParent();
        _clip->dispose();
        _clip.reset();
    }
    Sprite::dispose();
}

} // namespace wsp

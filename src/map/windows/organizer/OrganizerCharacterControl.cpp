/*
 * Turns one grid place into either a character's avatar cell or a locked cell, and lets the same
 * object switch between the two as often as needed. The stored ident is the state that tells them
 * apart: init sets it and setLocked clears it, so whoever handles the trigger can read it from the
 * cell.
 */
#include "map/windows/organizer/OrganizerCharacterControl.h"

#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/input/TouchEvent.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

OrganizerCharacterControl::OrganizerCharacterControl(const ControlArgs& args) : BaseControl(args) {
    addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
        const TouchEvent* touch = TouchEvent::from(e);
        if (touch != nullptr && touch->getTouch(*this, TouchPhase::Began) != nullptr) dispatchEventWith(TRIGGERED);
    });
}

void OrganizerCharacterControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_bounds", _bounds);
    bindings.bind("_lockedIcon", _lockedIcon);
    bindings.bind("_avatarContainer", _avatarContainer);
}

void OrganizerCharacterControl::init(const std::string& characterIdent) {
    _characterIdent = characterIdent;
    // Named by its character, so a script finds a friend's cell.
    setName("character_" + characterIdent);
    if (_bounds) _bounds->setVisible(true);
    if (_lockedIcon) _lockedIcon->setVisible(false);
    if (!_avatarContainer) return;
    // The cell is reused for other characters, so the previous avatar must go before a new one is
    // added.
    _avatarContainer->removeChildren();
    const TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(AVATAR_PREFIX + characterIdent) : nullptr;
    // Without a texture the frame stays empty, but the ident is already set and touches still
    // report this character.
    if (!texture) {
        log("OrganizerCharacterControl", "no avatar", AVATAR_PREFIX + characterIdent);
        return;
    }
    auto avatar = std::make_shared<Image>(texture);
    avatar->setTouchable(false);
    // The texture's own size is only the fallback: a 100x100 texture in a group with explicit size
    // 120x110 is drawn at 120x110.
    double w = texture->width(), h = texture->height();
    if (auto* group = dynamic_cast<LayoutGroup*>(_avatarContainer.get()); group != nullptr && group->explicitWidth() > 0) {
        w = group->explicitWidth();
        h = group->explicitHeight();
    }
    avatar->setSize(w, h);
    _avatarContainer->addChild(avatar);
}

void OrganizerCharacterControl::setLocked() {
    _characterIdent.reset();
    setName(CONTROL_NAME);
    if (_bounds) _bounds->setVisible(false);
    if (_lockedIcon) _lockedIcon->setVisible(true);
    if (_avatarContainer) _avatarContainer->removeChildren();
}

} // namespace wsp

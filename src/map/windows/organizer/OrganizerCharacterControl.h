#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/components/BaseControl.h"

namespace wsp {

class DisplayObject;
class DisplayObjectContainer;

// One avatar cell of the characters tab, built from "control_organizer_character": a frame with
// the character's avatar, or a lock for a locked character or an empty place. The whole cell takes
// the touches and sends "triggered" as soon as a touch begins on it, not at release.
class OrganizerCharacterControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_organizer_character";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* AVATAR_PREFIX = "character_avatar_";

    explicit OrganizerCharacterControl(const ControlArgs& args);

    void bindParts(LayoutBindings& bindings) override;
    void init(const std::string& characterIdent);
    void setLocked();

    const std::optional<std::string>& characterIdent() const { return _characterIdent; }
    const std::shared_ptr<DisplayObject>& lockedIcon() const { return _lockedIcon; }
    const std::shared_ptr<DisplayObject>& bounds() const { return _bounds; }
    const std::shared_ptr<DisplayObjectContainer>& avatarContainer() const { return _avatarContainer; }

private:
    std::shared_ptr<DisplayObject> _bounds;
    std::shared_ptr<DisplayObject> _lockedIcon;
    std::shared_ptr<DisplayObjectContainer> _avatarContainer;
    std::optional<std::string> _characterIdent;
};

} // namespace wsp

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace wsp {

struct ApplicationServices;
class DisplayObject;
class DisplayObjectContainer;
class EventPrototype;
class Image;
class TextField;
class UserData;

// The pieces every event window shares: texts by key (the key itself when missing), the
// window's own pictures (made once, re-textured at each show, empty when the texture is
// missing), a button's label, the tap sound and the "component" analytics record.
class EventWindowParts {
public:
    static std::string text(const ApplicationServices* services, std::string_view key, const Value::Array& values = {});
    // The prototype's shared ident, "" when there is none.
    static std::string sharedIdent(const EventPrototype* proto);
    // Makes `picture` at the first call and adds it on top of `place`; sets the texture and the
    // picture's size to it. A missing texture leaves the picture invisible.
    static void setPicture(std::shared_ptr<Image>& picture, DisplayObjectContainer* place, const ApplicationServices* services,
                           const std::string& texture);
    // Puts the picture's bottom on the bottom of its place: its top at the place's height, taken
    // without the picture, minus its own height; it stays above the place's other children.
    static void standOnBottom(const std::shared_ptr<Image>& picture, DisplayObjectContainer* place);
    // The first text field inside the button, none when it has no label.
    static TextField* label(DisplayObject* button);
    static void playTap(const ApplicationServices* services);
    // "event_type" "component" with the window's key, the action and the current game's level.
    static Value record(const std::string& key, const std::string& action, const UserData* user);
};

} // namespace wsp

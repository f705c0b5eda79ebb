/*
 * Helpers without state of their own: the caller owns the picture and passes it in at each call.
 * For a picture standing on the bottom, setPicture comes first and standOnBottom second, because
 * the position depends on the new size. Missing services or a missing place skip the step that
 * needs them, so a window can run without sound, loader or texts.
 */
#include "map/events/EventWindowParts.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "map/events/EventPrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

std::string EventWindowParts::text(const ApplicationServices* services, std::string_view key, const Value::Array& values) {
    const ILocalization* localization = services != nullptr ? services->localization() : nullptr;
    return localization != nullptr ? localization->getLocalizedText(key, values) : std::string(key);
}

std::string EventWindowParts::sharedIdent(const EventPrototype* proto) {
    return proto != nullptr ? proto->m_sharedIdent().value_or("") : "";
}

void EventWindowParts::setPicture(std::shared_ptr<Image>& picture, DisplayObjectContainer* place, const ApplicationServices* services,
                                  const std::string& texture) {
    TexturePtr found = services != nullptr && services->loader != nullptr ? services->loader->getTexture(texture) : nullptr;
    // The picture joins a place at the first call alone; a later call with another place changes
    // the texture but does not move it.
    if (!picture) {
        picture = std::make_shared<Image>(nullptr);
        if (place != nullptr) place->addChild(picture);
    }
    picture->setTexture(found);
    // Has to follow setTexture; otherwise the picture would keep the size of the texture before.
    picture->readjustSize();
    picture->setVisible(found != nullptr);
}

void EventWindowParts::standOnBottom(const std::shared_ptr<Image>& picture, DisplayObjectContainer* place) {
    if (!picture || place == nullptr) return;
    // Taken out before measuring, as its own size would otherwise count in the place's bounds.
    if (picture->parent() == place) place->removeChild(picture.get());
    double height = 0;
    // A height set on a layout group wins over the measured bounds, which depend on the children
    // present.
    if (auto* group = dynamic_cast<LayoutGroup*>(place); group != nullptr && group->explicitHeight() > 0) {
        height = group->explicitHeight();
    } else {
        height = place->getBounds(place).height;
    }
    // In a place 120 high a picture 90 high gets y = 30; one 150 high gets -30 and stands out
    // above the top.
    picture->setY(height - picture->height());
    place->addChild(picture);
}

TextField* EventWindowParts::label(DisplayObject* button) {
    if (auto* field = dynamic_cast<TextField*>(button)) return field;
    auto* container = dynamic_cast<DisplayObjectContainer*>(button);
    if (container == nullptr) return nullptr;
    // Searches depth first in child order, so a field nested in an early child wins over one
    // directly in a later child.
    for (const auto& child : container->children()) {
        if (TextField* found = label(child.get())) return found;
    }
    return nullptr;
}

void EventWindowParts::playTap(const ApplicationServices* services) {
    if (services != nullptr && services->sound != nullptr) services->sound->playSound("tap");
}

Value EventWindowParts::record(const std::string& key, const std::string& action, const UserData* user) {
    // With no user or no level ident, "str3" is still present and holds an empty text.
    const std::string level = user != nullptr ? user->m_currentGame().levelIdent().value_or("") : "";
    return Value::object({{"event_type", "component"}, {"str1", key}, {"str2", action}, {"str3", level}});
}

} // namespace wsp

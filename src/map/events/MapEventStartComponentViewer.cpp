/*
 * Fills the start window from an event prototype alone, so it needs no event held by the player.
 * bindParts has to run before init, which writes into the bound text fields and picture places.
 * The close and play buttons are left to the base class, both for binding and for reporting.
 */
#include "map/events/MapEventStartComponentViewer.h"

#include "map/events/EventPrototype.h"
#include "map/events/EventWindowParts.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {

void MapEventStartComponentViewer::bindParts(LayoutBindings& bindings) {
    MapEventWindowViewer::bindParts(bindings);
    bindings.bind("_descriptionPlaceholder", _descriptionPlaceholder);
    bindings.bind("_rewardPlaceholder", _rewardPlaceholder);
    bindings.bind("_titleTf", _titleTf);
    bindings.bind("_descriptionTf", _descriptionTf);
}

void MapEventStartComponentViewer::init(const EventPrototype& proto) {
    // One ident feeds all the keys: "abc" gives "event_abc_welcome_title",
    // "event_abc_welcome_description" and the picture "start_abc". The reward picture is the same
    // for every event.
    const std::string s = EventWindowParts::sharedIdent(&proto);
    if (_titleTf) _titleTf->setText(EventWindowParts::text(_services, "event_" + s + "_welcome_title"));
    if (_descriptionTf) _descriptionTf->setText(EventWindowParts::text(_services, "event_" + s + "_welcome_description"));
    EventWindowParts::setPicture(_descriptionImg, _descriptionPlaceholder.get(), _services, "start_" + s);
    EventWindowParts::setPicture(_rewardImg, _rewardPlaceholder.get(), _services, REWARD_PICTURE);
}

} // namespace wsp

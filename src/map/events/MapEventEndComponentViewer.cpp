/*
 * Binds the window's own layout parts after the base class's and fills them from a prototype:
 * first the message, then the event's picture.
 */
#include "map/events/MapEventEndComponentViewer.h"

#include "map/events/EventPrototype.h"
#include "map/events/EventWindowParts.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {

void MapEventEndComponentViewer::bindParts(LayoutBindings& bindings) {
    MapEventWindowViewer::bindParts(bindings);
    bindings.bind("_eventImg", _eventImg);
    bindings.bind("_messageTf", _messageTf);
}

void MapEventEndComponentViewer::init(const EventPrototype& proto) {
    if (_messageTf) {
        _messageTf->setAutoScale(true);
        _messageTf->setText(EventWindowParts::text(_services, MESSAGE));
    }
    EventWindowParts::setPicture(_picture, _eventImg.get(), _services, EventWindowParts::sharedIdent(&proto) + "_icon");
    // Positions the picture that the call above has set, so the two must keep this order.
    EventWindowParts::standOnBottom(_picture, _eventImg.get());
}

} // namespace wsp

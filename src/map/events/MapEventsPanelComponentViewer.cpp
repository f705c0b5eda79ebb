/*
 * Puts an event button for each group that has a record, a prototype and a bound place into that
 * place, and turns taps there into clicks carrying an ident. `init` runs at every show: it
 * attaches the place listeners, picks a control through `controlFor`, binds it, and records its
 * tappable part in `_idents`, the map the listeners read when a tap arrives. `clear` undoes this,
 * so the next `init` listens and builds afresh.
 */
#include "map/events/MapEventsPanelComponentViewer.h"

#include "core/Logger.h"
#include "map/CustomEventName.h"
#include "map/events/EventButtonControl.h"
#include "map/events/EventData.h"
#include "map/events/EventsGroupData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// The listeners capture `this`, and the containers are shared and may outlive the viewer, so they
// are detached here too.
MapEventsPanelComponentViewer::~MapEventsPanelComponentViewer() { stopListeningPlaces(); }

void MapEventsPanelComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_buttonsContainer", _buttonsContainer);
    bindings.bind("_safeBtnContainer", _safeBtnContainer);
    bindings.bind("_levelcapBtnContainer", _levelcapBtnContainer);
}

void MapEventsPanelComponentViewer::clear() {
    stopListeningPlaces();
    BaseComponentViewer::clear();
    _eventButtons.clear();
    _idents.clear();
}

DisplayObjectContainer* MapEventsPanelComponentViewer::placeOf(const std::string& type) const {
    if (type == EventPrototype::TYPE_SAFE) return _safeBtnContainer.get();
    if (type == EventPrototype::TYPE_LEVELCAP) return _levelcapBtnContainer.get();
    if (type == EventPrototype::TYPE_MAP || type == EventPrototype::TYPE_RULER) return _buttonsContainer.get();
    return nullptr;
}

void MapEventsPanelComponentViewer::listenPlaces() {
    // Repeated shows call this again; without the test each show would add another listener, and
    // one tap would be reported several times.
    if (!_placeListeners.empty()) return;
    for (const auto& place : {_buttonsContainer, _safeBtnContainer, _levelcapBtnContainer}) {
        if (!place) continue;
        const ListenerId id = place->addEventListener(Button::TRIGGERED, [this](const Event& e) {
            const auto found = _idents.find(e.target());
            if (found != _idents.end()) dispatchEventWith(CustomEventName::EVENT_BTN_CLICK, false, Value(found->second));
        });
        _placeListeners.emplace_back(place, id);
    }
}

void MapEventsPanelComponentViewer::stopListeningPlaces() {
    for (const auto& [place, id] : _placeListeners) place->removeEventListener(Button::TRIGGERED, id);
    _placeListeners.clear();
}

std::shared_ptr<EventButtonControl> MapEventsPanelComponentViewer::controlFor(const std::shared_ptr<EventsGroupData>& group) {
    // The whole list is searched for the same record before a free control is taken. With a free
    // control first and one bound to record A second, a request for A returns the second, not the
    // free one.
    for (const auto& control : _eventButtons) {
        if (control->event && control->event->m_eventData() == group->m_eventData()) return control;
    }
    for (const auto& control : _eventButtons) {
        if (!control->event) return control;
    }
    auto made = std::dynamic_pointer_cast<EventButtonControl>(createControl(EventButtonControl::CONTROL_NAME));
    if (made) _eventButtons.push_back(made);
    return made;
}

void MapEventsPanelComponentViewer::init(const std::vector<std::shared_ptr<EventsGroupData>>& groups) {
    listenPlaces();
    for (const auto& group : groups) {
        const EventData* record = group ? group->m_eventData().get() : nullptr;
        const EventPrototype* proto = record != nullptr ? record->m_proto().get() : nullptr;
        DisplayObjectContainer* place = proto != nullptr ? placeOf(proto->m_type().value_or("")) : nullptr;
        if (place == nullptr) continue;
        std::shared_ptr<EventButtonControl> control = controlFor(group);
        if (!control) {
            log(*this, "no", EventButtonControl::CONTROL_NAME, "could be made; the event", proto->m_ident().value_or(""), "has no button");
            continue;
        }
        control->init(group);
        place->addChild(control);
        if (auto* layout = dynamic_cast<LayoutGroup*>(place->parent())) {
            doDelay([layout] { layout->validate(); }, RELAYOUT_DELAY);
        }
        // The key is the part's address. Rebinding a reused control overwrites its entry, so the
        // tap reports the newly bound event's ident.
        if (control->salesBtn()) _idents[control->salesBtn().get()] = proto->m_ident().value_or("");
    }
}

} // namespace wsp

/*
 * Turns an event into the window's title, description, button label and picture. One shared ident
 * supplies the event's own text keys and the picture name, while the completed state switches the
 * description and label to general texts. A text field that is not there is skipped.
 */
#include "map/events/MapEventHelpComponentViewer.h"

#include "map/events/EventData.h"
#include "map/events/EventWindowParts.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void MapEventHelpComponentViewer::bindParts(LayoutBindings& bindings) {
    MapEventWindowViewer::bindParts(bindings);
    bindings.bind("_img", _img);
    bindings.bind("_descriptionTf", _descriptionTf);
    bindings.bind("_titleTf", _titleTf);
}

void MapEventHelpComponentViewer::init(const EventData& event, const std::string& customText) {
    // With a shared ident of "x", the title key is "event_x_window_title", the description key
    // "event_x_about_window_text" and the picture "help_x".
    const std::string s = EventWindowParts::sharedIdent(event.m_proto().get());
    const bool completed = event.m_completed();
    if (_titleTf) _titleTf->setText(EventWindowParts::text(_services, "event_" + s + "_window_title"));
    if (_descriptionTf) {
        std::string text;
        // The completed state outranks a custom text, and an empty custom text counts as none,
        // falling through to the event's own.
        if (completed) {
            text = EventWindowParts::text(_services, "event_completed_description");
        } else if (!customText.empty()) {
            text = customText;
        } else {
            text = EventWindowParts::text(_services, "event_" + s + "_about_window_text");
        }
        _descriptionTf->setText(std::move(text));
    }
    if (TextField* label = EventWindowParts::label(secondButton().get())) {
        label->setText(completed ? " " + EventWindowParts::text(_services, "button_return") + " "
                                 : EventWindowParts::text(_services, "button_play"));
    }
    EventWindowParts::setPicture(_picture, _img.get(), _services, "help_" + s);
}

std::string MapEventHelpComponentViewer::playLabel() const {
    const TextField* label = EventWindowParts::label(secondButton().get());
    return label != nullptr ? label->text() : "";
}

} // namespace wsp

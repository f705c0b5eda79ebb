/*
 * Forwards taps on the three event map buttons as named events and writes the play button's label.
 * show and hide attach and detach the button listeners, while init is a separate call that reads
 * the event once. The label therefore does not follow later changes of stage until init is called
 * again.
 */
#include "map/events/MapEventsButtonsComponentViewer.h"

#include "map/events/EventData.h"
#include "map/events/EventWindowParts.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void MapEventsButtonsComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_returnBtn", _returnBtn);
    bindings.bind("_playBtn", _playBtn);
    bindings.bind("_eventHelpBtn", _eventHelpBtn);
}

void MapEventsButtonsComponentViewer::show() {
    BaseComponentViewer::show();
    // Buttons, event names and listener slots share one index, and hide lists the buttons in the
    // same order. A missing button leaves its slot at 0.
    const std::shared_ptr<Button>* buttons[] = {&_playBtn, &_eventHelpBtn, &_returnBtn};
    const char* events[] = {PLAY, HELP, RETURN};
    for (int i = 0; i < 3; ++i) {
        const std::shared_ptr<Button>& button = *buttons[i];
        if (!button || _listeners[i] != 0) continue;
        // Copied into the lambda by value; it points to a static string constant, so it stays
        // valid after the loop ends.
        const char* event = events[i];
        _listeners[i] = button->addEventListener(Button::TRIGGERED, [this, event](const Event&) { dispatchEventWith(event); });
    }
}

void MapEventsButtonsComponentViewer::hide() {
    const std::shared_ptr<Button>* buttons[] = {&_playBtn, &_eventHelpBtn, &_returnBtn};
    for (int i = 0; i < 3; ++i) {
        if (*buttons[i] && _listeners[i] != 0) (*buttons[i])->removeEventListener(Button::TRIGGERED, _listeners[i]);
        _listeners[i] = 0;
    }
    BaseComponentViewer::hide();
}

void MapEventsButtonsComponentViewer::init(const EventData& event) {
    TextField* label = EventWindowParts::label(_playBtn.get());
    if (label == nullptr) return;
    const EventPrototype* proto = event.m_proto().get();
    // A missing prototype counts as having no stage left, which also keeps stagesCount from being
    // called on null.
    const bool noStageLeft = proto == nullptr || event.m_currentStage() >= static_cast<std::int32_t>(proto->stagesCount());
    if (event.m_completed() || noStageLeft) {
        label->setText(EventWindowParts::text(_services, "button_return"));
    } else {
        // The stored stage counts from 0 and the label from 1, so stage 0 reads as level 1.
        label->setText(EventWindowParts::text(_services, "general_text_level", Value::Array{Value(event.m_currentStage() + 1)}));
    }
    // One line, 20 clear of each side of the button.
    label->setWordWrap(false);
    // Measured in the button's own space, so its scale on screen plays no part. A width of 200
    // leaves 160 for the label starting at 20; a width of 30 would give -10 and is held at 0.
    const double width = _playBtn->getBounds(_playBtn.get()).width;
    label->setX(LABEL_INSET);
    label->setSize(std::max(0.0, width - 2 * LABEL_INSET), label->boxHeight());
}

std::string MapEventsButtonsComponentViewer::playLabel() const {
    const TextField* label = EventWindowParts::label(_playBtn.get());
    return label != nullptr ? label->text() : "";
}

} // namespace wsp

#pragma once

#include <memory>
#include <string>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class EventData;

// The event map's buttons ("component_event_map_buttons"), in place of the main map's play
// button: play, labelled with the stage to play ("general_text_level" with stage + 1) or
// "button_return" once no stage is left, help and return. Reports "play", "help" and "return".
class MapEventsButtonsComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* HELP = "help";
    static constexpr const char* RETURN = "return";
    static constexpr double LABEL_INSET = 20;

    explicit MapEventsButtonsComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;
    void init(const EventData& event);

    const std::shared_ptr<Button>& returnBtn() const { return _returnBtn; }
    const std::shared_ptr<Button>& playBtn() const { return _playBtn; }
    const std::shared_ptr<Button>& eventHelpBtn() const { return _eventHelpBtn; }
    std::string playLabel() const;

    std::string_view logName() const override { return "MapEventsButtonsComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<Button> _returnBtn;
    std::shared_ptr<Button> _playBtn;
    std::shared_ptr<Button> _eventHelpBtn;
    ListenerId _listeners[3] = {0, 0, 0};
};

} // namespace wsp

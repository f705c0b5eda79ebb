#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class EventData;
class IEventsController;
class MapModuleUserData;
class RulerEventWindowComponentViewer;

// The ruler event window's logic: picks the ruler event at each opening (the first group of the
// profile holding one, completed or not), reads the time left once a second (below 0 the window
// closes), and plays the next main level. Opened while the profile holds no ruler event, it closes
// at once, logged; a completed one shows as completed until its time runs out.
class RulerEventWindowComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_event_ruler_window";
    static constexpr double READING_INTERVAL = 1.0;

    struct Services {
        MapModuleUserData* user = nullptr;
        IEventsController* events = nullptr;
        // The start-level controller's startNextMainLevel.
        std::function<void()> startNextMainLevel;
    };

    RulerEventWindowComponentController(RulerEventWindowComponentViewer& viewer, IBaseController* parent, Services services);
    ~RulerEventWindowComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::shared_ptr<EventData>& eventData() const { return _eventData; }
    std::string_view logName() const { return "RulerEventWindowComponentController"; }

private:
    RulerEventWindowComponentViewer& viewer() const;
    void readTime();
    void play();
    void close();
    void stopListening();

    Services _s;
    std::shared_ptr<EventData> _eventData;
    SchedulerId _reading = 0;
    ListenerId _playListener = 0;
    ListenerId _closeListener = 0;
};

} // namespace wsp

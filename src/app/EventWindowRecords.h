#pragma once

#include <memory>
#include <vector>

namespace wsp {

class ClassRegistry;
class ComponentRegistryInfo;
class IBaseController;
struct EventWindowContext;
struct StartupContext;

// The registry records of the timed events' windows on the map over the map game's profile,
// events controller and level start: the ruler, safe and level-cap windows; the start, end and help windows, the event
// lives counter and its get-lives window, the events panel and the event map's buttons, at the
// depths, dimming and sounds the map game gives them; and the classes of the events' controls.
class EventWindowRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> rulerWindow(StartupContext& context);
    static std::vector<std::shared_ptr<ComponentRegistryInfo>> records();
    static std::shared_ptr<ComponentRegistryInfo> safeWindow(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> levelCapWindow(StartupContext& context);
    static void registerClasses(ClassRegistry& classes);
    static EventWindowContext contextOf(IBaseController* parent);
};

} // namespace wsp

#pragma once

#include <memory>

namespace wsp {

class ComponentRegistryInfo;
struct StartupContext;

// The registry records of the windows a scenario opens over the map: the cinema, the dialog,
// the movie and the decor choice, each a stand-in over one shared viewer until the map windows
// exist, at the depths the map game gives them.
class StoryWindowRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> cinema(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> dialog(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> movie(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> decorChoice(StartupContext& context);
};

} // namespace wsp

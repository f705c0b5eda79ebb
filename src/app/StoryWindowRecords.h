#pragma once

#include <memory>

namespace wsp {

class ClassRegistry;
class ComponentRegistryInfo;
struct StartupContext;

// The registry records of the windows a scenario opens over the map, at the depths the map game
// gives them: the dialog with its quest popup control, the letter, the cinema overlay, the movie
// and the decor choice.
class StoryWindowRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> cinema(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> dialog(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> letter(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> movie(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> decorChoice(StartupContext& context);
    // The quest popup's control class.
    static void registerClasses(ClassRegistry& classes);
};

} // namespace wsp

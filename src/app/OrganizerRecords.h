#pragma once

#include <memory>

namespace wsp {

class ClassRegistry;
class ComponentRegistryInfo;
struct StartupContext;

// The organizer book's registry record with its two tabs as sub-records, and the classes of its
// rows' controls. The rating settings answer "not in work" while the root model has none.
class OrganizerRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> organizer(StartupContext& context);
    static void registerClasses(ClassRegistry& classes);
};

} // namespace wsp

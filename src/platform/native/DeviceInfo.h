#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

// Facts of the application and the machine: the version, the preferred languages, a device
// description, keeping the screen awake, and GUIDs.
class DeviceInfo {
public:
    using GetEnv = std::function<std::optional<std::string>(std::string_view)>;

    static std::string applicationVersion();
    // Language tags ("fr-FR"), most preferred first, from LANGUAGE (a colon list), then LC_ALL,
    // LC_MESSAGES and LANG; encodings and modifiers dropped, "C" and "POSIX" skipped, no repeats.
    static std::vector<std::string> preferredLanguages(const GetEnv& getenv);
    // {osName, osVersion, machine, deviceName} from the running system.
    static Value description();
    // Whether the screen may dim and lock while the game runs (needs SDL's video).
    static void keepScreenAwake(bool awake);
    // A random version-4 GUID in its usual text form, from the given generator.
    static std::string createGuid(std::mt19937_64& random);
};

} // namespace wsp

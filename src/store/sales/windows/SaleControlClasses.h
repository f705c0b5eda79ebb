#pragma once

#include <string_view>

namespace wsp {

class ClassRegistry;

// The sale windows' product controls and reward tiles, registered by their bare class names in
// the services' class registry. That registry also makes other windows' controls, so a class
// name from sale data is checked against these before anything is built from it.
class SaleControlClasses {
public:
    static void registerIn(ClassRegistry& classes);
    static bool isSaleControl(std::string_view className);
};

} // namespace wsp

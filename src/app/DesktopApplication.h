#pragma once

#include <string_view>

#include "app/MobileApplication.h"

namespace wsp {

// The desktop layer of the platform application, where the phone build has its store layer:
// it sets the launch images the pack ships, then starts the phone layer's start-up.
class DesktopApplication : public MobileApplication {
public:
    static constexpr std::string_view LOG_NAME = "DesktopApplication";

    using MobileApplication::MobileApplication;

    void start() override;
    std::string_view logName() const { return LOG_NAME; }
};

} // namespace wsp

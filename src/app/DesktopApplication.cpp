#include "app/DesktopApplication.h"

namespace wsp {

void DesktopApplication::start() {
    _launchImagesList = {{600, 1024, "600.png"}, {800, 1280, "800.png"}, {1080, 1920, "1920.png"}, {1080, 2248, "1080.png"}};
    MobileApplication::start();
}

} // namespace wsp

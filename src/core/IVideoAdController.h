#pragma once

#include <string>

#include "core/IBaseController.h"

namespace wsp {

// The video-ad controller as the advert mediator, the map and the windows see it: whether a
// placement may offer a video now, the show request, and the buttons the mediator shows once an
// advert has loaded and hides just before one plays.
class IVideoAdController : public virtual IBaseController {
public:
    virtual bool checkShowVideoAdButton(const std::string& placement) = 0;
    virtual void requestShowVideo(const std::string& placement) = 0;
    virtual void tryToShowVideoAdButtons() {}
    virtual void tryToHideVideoAdButtons() {}
};

} // namespace wsp

#pragma once

#include <string>

namespace wsp {

// The one progress sink of loading: loaders report a process name, a progress from 0 to 1 and an
// additional title text; the loading screen shows the process it was told to show.
class IProgressController {
public:
    virtual ~IProgressController() = default;
    virtual void setShownProcess(const std::string& process) = 0;
    virtual void setProgress(const std::string& process, double progress, const std::string& additionalTitle = {}) = 0;
};

} // namespace wsp

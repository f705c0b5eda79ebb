#pragma once

#include <functional>
#include <optional>
#include <string>

namespace wsp {

class ICanShowProgress;

// The one progress sink of loading: loaders report a process name, a progress from 0 to 1 and an
// additional title text; the loading screen shows the process it was told to show.
// The operations beyond the two reports have empty defaults, so a recording stand-in in a test
// only implements what it watches.
class IProgressController {
public:
    // Overall progress, the process to name (none when there is none) and the additional title.
    using ProgressCallback =
        std::function<void(double progress, const std::optional<std::string>& processName, const std::string& additionalTitle)>;

    virtual ~IProgressController() = default;
    // The process to name on screen; the empty name clears it.
    virtual void setShownProcess(const std::string& process) = 0;
    virtual void setProgress(const std::string& process, double progress, const std::string& additionalTitle = {}) = 0;
    // Makes the callback the one listener; an empty one clears the slot.
    virtual void getProgress(ProgressCallback) {}
    // Attaches a native viewer; none takes the native loading screen down.
    virtual void setExternalProgressViewer(ICanShowProgress*) {}
    // Makes the attached viewer show its progress view.
    virtual void forceNeedProgressViewer() {}
};

} // namespace wsp

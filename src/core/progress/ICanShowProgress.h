#pragma once

#include <optional>
#include <string>

namespace wsp {

// Something drawn above the game that shows loading progress: the native loading screen.
class ICanShowProgress {
public:
    virtual ~ICanShowProgress() = default;
    virtual void dispose() = 0;
    virtual void setProgress(double progress, const std::optional<std::string>& processName,
                             const std::string& additionalTitleText) = 0;
    virtual void enableProgressView(bool enabled) = 0;
};

} // namespace wsp

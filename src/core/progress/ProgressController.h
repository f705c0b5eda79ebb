#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ControllerAccessLevel.h"
#include "core/IProgressController.h"

namespace wsp {

class ComponentManager;

// Combines the progress reports of every loading process into one overall progress (the smallest
// reported) and one process to name (the shown one if it reported, else the least advanced one
// below 1), and hands them to whoever shows progress: the native loading screen during start-up,
// later the preloader window, which it opens while something loads and closes when all is done.
// The table empties whenever everything has reached 1.
//
// Taking the native screen down is the application's business (it owns the layer the screen is
// drawn on), so it comes in as a function. The clock (milliseconds) only spaces the log lines.
class ProgressController : public ControllerAccessLevel, public IProgressController {
public:
    static constexpr std::string_view LOG_NAME = "ProgressController";
    static constexpr char ASSETS_LOADING_PROCESS[] = "loading_assets";
    static constexpr char MAP_LOADING_PROCESS[] = "loading_map";
    static constexpr char EXPANSION_PACK_PROGRESS[] = "loading_expansion_pack";
    static constexpr char EXPANSION_PACK_FAKE_PROGRESS[] = "expansionPackFakeProgress";
    static constexpr char EXPANSION_UNZIP_PROGRESS[] = "loading_expansion_unzip";
    static constexpr char SOFT_UPDATE_PROGRESS[] = "loading_soft_update";
    static constexpr char EXPANSION_PACK_UPDATE_PROGRESS[] = "expansion_pack_update_progress";
    static constexpr std::int64_t LOG_INTERVAL_MS = 5000;

    using Clock = std::function<std::int64_t()>;

    struct Services {
        // The preloader window's manager; none until the application has one.
        ComponentManager* componentManager = nullptr;
        // Removes the native loading screen from the native layer (which disposes it).
        std::function<void()> removeNativeScreen;
        Clock clock;
    };

    explicit ProgressController(Services services);

    void setShownProcess(const std::string& process) override;
    void setProgress(const std::string& process, double progress, const std::string& additionalTitle = {}) override;
    void getProgress(ProgressCallback callback) override {
        _callback = std::move(callback);
        _callbackIsViewer = false;
    }
    void setExternalProgressViewer(ICanShowProgress* viewer) override;
    void forceNeedProgressViewer() override;

    double overallProgress() const { return _overall; }
    const std::optional<std::string>& shownProcess() const { return _shownProcess; }
    const std::vector<std::pair<std::string, double>>& processes() const { return _processes; }
    ICanShowProgress* externalViewer() const { return _viewer; }
    std::string_view logName() const { return LOG_NAME; }

private:
    Services _s;
    std::vector<std::pair<std::string, double>> _processes;
    double _overall = 1;
    std::optional<std::string> _shownProcess;
    ProgressCallback _callback;
    ICanShowProgress* _viewer = nullptr;
    bool _callbackIsViewer = false;
    std::int64_t _lastLog = 0;
};

} // namespace wsp

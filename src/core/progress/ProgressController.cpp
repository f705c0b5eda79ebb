/*
 * Keeps the latest value of each process in a table and works out the overall progress and the
 * named process afresh on every report. The result goes to a single callback, set by getProgress()
 * or made from the external viewer, the later one replacing the earlier. The preloader window is
 * driven only while no viewer is set.
 */
#include "core/progress/ProgressController.h"

#include <algorithm>
#include <chrono>

#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/progress/ICanShowProgress.h"

namespace wsp {

namespace {

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ProgressController::ProgressController(Services services) : _s(std::move(services)) {
    if (!_s.clock) _s.clock = steadyMs;
    _lastLog = _s.clock();
}

void ProgressController::setShownProcess(const std::string& process) {
    if (process.empty()) {
        _shownProcess.reset();
    } else {
        _shownProcess = process;
    }
}

void ProgressController::setProgress(const std::string& process, double progress, const std::string& additionalTitle) {
    auto entry = std::find_if(_processes.begin(), _processes.end(), [&](const auto& p) { return p.first == process; });
    if (entry == _processes.end()) {
        _processes.emplace_back(process, progress);
    } else {
        entry->second = progress;
    }

    // With reports of 0.4, 0.2 and 0.7 the name moves to the second process and stays there, and
    // the overall value is 0.2. While a shown process is set, the name is that process or, until
    // it reports, none.
    _overall = 1;
    std::optional<std::string> named;
    for (const auto& [name, value] : _processes) {
        if (_shownProcess) {
            if (*_shownProcess == name) named = name;
        } else if (value < _overall) {
            named = name;
        }
        _overall = std::min(_overall, value);
    }

    const std::int64_t now = _s.clock();
    if (now - _lastLog >= LOG_INTERVAL_MS) {
        _lastLog = now;
        std::string line;
        for (const auto& [name, value] : _processes) {
            logtext::append(line, name);
            logtext::append(line, value);
            line += ',';
        }
        log(*this, line);
    }

    // `named` is a copy, so it survives the clearing.
    if (_overall >= 1) _processes.clear();

    if (_viewer == nullptr && _s.componentManager != nullptr && _s.componentManager->isReady()) {
        const bool open = _s.componentManager->isOpened(ComponentManager::PRELOADER);
        if (_overall >= 1 && open) {
            _s.componentManager->hide(ComponentManager::PRELOADER);
        } else if (_overall < 1 && !open) {
            _s.componentManager->show(ComponentManager::PRELOADER);
        }
    }

    if (_callback) {
        // Called through a copy, because the callback may replace _callback while it runs.
        ProgressCallback callback = _callback;
        callback(_overall, named, additionalTitle);
    }
}

void ProgressController::setExternalProgressViewer(ICanShowProgress* viewer) {
    if (viewer == nullptr && _viewer != nullptr) {
        // A callback set through getProgress() since then is kept.
        if (_callbackIsViewer) {
            _callback = nullptr;
            _callbackIsViewer = false;
        }
        _viewer = nullptr;
        try {
            if (_s.removeNativeScreen) _s.removeNativeScreen();
        } catch (const std::exception& error) {
            log(*this, "native screen removal failed:", error.what());
        }
    }
    _viewer = viewer;
    if (viewer != nullptr) {
        // Holds a bare pointer: pass null here before the viewer is destroyed.
        _callback = [viewer](double progress, const std::optional<std::string>& name, const std::string& additional) {
            viewer->setProgress(progress, name, additional);
        };
        _callbackIsViewer = true;
    }
}

void ProgressController::forceNeedProgressViewer() {
    if (_viewer != nullptr) _viewer->enableProgressView(true);
}

} // namespace wsp

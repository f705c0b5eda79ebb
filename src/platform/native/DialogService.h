#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/MainThreadQueue.h"
#include "platform/native/Alert.h"

namespace wsp {

// Native dialogs. The window build draws them in the game window (WindowDialogService);
// headless runs use the scripted service, whose alerts stay open until a test answers them.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual bool supported() const = 0;
    // The alert is shown after the call returns; its "closed" event comes later, never from
    // inside showAlert.
    virtual std::shared_ptr<Alert> showAlert(std::string title, std::string message, std::vector<std::string> options,
                                             bool cancelable) = 0;
    // A busy ring without a button that the player cannot dismiss; showing it again while it is
    // up changes nothing, and alerts shown after it stand above it.
    virtual void showActivityIndicator() {}
    virtual void hideActivityIndicator() {}
    virtual bool activityIndicatorShown() const { return false; }
    // The open alert on top, which takes every press before the game; null when none is open
    // (or the service cannot tell: a native box holds the game by itself).
    virtual std::shared_ptr<Alert> topAlert() const { return nullptr; }
};

// SDL message boxes. A message box is modal and holds the display thread while it is up, as
// the native alert it stands for holds the game; it is shown from the main-thread queue.
class SdlDialogService : public DialogService {
public:
    explicit SdlDialogService(MainThreadQueue& queue) : _queue(queue) {}
    bool supported() const override;
    std::shared_ptr<Alert> showAlert(std::string title, std::string message, std::vector<std::string> options,
                                     bool cancelable) override;

private:
    MainThreadQueue& _queue;
};

// Alerts that tests answer: they queue up in showing order.
class ScriptedDialogService : public DialogService {
public:
    bool supported() const override { return _supported; }
    void setSupported(bool on) { _supported = on; }
    std::shared_ptr<Alert> showAlert(std::string title, std::string message, std::vector<std::string> options,
                                     bool cancelable) override;
    // The oldest alert still open, or null.
    std::shared_ptr<Alert> current();
    // Closes the oldest open alert with `index`; false when none is open.
    bool answer(int index);
    // Reports the oldest open alert as not shown; false when none is open.
    bool fail();
    std::size_t shownCount() const { return _shown; }
    void showActivityIndicator() override {
        if (!_indicator) ++_indicatorShows;
        _indicator = true;
    }
    void hideActivityIndicator() override { _indicator = false; }
    bool activityIndicatorShown() const override { return _indicator; }
    std::size_t activityIndicatorShows() const { return _indicatorShows; }
    std::shared_ptr<Alert> topAlert() const override;

private:
    bool _supported = true;
    bool _indicator = false;
    std::size_t _indicatorShows = 0;
    std::deque<std::weak_ptr<Alert>> _open;
    std::size_t _shown = 0;
};

} // namespace wsp

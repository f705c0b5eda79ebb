/*
 * Holds two ways to show an alert, both giving the caller the Alert at once and settling it later
 * through close or fail. The SDL service posts a job that shows a blocking box and passes on the
 * button's id. The scripted service records its alerts in showing order and settles the oldest
 * open one when told to. Both hold the alert weakly between the call and the answer, so an alert
 * that nobody else keeps is simply passed over.
 */
#include "platform/native/DialogService.h"

#include <SDL.h>

namespace wsp {

bool SdlDialogService::supported() const { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::shared_ptr<Alert> SdlDialogService::showAlert(std::string title, std::string message,
                                                   std::vector<std::string> options, bool cancelable) {
    auto alert = std::make_shared<Alert>(std::move(title), std::move(message), std::move(options), cancelable);
    std::weak_ptr<Alert> weak = alert;
    _queue.post([weak] {
        auto a = weak.lock();
        if (!a || !a->isOpen()) return;
        std::vector<SDL_MessageBoxButtonData> buttons;
        for (std::size_t i = 0; i < a->options.size(); ++i) {
            Uint32 flags = 0;
            // The last option answers the Return key; with {"No", "Yes"} that is "Yes", which
            // reports 1.
            if (i + 1 == a->options.size()) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            buttons.push_back({flags, static_cast<int>(i), a->options[i].c_str()});
        }
        if (a->cancelable) buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, "Cancel"});
        const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, a->title.c_str(), a->message.c_str(),
                                      static_cast<int>(buttons.size()), buttons.data(), nullptr};
        // Starts at the cancel button's id, so -1 means that no option was picked.
        int chosen = -1;
        // A box that cannot be shown (no dialog helper, no fonts) is no "closed" answer.
        if (SDL_ShowMessageBox(&data, &chosen) != 0) return a->fail();
        a->close(chosen);
    });
    return alert;
}

std::shared_ptr<Alert> ScriptedDialogService::showAlert(std::string title, std::string message,
                                                        std::vector<std::string> options, bool cancelable) {
    auto alert = std::make_shared<Alert>(std::move(title), std::move(message), std::move(options), cancelable);
    _open.push_back(alert);
    ++_shown;
    return alert;
}

std::shared_ptr<Alert> ScriptedDialogService::topAlert() const {
    // Searches from the newest and leaves closed entries in place; current() removes those that
    // reach the front.
    for (auto it = _open.rbegin(); it != _open.rend(); ++it) {
        if (auto a = it->lock(); a && a->isOpen()) return a;
    }
    return nullptr;
}

std::shared_ptr<Alert> ScriptedDialogService::current() {
    while (!_open.empty()) {
        auto a = _open.front().lock();
        if (a && a->isOpen()) return a;
        _open.pop_front();
    }
    return nullptr;
}

bool ScriptedDialogService::fail() {
    auto a = current();
    if (!a) return false;
    // current() has left this alert at the front. It is removed before it is settled, so code that
    // runs in answer already finds the next one.
    _open.pop_front();
    a->fail();
    return true;
}

bool ScriptedDialogService::answer(int index) {
    auto a = current();
    if (!a) return false;
    _open.pop_front();
    a->close(index);
    return true;
}

} // namespace wsp

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "core/utils/RepeatableRefresh.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class BalancePrototype;
class LivesComponentViewer;
class UserData;

// The lives counter's logic ("component_main_life"): while shown it refreshes the counter at once,
// on every "change" of the lives or of the unlimited-lives timer, and once a second while a life
// or an unlimited period runs; a full counter has no refresh pending. A refresh asked for while
// one runs (the lives rules settle recharged lives inside it) runs right after it, not inside.
//
// A tap opens the get-lives window and blocks the counter until that window hides. The freeze
// holds the number shown while granted lives fly in; at the maximum the maximum shows anyway.
// The clock's lives rules come in as a call, so the counter runs without a user controller.
class LivesComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_main_life";
    static constexpr const char* GET_LIVES = "component_get_lives";
    static constexpr const char* GAME = "component_game";
    static constexpr double REFRESH_DELAY = 1;

    struct Services {
        UserData* user = nullptr;
        const BalancePrototype* balance = nullptr;
        // Milliseconds to the next life, or to the end of a running unlimited period.
        std::function<double()> calcTimeForNextLife;
    };

    LivesComponentController(LivesComponentViewer& viewer, IBaseController* parent, Services services);
    ~LivesComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    void destruct() override;

    // Records the current count and sets (true) or clears (false) the freeze.
    void blockUpdateText(bool block);
    bool refreshPending() const { return _refreshId != 0; }
    std::string_view logName() const { return "LivesComponentController"; }

protected:
    // The tap on the counter.
    virtual void handler_buyTriggered();

    LivesComponentViewer& _viewer;
    Services _s;

private:
    void refresh();
    void refreshStep();
    void scheduleRefresh();
    void cancelRefresh();
    void stopListening();
    std::int32_t maxLives() const;
    bool opened(std::string_view key) const;

    bool _frozen = false;
    std::int32_t _frozenLives = 0;
    RepeatableRefresh _refresh;
    SchedulerId _refreshId = 0;
    ListenerId _livesListener = 0;
    ListenerId _unlimListener = 0;
    ListenerId _hideListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp

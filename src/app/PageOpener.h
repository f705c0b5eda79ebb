#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wsp {

class Alert;
class DialogService;

// Opens the page behind a window's button ("Rate us", "Terms of use", "Privacy policy"). Where no
// browser can be started (no opener program on this computer, or an address the opener refuses)
// the player is told so in a dialog in the window, with the address to type in by hand: a
// button that shows nothing reads as broken. Without dialogs the refusal is only logged.
class PageOpener {
public:
    static constexpr const char* TITLE = "no_browser_title";
    static constexpr const char* TEXT = "no_browser_text";
    static constexpr const char* OK = "no_browser_ok";

    struct Services {
        // Starts the browser; throws when it cannot. Missing: there is no browser at all.
        std::function<void(const std::string&)> openUrl;
        DialogService* dialogs = nullptr;
        // The text under a key, "=1=" replaced by the value.
        std::function<std::string(const std::string& key, const std::string& value)> text;
    };

    explicit PageOpener(Services services) : _s(std::move(services)) {}

    void open(const std::string& page);
    // The open as a window's services take it; the opener lives as long as the function.
    static std::function<void(const std::string&)> function(Services services);

private:
    void tell(const std::string& page);

    Services _s;
    std::shared_ptr<Alert> _note;
};

} // namespace wsp

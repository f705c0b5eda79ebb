#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

class Alert;
class DefaultLocalization;
class DialogService;

// What the player is told about the profile itself, each in a dialog in the window with one
// button: another game already runs on it, it cannot be saved and why, or the saved game could
// not be read and a new one began. These come before the game's own texts are loaded (or when
// the game is gone), so the texts are read from the game's table file in the player's locale.
// Each one is also written to standard output, where a headless run and its tests read it; with
// no dialog service that line is all there is.
class ProfileNotices {
public:
    static constexpr const char* OK = "profile_notice_ok";

    ProfileNotices(DialogService* dialogs, std::filesystem::path strings, std::string locale);
    ~ProfileNotices();
    ProfileNotices(const ProfileNotices&) = delete;
    ProfileNotices& operator=(const ProfileNotices&) = delete;

    // Shows the texts under the two keys, the values in the text's =1=, =2= ...; the dialog, or
    // null when none can be shown.
    std::shared_ptr<Alert> show(const std::string& titleKey, const std::string& textKey,
                                const Value::Array& values = {});
    std::string text(const std::string& key, const Value::Array& values = {});

private:
    DialogService* _dialogs;
    std::filesystem::path _strings;
    std::string _locale;
    std::unique_ptr<DefaultLocalization> _texts;
    std::vector<std::shared_ptr<Alert>> _shown;
};

} // namespace wsp

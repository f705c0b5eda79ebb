#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace wsp {

class IStatisticController;
class SoundManager;
class UserData;

// The two switches both settings components share: each press inverts the profile's flag, sends
// the window's record, applies the flag to the sound manager, saves and shows both flags again,
// in that order. The record's level slot is the caller's (the settings window reports a level
// only while one is open, the in-level panel always).
class SettingsSwitches {
public:
    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        SoundManager* sound = nullptr;
        std::function<void()> saveUser;
        // Both flags after the change: sound muted, music muted.
        std::function<void(bool, bool)> showFlags;
    };

    // record: the window's record without "int1"; int1 becomes 1 when the switch is now on.
    static void toggleSound(const Services& s, Value record);
    static void toggleMusic(const Services& s, Value record);
};

} // namespace wsp

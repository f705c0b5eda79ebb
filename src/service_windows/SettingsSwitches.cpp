/*
 * Flips the profile's sound or music mute flag and carries the new state to the statistics, the
 * sound manager, the save and the display. Both methods run the same sequence on their own flag
 * and meet in finish. Without a profile nothing happens at all, while any other absent service
 * just loses its own step.
 */
#include "service_windows/SettingsSwitches.h"

#include "core/IStatisticController.h"
#include "core/sound/SoundManager.h"
#include "data/UserData.h"

namespace wsp {

namespace {

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

void finish(const SettingsSwitches::Services& s) {
    if (s.saveUser) s.saveUser();
    // Reads both flags back from the profile, so the switch that was not pressed is shown with its
    // stored state.
    if (s.showFlags && s.user != nullptr) s.showFlags(s.user->getSoundMuted(), s.user->getMusicMuted());
}

} // namespace

void SettingsSwitches::toggleSound(const Services& s, Value record) {
    if (s.user == nullptr) return;
    const bool muted = !s.user->getSoundMuted();
    s.user->setSoundMuted(Writer::key(), muted);
    // The flag means muted but int1 means on, so a press that mutes sends 0.
    record.set("int1", muted ? 0 : 1);
    if (s.statistics != nullptr) s.statistics->sendExtraEvent(std::move(record));
    if (s.sound != nullptr) s.sound->muteAllSounds(muted);
    finish(s);
}

void SettingsSwitches::toggleMusic(const Services& s, Value record) {
    if (s.user == nullptr) return;
    const bool muted = !s.user->getMusicMuted();
    s.user->setMusicMuted(Writer::key(), muted);
    record.set("int1", muted ? 0 : 1);
    if (s.statistics != nullptr) s.statistics->sendExtraEvent(std::move(record));
    if (s.sound != nullptr) s.sound->muteAllMusic(muted);
    finish(s);
}

} // namespace wsp

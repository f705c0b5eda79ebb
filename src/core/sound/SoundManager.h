#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/sound/SoundItem.h"
#include "platform/anim/SchedulerId.h"
#include "platform/core/Value.h"

namespace wsp {

class IAssetLoader;
class Scheduler;

// The one player of music and effects, addressed by sound id (the file name without folder and
// extension). Music (ids of the "music" list) and effects are muted apart; a pause keeps music at
// its position and drops effects.
//
// The configured sounds are all handed to the loader at once, in their order, and start-up goes
// on at once: the platform decodes them one after another off the display thread, and no frame
// waits for a decode. An effect played before its sound is ready is skipped (a late tap sound
// is worse than none); an endless play (music, the ambience) of a sound not ready yet starts when
// its load completes, unless it is stopped first; a pause holds it until the next play().
//
// One manager per application object rather than a process-wide instance; the clock gives
// milliseconds since the application started, for the repeat gaps.
// A sound that fails to load is logged and skipped, and loading goes on: one bad file must not
// keep start-up waiting for a callback that never comes.
class SoundManager {
public:
    using Clock = std::function<double()>;
    using Operation = std::function<void(const Value::Array& args)>;

    SoundManager(Scheduler& scheduler, IAssetLoader& loader, Clock clock);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // environment: the configuration's environment object with its "sounds" (URLs) and "music"
    // (ids) lists. The callback runs once every sound is queued, before this returns.
    void init(const Value& environment, std::function<void()> callback);

    // repetitions: 1 plays once, n plays n times, 0 or less endlessly.
    void playSound(const std::string& id, double volume = 1, std::int32_t repetitions = 1, bool multiply = false,
                   bool stopPrevious = false, bool needUseDelayAfterPrevious = false);
    void stopSound(const std::string& id);
    bool soundIsPlaying(const std::string& id) const { return currPlayingSounds.contains(id); }
    // Effects (and with force, music too) are stopped; music without force is paused.
    void stop(bool force);
    // Plays every item of the playing set again from its start position.
    void play();
    void deprecated(bool on) { _deprecateSounds = on; }
    void muteAllSounds(bool mute = true);
    void muteAllMusic(bool mute = true);
    bool isMusicMuted() const { return _isMusicMuted; }
    bool isAllSoundMuted() const { return _isAllSoundMuted; }
    // 0: playSound, 1: stopSound, with the argument list of a sound command.
    Operation getFunction(std::uint32_t functionId);

    bool isMusic(const std::string& id) const { return _musicIds.contains(id); }
    std::string logName() const { return "SoundManager"; }

    std::map<std::string, std::shared_ptr<ISoundSource>> soundGroups;
    std::map<std::string, std::shared_ptr<ISoundSource>> musicGroups;
    std::map<std::string, std::shared_ptr<SoundItem>> soundItems;
    std::map<std::string, std::shared_ptr<SoundItem>> currPlayingSounds;

private:
    struct PendingPlay {
        double volume = 1;
        std::int32_t repetitions = 0;
        bool multiply = false;
    };
    void queue(const std::string& id, const std::string& url);
    void loaded(const std::string& id, bool failed, const std::string& text);

    Scheduler& _scheduler;
    IAssetLoader& _loader;
    Clock _clock;
    bool _isMusicMuted = false;
    bool _isAllSoundMuted = false;
    bool _deprecateSounds = false;
    std::map<std::string, double> _soundDelayAfterPrevious;
    std::map<std::string, double> _previousSoundPlayTime;
    std::set<std::string> _musicIds;
    // Every source handed out with its two listeners, kept while the manager lives: a failing
    // source is dispatching when its id is dropped.
    struct Load {
        std::shared_ptr<ISoundSource> source;
        ListenerId complete = 0;
        ListenerId error = 0;
    };
    std::vector<Load> _loads;
    std::set<std::string> _notReady;
    std::map<std::string, PendingPlay> _pending;
    bool _pendingHeld = false;
};

} // namespace wsp

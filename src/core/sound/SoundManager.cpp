/*
 * Turns the configured URLs into sound items and plays them by id. init() queues each sound,
 * queue() listens for its load, and loaded() either drops a failed id or starts a play that was
 * waiting for it. Items that were started stay in currPlayingSounds until they finish or are
 * stopped, while endless plays requested too early wait in _pending. Pausing, resuming and muting
 * work on these two collections and on the music and effect groups.
 */
#include "core/sound/SoundManager.h"

#include <stdexcept>

#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/CustomSoundDelay.h"
#include "core/sound/CustomSoundNames.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

SoundManager::SoundManager(Scheduler& scheduler, IAssetLoader& loader, Clock clock)
    : _scheduler(scheduler), _loader(loader), _clock(std::move(clock)) {
    // Ids entered here may be played with needUseDelayAfterPrevious; without an entry playSound()
    // throws when that flag is set.
    _soundDelayAfterPrevious[CustomSoundNames::COUNT_FLY] = CustomSoundDelay::COUNT_FLY;
    _soundDelayAfterPrevious[CustomSoundNames::CRYSTAL_FLYGHT] = CustomSoundDelay::CRYSTAL_FLYGHT;
}

SoundManager::~SoundManager() {
    for (const Load& load : _loads) {
        // The listeners capture this, and a source may have other owners that keep it beyond the
        // manager.
        load.source->removeEventListener(ISoundSource::COMPLETE, load.complete);
        load.source->removeEventListener(ISoundSource::IO_ERROR, load.error);
    }
}

void SoundManager::init(const Value& environment, std::function<void()> callback) {
    // Music ids come first because queue() asks isMusic() which group a sound belongs to; in the
    // other order music would be filed as an effect.
    for (const Value& id : environment["music"].asArray()) {
        if (id.isString()) _musicIds.insert(id.asString());
    }
    for (const Value& entry : environment["sounds"].asArray()) {
        if (!entry.isString()) {
            log(*this, "sound entry is not a URL, skipped:", entry);
            continue;
        }
        const std::string& url = entry.asString();
        // For example "audio/tap.mp3" becomes "tap.mp3" and then "tap". Only the last dot counts,
        // so "a.b.mp3" gives "a.b".
        const auto slash = url.find_last_of('/');
        std::string id = slash == std::string::npos ? url : url.substr(slash + 1);
        if (const auto dot = id.find_last_of('.'); dot != std::string::npos) id.erase(dot);
        queue(id, url);
    }
    if (callback) callback();
}

void SoundManager::queue(const std::string& id, const std::string& url) {
    const bool music = isMusic(id);
    std::shared_ptr<ISoundSource> sound = _loader.getSoundInst(music ? "music" : "effect", url);
    if (!sound) {
        log(*this, "sound could not be made, skipped:", id, url);
        return;
    }
    (music ? musicGroups : soundGroups)[id] = sound;
    // A finished item reports back through stopSound(), which takes it out of the playing set.
    soundItems[id] = std::make_shared<SoundItem>(id, sound, [this](const std::string& done) { stopSound(done); });
    _notReady.insert(id);
    Load load{sound};
    load.complete = sound->addEventListener(ISoundSource::COMPLETE, [this, id](const Event&) { loaded(id, false, {}); });
    load.error = sound->addEventListener(ISoundSource::IO_ERROR, [this, id](const Event& event) {
        loaded(id, true, event.data()["text"].asString());
    });
    _loads.push_back(std::move(load));
}

void SoundManager::loaded(const std::string& id, bool failed, const std::string& text) {
    // The first outcome for an id removes it from _notReady; a later event for the same id finds
    // nothing to erase and is ignored.
    if (_notReady.erase(id) == 0) return;
    if (failed) {
        log(*this, "sound failed to load, skipped:", id, text);
        // Once these entries are gone, playSound() finds no item for the id and returns quietly.
        soundGroups.erase(id);
        musicGroups.erase(id);
        soundItems.erase(id);
        _pending.erase(id);
        return;
    }
    const auto pending = _pending.find(id);
    // While a pause holds it, the request stays in _pending for play() to pick up.
    if (pending == _pending.end() || _pendingHeld) return;
    // Copied, because the erase below destroys the map entry.
    const PendingPlay play = pending->second;
    _pending.erase(pending);
    playSound(id, play.volume, play.repetitions, play.multiply);
}

void SoundManager::playSound(const std::string& id, double volume, std::int32_t repetitions, bool multiply,
                             bool stopPrevious, bool needUseDelayAfterPrevious) {
    if (_deprecateSounds) return;
    const auto item = soundItems.find(id);
    if (item == soundItems.end()) return;
    if (!multiply && currPlayingSounds.contains(id)) return;
    if (needUseDelayAfterPrevious) {
        const auto gap = _soundDelayAfterPrevious.find(id);
        if (gap == _soundDelayAfterPrevious.end()) throw std::runtime_error("this sound not added in _soundDelayAfterPrevious");
        const double now = _clock();
        const auto previous = _previousSoundPlayTime.find(id);
        // The gap is in seconds and the clock in milliseconds: 0.1 means 100 ms. After a play at
        // 1000, one at 1060 is dropped without moving the stored time, so one at 1100 is accepted.
        if (previous != _previousSoundPlayTime.end() && now - previous->second < gap->second * 1000.0) return;
        _previousSoundPlayTime[id] = now;
    }
    // This matters only with multiply set, since otherwise a playing id has already returned
    // above.
    if (stopPrevious && currPlayingSounds.contains(id)) stopSound(id);
    const bool muted = musicGroups.contains(id) ? _isMusicMuted : _isAllSoundMuted;
    const std::shared_ptr<SoundItem> sound = item->second;
    sound->setVolume(muted ? 0.0 : volume);
    // repetitions counts rounds and loops counts extra ones: 1 gives 0, 3 gives 2, and 0 gives -1,
    // which is endless. Volume and loops are set before play() because it reads both when it opens
    // the channel.
    sound->setLoops(repetitions - 1);
    if (sound->play()) {
        currPlayingSounds[id] = sound;
    } else if (repetitions < 1 && _notReady.contains(id)) {
        // A repeated request for the same id overwrites the waiting one, so the latest volume is
        // used.
        _pending[id] = {volume, repetitions, multiply};
    }
}

void SoundManager::stopSound(const std::string& id) {
    _pending.erase(id);
    const auto playing = currPlayingSounds.find(id);
    if (playing == currPlayingSounds.end()) return;
    const std::shared_ptr<SoundItem> item = playing->second;
    currPlayingSounds.erase(playing);
    item->stop(true);
}

void SoundManager::stop(bool force) {
    for (auto it = _pending.begin(); it != _pending.end();) {
        it = force || !musicGroups.contains(it->first) ? _pending.erase(it) : std::next(it);
    }
    // Set only when music is still waiting, so that a load finishing during the pause does not
    // start it.
    _pendingHeld = !force && !_pending.empty();
    // Iterates over a copy because stopSound() erases from currPlayingSounds.
    const auto playing = currPlayingSounds;
    for (const auto& [id, item] : playing) {
        if (!force && musicGroups.contains(id)) {
            // Paused music stays in currPlayingSounds; that is how play() finds it again, and
            // soundIsPlaying() still returns true for it.
            item->stop(false);
        } else {
            stopSound(id);
        }
    }
}

void SoundManager::play() {
    if (_deprecateSounds) return;
    const auto playing = currPlayingSounds;
    for (const auto& [id, item] : playing) item->play();
    // A held music whose load completed meanwhile starts now.
    _pendingHeld = false;
    const auto pending = _pending;
    for (const auto& [id, p] : pending) {
        // Sounds still loading stay in _pending; with the hold lifted, loaded() starts them.
        if (_notReady.contains(id)) continue;
        _pending.erase(id);
        playSound(id, p.volume, p.repetitions, p.multiply);
    }
}

void SoundManager::muteAllSounds(bool mute) {
    _isAllSoundMuted = mute;
    for (const auto& [id, item] : currPlayingSounds) {
        // Muting only sets the volume to zero; the sound runs on and keeps its place in the
        // playing set.
        if (!musicGroups.contains(id)) item->setVolume(mute ? 0.0 : 1.0);
    }
}

void SoundManager::muteAllMusic(bool mute) {
    _isMusicMuted = mute;
    for (const auto& [id, item] : currPlayingSounds) {
        if (musicGroups.contains(id)) item->setVolume(mute ? 0.0 : 1.0);
    }
}

SoundManager::Operation SoundManager::getFunction(std::uint32_t functionId) {
    if (functionId == 0) {
        return [this](const Value::Array& args) {
            // Missing arguments read as the null value, and the fallbacks given below match
            // playSound()'s own defaults.
            auto arg = [&](std::size_t i) -> const Value& { return i < args.size() ? args[i] : nullValue(); };
            playSound(arg(0).asString(), arg(1).asNumber(1), arg(2).asInt(1), arg(3).asBool(false), arg(4).asBool(false),
                      arg(5).asBool(false));
        };
    }
    if (functionId == 1) {
        return [this](const Value::Array& args) {
            if (!args.empty()) stopSound(args[0].asString());
        };
    }
    // An unknown id throws here, at lookup, before any operation exists to be run.
    throw std::runtime_error("SoundManager::getFunction() Error: functionId " + std::to_string(functionId) +
                             " not founded!");
}

} // namespace wsp

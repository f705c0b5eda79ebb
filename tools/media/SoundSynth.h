#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wsp::media {

// Renders the game's sounds from a short recipe chosen by the sound id: effects are plucked or
// bell-like chords, soft thuds, filtered noise sweeps; music ids get a looping chord progression
// with a melody. Everything is mono 16-bit at 44.1 kHz, which SDL_mixer converts on load.
//
// Every note has an attack and a release of at least a few milliseconds and every sound ends
// in silence, so nothing clicks, neither at its start nor when it loops. The noise comes from
// a generator seeded by the id, so a build writes the same bytes every time.
class SoundSynth {
public:
    static constexpr int RATE = 44100;

    // The samples of one id; music when `music` is set.
    static std::vector<std::int16_t> render(const std::string& id, bool music);
    // A RIFF/WAVE file of mono 16-bit samples.
    static std::vector<std::uint8_t> wav(const std::vector<std::int16_t>& samples);
};

} // namespace wsp::media

/*
 * Hashes a sound id once and takes seed, key and chord choices from the result, so the id alone
 * decides the sound. A recipe for music or effects creates one mixing buffer, adds notes at their
 * start times and then asks for finished 16-bit samples. Notes are simply summed, so the level is
 * settled only at the end, when the whole mix is known. Writing the WAV header and bytes is a
 * separate step on samples already rendered.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wsp::media {

namespace {

enum class Timbre { Pluck, Bell, Pad, Noise };

// The recipes fill these fields by position, so changing their order changes what the numbers in
// every recipe mean.
struct Note {
    double start = 0;  // seconds
    double length = 0; // seconds, release included
    double freq = 440;
    double amp = 0.3;
    Timbre timbre = Timbre::Pluck;
    // 1 holds the pitch; 900 Hz with 0.7 slides down to 630 Hz.
    double glide = 1;  // frequency factor reached at the end
    double decay = 6;  // exponential decay per second
};

// A small xorshift generator: the C++ distributions differ between standard libraries.
struct Noise {
    std::uint64_t state;
    // The top 53 bits fit a double exactly and give 0 up to just below 1, which is then stretched
    // to -1 up to just below 1. A zero state would stay zero for good.
    double next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) * 2 - 1;
    }
};

std::uint64_t hashOf(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // The low bit is forced on because the generator cannot leave a zero state.
    return h | 1;
}

// Twelve steps double the frequency: from 440 Hz, 12 gives 880 and -12 gives 220.
double semitone(double base, int steps) { return base * std::pow(2.0, steps / 12.0); }

class Mix {
public:
    explicit Mix(double seconds, std::uint64_t seed)
        : _out(static_cast<std::size_t>(seconds * SoundSynth::RATE), 0.0), _noise{seed} {}

    // Sums one note into the buffer and cuts off whatever reaches past its end. Start and length
    // must not be negative, since both become unsigned sample counts.
    void add(const Note& n) {
        const auto first = static_cast<std::size_t>(n.start * SoundSynth::RATE);
        const auto count = static_cast<std::size_t>(n.length * SoundSynth::RATE);
        const double attack = n.timbre == Timbre::Pad ? std::min(0.3, n.length / 3) : 0.006;
        // Short notes get a shorter release: 0.12 s leaves 0.03 s instead of 0.04.
        const double release = std::min(0.04, n.length / 4);
        double phase = 0, low = 0, high = 0;
        for (std::size_t i = 0; i < count && first + i < _out.size(); ++i) {
            const double t = static_cast<double>(i) / SoundSynth::RATE;
            const double progress = t / n.length;
            const double freq = n.freq * std::pow(n.glide, progress);
            // The phase is summed sample by sample because the frequency may glide; multiplying
            // the current frequency by t would give a wrong pitch.
            phase += 2 * std::numbers::pi * freq / SoundSynth::RATE;
            double env = std::exp(-n.decay * t);
            if (t < attack) env *= t / attack;
            if (t > n.length - release) env *= std::max(0.0, (n.length - t) / release);
            double v = 0;
            switch (n.timbre) {
            case Timbre::Pluck:
                v = std::sin(phase) + 0.35 * std::sin(2 * phase) * std::exp(-12 * t) + 0.12 * std::sin(3 * phase);
                break;
            case Timbre::Bell:
                // The upper partials are no whole multiples of the pitch, which makes the ring
                // metallic, and the higher one dies away sooner.
                v = std::sin(phase) + 0.5 * std::sin(2.76 * phase) * std::exp(-5 * t) +
                    0.25 * std::sin(5.4 * phase) * std::exp(-9 * t);
                break;
            case Timbre::Pad:
                // The copy at 1.003 times the phase drifts against the first sine, a beating of
                // about 0.6 Hz for a 200 Hz note.
                v = std::sin(phase) + 0.5 * std::sin(phase * 1.003 + 1) + 0.3 * std::sin(2 * phase) +
                    0.15 * std::sin(3.01 * phase);
                v *= 0.6;
                break;
            case Timbre::Noise: {
                // A band of noise around freq: one-pole low-pass minus a slower one.
                const double a = std::clamp(2 * std::numbers::pi * freq / SoundSynth::RATE, 0.001, 0.9);
                // All noise notes of a mix draw from one generator, so the order of the add calls
                // changes the output.
                const double x = _noise.next();
                low += a * (x - low);
                high += a * 0.25 * (low - high);
                v = (low - high) * 2.5;
                break;
            }
            }
            _out[first + i] += n.amp * env * v;
        }
    }

    std::vector<std::int16_t> finish() const {
        double peak = 1e-9;
        for (double v : _out) peak = std::max(peak, std::abs(v));
        // Only loud mixes are turned down: a peak of 1.6 gives a gain of 0.5, a peak of 0.5 keeps
        // a gain of 1.
        const double gain = 0.8 / std::max(peak, 0.8);
        std::vector<std::int16_t> pcm(_out.size());
        const std::size_t fade = SoundSynth::RATE / 200; // 5 ms each end
        for (std::size_t i = 0; i < _out.size(); ++i) {
            double v = std::tanh(_out[i] * gain * 1.1) / std::tanh(1.1);
            if (i < fade) v *= static_cast<double>(i) / fade;
            // The factor runs from 219/220 down to 0 at the last sample, mirroring the zero at
            // index 0.
            if (_out.size() - i <= fade) v *= static_cast<double>(_out.size() - 1 - i) / fade;
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000));
        }
        return pcm;
    }

private:
    std::vector<double> _out;
    Noise _noise;
};

bool has(const std::string& id, const char* part) { return id.find(part) != std::string::npos; }

// The digit an id ends with ("match_5" -> 5), or 0.
int suffixNumber(const std::string& id) {
    const auto us = id.find_last_of('_');
    if (us == std::string::npos || us + 1 >= id.size()) return 0;
    int n = 0;
    for (std::size_t i = us + 1; i < id.size(); ++i) {
        // One other character spoils the whole suffix: "match_5b" gives 0.
        if (id[i] < '0' || id[i] > '9') return 0;
        n = n * 10 + (id[i] - '0');
    }
    return n;
}

// Chords of a major key as semitone offsets from the tonic: I, vi, IV, V and ii.
constexpr int kChords[5][3] = {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}, {2, 5, 9}};

std::vector<std::int16_t> music(const std::string& id) {
    const std::uint64_t h = hashOf(id);
    const double tonic = semitone(196.0, static_cast<int>(h % 5)); // G3 and up
    const double beat = 60.0 / (92 + static_cast<double>(h % 4) * 8);
    const int progression[2][4] = {{0, 1, 2, 3}, {0, 2, 4, 3}};
    const auto& order = progression[(h >> 8) % 2];
    const double bar = beat * 4;
    // The extra half second gives the pads, which outlast their bar by 0.1 s, room to finish after
    // bar eight.
    const double length = bar * 8 + 0.5;
    Mix mix(length, h);
    Noise pick{h};
    const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
    for (int b = 0; b < 8; ++b) {
        const auto& chord = kChords[order[b % 4]];
        const double at = b * bar;
        for (int k = 0; k < 3; ++k) {
            mix.add({at, bar + 0.1, semitone(tonic, chord[k] - 12), 0.12, Timbre::Pad, 1, 0.3});
        }
        mix.add({at, bar * 0.9, semitone(tonic, chord[0] - 24), 0.2, Timbre::Pluck, 1, 1.5});
        // Arpeggio in eighths.
        for (int e = 0; e < 8; ++e) {
            // The chord indices run 0, 1, 2, 1 and then, an octave higher, 1, 2, 0, 1; the major
            // chord gives 0, 4, 7, 4, 16, 19, 12, 16.
            const int step = chord[(e % 4 == 3) ? 1 : e % 3] + (e >= 4 ? 12 : 0);
            mix.add({at + e * beat / 2, beat * 0.6, semitone(tonic, step), 0.07, Timbre::Pluck, 1, 7});
        }
        // A melody of quarter notes from the scale, leaning on chord tones.
        for (int q = 0; q < 4; ++q) {
            // Values are spread evenly from -1 to 1, so about three beats in ten stay silent.
            if (pick.next() < -0.4) continue; // a rest now and then
            // Drawn even on the first beat, where the chord's fifth is played instead; skipping
            // the draw there would change the rest of the melody.
            const int degree = static_cast<int>((pick.next() + 1) * 3.5) % 7;
            const int note = q == 0 ? chord[2] : scale[degree];
            mix.add({at + q * beat, beat * 1.1, semitone(tonic, note + 12), 0.11, Timbre::Bell, 1, 2.5});
        }
    }
    return mix.finish();
}

// The first branch that fits wins, and many tests look for a part anywhere in the id, so their
// order matters: "booster_select" gets the click, not the booster sound.
std::vector<std::int16_t> effect(const std::string& id) {
    const std::uint64_t h = hashOf(id);
    const double tonic = semitone(523.25, static_cast<int>(h % 7) - 3); // around C5
    const int n = suffixNumber(id);
    if (id == "tap" || has(id, "select") || has(id, "click")) {
        Mix mix(0.12, h);
        mix.add({0, 0.12, 1200, 0.5, Timbre::Pluck, 0.7, 30});
        return mix.finish();
    }
    if (has(id, "ambient") || has(id, "ambience")) {
        // A soft airy bed with a quiet chord; loops without a seam since it starts and ends silent.
        Mix mix(4.0, h);
        mix.add({0, 4.0, 900, 0.25, Timbre::Noise, 0.7, 0.2});
        for (int k : kChords[has(id, "magic") ? 4 : 0]) mix.add({0.2, 3.6, semitone(tonic / 2, k), 0.08, Timbre::Pad, 1, 0.2});
        return mix.finish();
    }
    if (id == "victory" || has(id, "goal_complete") || has(id, "star_add") || id == "bonus" ||
        has(id, "progress") || has(id, "apply") || has(id, "transform") || has(id, "super_")) {
        Mix mix(1.0, h);
        const int steps[4] = {0, 4, 7, 12};
        // Each note starts 0.08 s later and is that much shorter, so all four end together at 0.9
        // s.
        for (int i = 0; i < 4; ++i) mix.add({i * 0.08, 0.9 - i * 0.08, semitone(tonic, steps[i]), 0.3, Timbre::Bell, 1, 3.5});
        if (has(id, "super_")) mix.add({0, 0.8, 2500, 0.25, Timbre::Noise, 0.5, 4});
        return mix.finish();
    }
    // "lose" is compared whole, because "window_close" contains it too.
    if (id == "lose" || has(id, "wrong")) {
        Mix mix(0.7, h);
        const int steps[3] = {7, 3, 0};
        for (int i = 0; i < 3; ++i) mix.add({i * 0.12, 0.45, semitone(tonic / 2, steps[i]), 0.35, Timbre::Pluck, 0.98, 5});
        return mix.finish();
    }
    if (has(id, "match_") && n > 0) {
        // Each cascade step climbs a whole tone.
        Mix mix(0.45, h);
        // "match_1" starts at 440 Hz and "match_4" six semitones higher, near 622 Hz. An id
        // without a number goes on to the later tests.
        const double root = semitone(440, 2 * (n - 1));
        for (int k : kChords[0]) mix.add({0, 0.4, semitone(root, k), 0.22, Timbre::Pluck, 1, 9});
        return mix.finish();
    }
    if (has(id, "glass") || has(id, "crystal") || has(id, "rune") || has(id, "candy")) {
        Mix mix(0.6, h);
        mix.add({0, 0.25, 5200, 0.35, Timbre::Noise, 0.6, 14});
        for (int k : {0, 7, 16}) mix.add({0.01, 0.55, semitone(tonic * 2, k), 0.15, Timbre::Bell, 1, 7});
        return mix.finish();
    }
    if (has(id, "crumble") || has(id, "nut_") || has(id, "fire") || has(id, "poof") || has(id, "shadow")) {
        Mix mix(0.5, h);
        // Metal is tested before fire, so an id with both gets the 3000 Hz band.
        const double band = has(id, "metal") ? 3000 : has(id, "fire") ? 1500 : 700;
        mix.add({0, 0.5, band, 0.6, Timbre::Noise, 0.5, 7});
        mix.add({0, 0.25, 90 + 20.0 * n, 0.5, Timbre::Pluck, 0.6, 14});
        return mix.finish();
    }
    if (has(id, "fly") || has(id, "appear") || has(id, "move") || has(id, "cast") || has(id, "bee") ||
        has(id, "window") || has(id, "book") || has(id, "shuffle") || has(id, "ladybug")) {
        // A sweep: rising for arrivals, falling for departures.
        const bool down = has(id, "out") || has(id, "close");
        Mix mix(0.45, h);
        mix.add({0, 0.42, down ? 2400.0 : 700.0, 0.35, Timbre::Noise, down ? 0.3 : 3.2, 3});
        // The falling tone starts a fifth up and ends near the tonic (1.498 * 0.7 = 1.05), roughly
        // the rising one in reverse.
        mix.add({0.02, 0.38, down ? semitone(tonic, 7) : tonic, 0.18, Timbre::Bell, down ? 0.7 : 1.5, 5});
        return mix.finish();
    }
    if (has(id, "fall") || has(id, "slide") || has(id, "waterlily") || has(id, "tick") || has(id, "booster")) {
        Mix mix(0.25, h);
        const double f = semitone(tonic, n > 0 ? 2 * n : 0);
        mix.add({0, 0.22, f, 0.4, Timbre::Pluck, has(id, "fall") ? 0.6 : 1.2, 12});
        return mix.finish();
    }
    // Anything else: a short bell chord of its own pitch.
    Mix mix(0.6, h);
    for (int k : kChords[h % 5]) mix.add({0, 0.55, semitone(tonic, k), 0.2, Timbre::Bell, 1, 5});
    return mix.finish();
}

// WAV numbers are little-endian, so the low byte goes first: 44100 (0xAC44) begins 44 AC.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<std::int16_t> SoundSynth::render(const std::string& id, bool isMusic) {
    return isMusic ? music(id) : effect(id);
}

std::vector<std::uint8_t> SoundSynth::wav(const std::vector<std::int16_t>& samples) {
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + bytes);
    // Going through a std::string leaves out the literal's closing zero byte, which would shift
    // the header.
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // This size leaves out the 8 bytes up to and including itself: 44 header bytes minus 8 is 36.
    put32(out, 36 + bytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, RATE);
    put32(out, RATE * 2);
    put16(out, 2);
    put16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, bytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace wsp::media

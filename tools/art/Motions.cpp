/*
 * Turns a length in frames into a few keyframes on one layer, each motion appending after whatever
 * the layer already holds. The playback blends from one key to the next, so a motion writes only
 * its extremes and ends on a short closing key that gives the last blend its target. Lengths are
 * split by integer division and raised to at least 1, because MovieBuilder::key throws on a
 * shorter key; a very small request therefore comes out longer than asked.
 */
#include "Motions.h"

#include <algorithm>
#include <numbers>

namespace wsp::art::motion {

namespace {

// Sets only the picture and the length; the rest stays at Key's defaults, which the motions use as
// their rest pose.
Key at(const std::string& ref, int frames) {
    Key k;
    k.ref = ref;
    k.duration = frames;
    return k;
}

// Splits n frames into parts that are each at least one frame long.
int part(int frames, int parts) { return frames / parts > 0 ? frames / parts : 1; }

} // namespace

void still(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float scale, float alpha) {
    m.hold(layer, ref, frames, scale, alpha);
}

// The final rest frame is counted in the length: 12 frames become 6, 5 and 1. A negative amount
// shrinks the picture instead.
void pulse(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float amount, float alpha) {
    const int a = part(frames, 2);
    Key k = at(ref, a);
    k.alpha = alpha;
    k.ease = -1;
    m.key(layer, k);
    k.duration = frames - a - 1 > 0 ? frames - a - 1 : 1;
    k.scaleX = k.scaleY = 1 + amount;
    k.ease = 1;
    m.key(layer, k);
    Key rest = at(ref, 1);
    rest.alpha = alpha;
    m.key(layer, rest);
}

// A fixed 8 frames: 3, 3 and 2. Width and height change in opposite directions, so the picture
// keeps roughly its area.
void squash(MovieBuilder& m, std::size_t layer, const std::string& ref) {
    Key k = at(ref, 3);
    k.scaleX = 1.16f;
    k.scaleY = 0.82f;
    k.y = 5;
    m.key(layer, k);
    k.scaleX = 0.94f;
    k.scaleY = 1.08f;
    k.y = -3;
    m.key(layer, k);
    m.key(layer, at(ref, 2));
}

// Four keys, the last taking what the division leaves over: 10 frames become 2, 2, 2 and 4.
void wobble(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float angle) {
    const int q = part(frames, 4);
    Key k = at(ref, q);
    m.key(layer, k);
    k.rotation = -angle;
    m.key(layer, k);
    k.rotation = angle;
    m.key(layer, k);
    k.rotation = 0;
    k.duration = frames - 3 * q > 0 ? frames - 3 * q : 1;
    m.key(layer, k);
}

void spin(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float scale) {
    const int t = part(frames, 3);
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 4; ++i) {
        // Thirds of a turn, ending on a single frame at the full circle, which looks like the
        // start. Ten frames become 3, 3, 3 and 1.
        Key k = at(ref, i == 3 ? 1 : i == 2 ? std::max(1, frames - 2 * t - 1) : t);
        k.rotation = 2 * pi * static_cast<float>(i) / 3;
        k.scaleX = k.scaleY = scale;
        m.key(layer, k);
    }
}

void popIn(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames) {
    // Growing takes about three fifths of the time and settling the remainder: 10 frames become 6,
    // 3 and 1.
    const int a = part(frames * 3, 5);
    Key k = at(ref, a);
    k.scaleX = k.scaleY = 0.1f;
    k.alpha = 0.2f;
    k.ease = -1;
    m.key(layer, k);
    k.duration = frames - a - 1 > 0 ? frames - a - 1 : 1;
    k.scaleX = k.scaleY = 1.12f;
    k.alpha = 1;
    k.ease = 0;
    m.key(layer, k);
    m.key(layer, at(ref, 1));
}

// The transparent end key comes on top of the length: 8 frames become 2, 6 and 1.
void popOut(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float to) {
    const int a = part(frames, 3);
    Key k = at(ref, a);
    k.scaleX = k.scaleY = 1.1f;
    m.key(layer, k);
    k.duration = frames - a > 0 ? frames - a : 1;
    k.scaleX = k.scaleY = 1.2f;
    k.ease = 1;
    m.key(layer, k);
    Key end = at(ref, 1);
    end.scaleX = end.scaleY = to;
    end.alpha = 0;
    m.key(layer, end);
}

// Full strength falls at half the length, where the second key starts; the end key is transparent
// and slightly larger.
void flash(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float scale) {
    const int a = part(frames, 2);
    Key k = at(ref, a);
    k.alpha = 0.35f;
    k.scaleX = k.scaleY = scale * 0.8f;
    m.key(layer, k);
    k.duration = frames - a > 0 ? frames - a : 1;
    k.alpha = 1;
    k.scaleX = k.scaleY = scale;
    m.key(layer, k);
    Key end = at(ref, 1);
    end.alpha = 0;
    end.scaleX = end.scaleY = scale * 1.1f;
    m.key(layer, end);
}

// Splits its length as pulse does, and lifts with a negative y.
void bob(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float height) {
    const int a = part(frames, 2);
    Key k = at(ref, a);
    k.ease = -1;
    m.key(layer, k);
    k.y = -height;
    k.duration = frames - a - 1 > 0 ? frames - a - 1 : 1;
    k.ease = 1;
    m.key(layer, k);
    m.key(layer, at(ref, 1));
}

// One long key blends place and alpha towards the transparent end key.
void sweep(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float from, float to, float scaleX) {
    Key k = at(ref, frames);
    k.x = from;
    k.alpha = 0.3f;
    k.scaleX = scaleX;
    m.key(layer, k);
    Key end = at(ref, 1);
    end.x = to;
    end.alpha = 0;
    end.scaleX = scaleX;
    m.key(layer, end);
}

} // namespace wsp::art::motion

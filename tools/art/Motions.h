#pragma once

#include <string>

#include "MovieBuilder.h"

// The handful of motions every movie is cut from. Each appends keyframes to one layer of the
// movie being built; all start and end on the rest pose, so sequences join without a jump.
namespace wsp::art::motion {

void still(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float scale = 1, float alpha = 1);
// Breathing: scale up a little and back.
void pulse(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float amount, float alpha = 1);
// Squash on landing: wide and low, then tall, then rest.
void squash(MovieBuilder& m, std::size_t layer, const std::string& ref);
// Wobble: turn left, right and back.
void wobble(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float angle);
// One full turn.
void spin(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float scale = 1);
// Grow from nothing to a small overshoot and rest.
void popIn(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames);
// Swell and fade away.
void popOut(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float to = 1.5f);
// Fade in and out in place.
void flash(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float scale = 1);
// Bob up and down.
void bob(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float height);
// Slide along x from `from` to `to` while fading in and out (rays, shots).
void sweep(MovieBuilder& m, std::size_t layer, const std::string& ref, int frames, float from, float to, float scaleX = 1);

} // namespace wsp::art::motion

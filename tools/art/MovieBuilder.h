#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace wsp::art {

// One keyframe as the animation runtime reads it. Rotation is written as two equal skews.
struct Key {
    int duration = 1;
    std::optional<std::string> ref; // none: an empty keyframe
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float alpha = 1;
    float ease = 0;
    bool tweened = true;
};

// Writes one movie of an animation library: layers of keyframes cut into labelled sequences.
//
// A sequence runs from its labelled frame to the next label, so every sequence is closed on all
// layers before the next one starts (short layers are padded with empty keyframes), and the last
// keyframe of a sequence is never tweened into the next one. The movie ends with one frame that
// shows `rest` on the first layer, the still picture a player stays on after the last sequence.
class MovieBuilder {
public:
    MovieBuilder(std::string id, std::vector<std::string> layers);

    // Starts a labelled sequence; keys added until the next sequence belong to it.
    MovieBuilder& sequence(const std::string& label);
    // Appends a keyframe to a layer (by index) at that layer's end.
    MovieBuilder& key(std::size_t layer, Key key);
    // Opens the movie on a one-frame still of its picture, labelled "Rest": what a player shows
    // before it is told to play anything.
    MovieBuilder& rest(const std::string& ref);
    // A still of one picture for n frames.
    MovieBuilder& hold(std::size_t layer, const std::string& ref, int frames, float scale = 1, float alpha = 1);
    int frames() const;
    Value finish(const std::optional<std::string>& rest);

private:
    void closeSequence();

    std::string _id;
    std::vector<std::string> _names;
    std::vector<std::vector<Value>> _layers;
    std::vector<int> _ends;
    std::optional<std::string> _pendingLabel;
    int _sequenceStart = 0;
};

} // namespace wsp::art

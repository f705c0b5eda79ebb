/*
 * Collects keyframes layer by layer and hands them over as one movie value. Each layer keeps its
 * own end frame, and closing a sequence brings all of them to the same frame, so the next label
 * starts level everywhere. Calls run sequence, then key or hold, and finally finish, once, since
 * it moves the collected keys out.
 */
#include "MovieBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace wsp::art {

// The sizes are read from _names because layers has already been moved from; _names must therefore
// stay declared before the members that use it.
MovieBuilder::MovieBuilder(std::string id, std::vector<std::string> layers)
    : _id(std::move(id)), _names(std::move(layers)), _layers(_names.size()), _ends(_names.size(), 0) {}

// The longest layer sets the length. At least one layer is needed, or there is no maximum to read.
int MovieBuilder::frames() const { return *std::max_element(_ends.begin(), _ends.end()); }

void MovieBuilder::closeSequence() {
    const int end = frames();
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        // Stops the last key from blending into the next sequence. This has to precede the
        // padding, which would otherwise be the last key.
        if (!_layers[i].empty()) _layers[i].back().set("tweened", false);
        if (_ends[i] < end) {
            _layers[i].push_back(Value::object({{"index", _ends[i]}, {"duration", end - _ends[i]}}));
            _ends[i] = end;
        }
    }
    // A label nobody keyed still needs its frame.
    if (_pendingLabel) throw std::runtime_error("sequence " + *_pendingLabel + " of " + _id + " has no frames");
}

MovieBuilder& MovieBuilder::sequence(const std::string& label) {
    // Must come before the new label is stored, as it checks that the previous one was used.
    closeSequence();
    _pendingLabel = label;
    _sequenceStart = frames();
    return *this;
}

MovieBuilder& MovieBuilder::key(std::size_t layer, Key k) {
    if (layer >= _layers.size() || k.duration < 1) throw std::runtime_error("bad keyframe in " + _id);
    // A layer that starts late in a sequence is padded up to the sequence start.
    if (_ends[layer] < _sequenceStart) {
        _layers[layer].push_back(Value::object({{"index", _ends[layer]}, {"duration", _sequenceStart - _ends[layer]}}));
        _ends[layer] = _sequenceStart;
    }
    Value v = Value::object({{"index", _ends[layer]}, {"duration", k.duration}});
    // Values equal to the defaults are left out, so a plain key carries little more than its
    // index, length and picture.
    if (k.ref) v.set("ref", *k.ref);
    if (k.x != 0 || k.y != 0) v.set("loc", Value::array({k.x, k.y}));
    if (k.scaleX != 1 || k.scaleY != 1) v.set("scale", Value::array({k.scaleX, k.scaleY}));
    // The same angle on both axes turns the picture without slanting it.
    if (k.rotation != 0) v.set("skew", Value::array({k.rotation, k.rotation}));
    if (k.alpha != 1) v.set("alpha", k.alpha);
    if (k.ease != 0) v.set("ease", k.ease);
    if (!k.tweened) v.set("tweened", false);
    // The first key at the sequence's start takes the label, whichever layer it is on, and the
    // others go without.
    if (_pendingLabel && _ends[layer] == _sequenceStart) {
        v.set("label", *_pendingLabel);
        _pendingLabel.reset();
    }
    _layers[layer].push_back(std::move(v));
    _ends[layer] += k.duration;
    return *this;
}

MovieBuilder& MovieBuilder::rest(const std::string& ref) {
    sequence("Rest");
    return hold(0, ref, 1);
}

MovieBuilder& MovieBuilder::hold(std::size_t layer, const std::string& ref, int frames, float scale, float alpha) {
    Key k;
    k.duration = frames;
    k.ref = ref;
    k.scaleX = k.scaleY = scale;
    k.alpha = alpha;
    k.tweened = false;
    return key(layer, k);
}

// Adds a closing key on layer 0 after the last sequence, showing the rest picture or, for nullopt,
// nothing.
Value MovieBuilder::finish(const std::optional<std::string>& rest) {
    closeSequence();
    Key last;
    last.ref = rest;
    last.tweened = false;
    _sequenceStart = frames();
    key(0, last);
    closeSequence();
    Value layers = Value::array();
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        Value keys = Value::array();
        for (Value& k : _layers[i]) keys.push(std::move(k));
        layers.push(Value::object({{"name", _names[i]}, {"keyframes", std::move(keys)}}));
    }
    return Value::object({{"id", _id}, {"layers", std::move(layers)}});
}

} // namespace wsp::art

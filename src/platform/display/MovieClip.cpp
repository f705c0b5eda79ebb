/*
 * Turns elapsed seconds into whole frame steps and shows the resulting texture through Image,
 * which keeps the clip's size.
 */
#include "platform/display/MovieClip.h"

#include <stdexcept>

namespace wsp {

namespace {

TexturePtr firstOf(const std::vector<TexturePtr>& frames) {
    if (frames.empty() || !frames.front()) throw std::invalid_argument("a movie clip needs at least one frame");
    return frames.front();
}

} // namespace

// The base is initialised before the members, so firstOf reads the list before it is moved from.
MovieClip::MovieClip(std::vector<TexturePtr> frames, double fps)
    : Image(firstOf(frames)), _frames(std::move(frames)), _fps(fps > 0 ? fps : 30) {}

void MovieClip::setCurrentFrame(std::size_t frame) {
    if (frame >= _frames.size()) frame = _frames.size() - 1;
    _current = frame;
    // A null entry still becomes the current frame, but the previous texture stays on show.
    if (_frames[_current]) setTexture(_frames[_current]);
}

void MovieClip::advanceTime(double dt) {
    if (!_playing || _frames.size() < 2 || dt <= 0) return;
    const double frameTime = 1.0 / _fps;
    _elapsed += dt;
    // At 30 frames a second a dt of 0.1 steps three frames, yet just the last one's texture is
    // set.
    std::size_t frame = _current;
    // A hair of slack: thirty frames a second on a sixty-frame clock must step every other frame.
    while (_elapsed + 1e-9 >= frameTime) {
        _elapsed -= frameTime;
        if (frame + 1 < _frames.size()) {
            ++frame;
        } else if (loop) {
            frame = 0;
        } else {
            _playing = false;
            _elapsed = 0;
            break;
        }
    }
    if (frame != _current) setCurrentFrame(frame);
}

} // namespace wsp

#pragma once

#include <cstddef>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/display/Image.h"

namespace wsp {

// A frame-animation clip: an image that steps through a list of textures at a fixed frame rate,
// looped or stopping on its last frame. It is advanced by whoever adds it to a scheduler (the
// layout builder does for the clips it makes); a stopped clip shows its current frame.
// The frame time carries over between frames, so a slow frame skips textures instead of
// slowing the clip down.
class MovieClip : public Image, public IAnimatable {
public:
    // `frames` must not be empty.
    MovieClip(std::vector<TexturePtr> frames, double fps = 30);

    void advanceTime(double dt) override;
    void play() { _playing = true; }
    void stop() { _playing = false; }
    bool isPlaying() const { return _playing; }
    bool loop = true;

    std::size_t numFrames() const { return _frames.size(); }
    std::size_t currentFrame() const { return _current; }
    void setCurrentFrame(std::size_t frame);
    double fps() const { return _fps; }

private:
    std::vector<TexturePtr> _frames;
    double _fps;
    double _elapsed = 0;
    std::size_t _current = 0;
    bool _playing = true;
};

} // namespace wsp

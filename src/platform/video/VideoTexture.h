#pragma once

#include <functional>
#include <memory>

#include "platform/texture/Texture.h"
#include "platform/video/VideoStream.h"

namespace wsp {

// The texture a video stream draws into: made from the first picture, so the callback that the
// picture is ready hands over a texture that already shows it; every later picture replaces its
// pixels in place, so images made of it follow the video without being told. Either the stream or
// this may go first; a second texture on the same stream takes over from the first. The backend must outlive the texture, as for every texture.
class VideoTexture {
public:
    using FirstFrame = std::function<void(const TexturePtr& texture)>;

    VideoTexture(IRenderBackend& backend, VideoStream& stream, FirstFrame onFirstFrame);
    ~VideoTexture();
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    // Null until the first picture.
    const TexturePtr& texture() const { return _texture; }

private:
    bool show(const PixelImage& picture, std::string& error);

    IRenderBackend& _backend;
    VideoStream& _stream;
    std::weak_ptr<int> _streamAlive;
    FirstFrame _onFirstFrame;
    TexturePtr _texture;
};

} // namespace wsp

/*
 * Registers itself as a stream's frame sink and turns incoming pictures into one renderer texture.
 * The first picture creates the texture and calls the owner; later ones update it, and a failure
 * returns false with a reason that is never empty.
 */
#include "platform/video/VideoTexture.h"

namespace wsp {

VideoTexture::VideoTexture(IRenderBackend& backend, VideoStream& stream, FirstFrame onFirstFrame)
    : _backend(backend), _stream(stream), _streamAlive(stream.aliveToken()), _onFirstFrame(std::move(onFirstFrame)) {
    _stream.setFrameSink([this](const PixelImage& picture, std::string& error) { return show(picture, error); }, this);
}

VideoTexture::~VideoTexture() {
    // _stream is a plain reference, so it may be touched only while the stream's token lives.
    if (!_streamAlive.expired()) _stream.clearFrameSink(this);
}

bool VideoTexture::show(const PixelImage& picture, std::string& error) {
    if (_texture) {
        if (_backend.updateTexture(_texture->backendId(), picture)) return true;
        error = _backend.lastError();
        if (error.empty()) error = "the renderer refused to update the texture";
        return false;
    }
    _texture = Texture::fromImage(_backend, picture);
    if (!_texture) {
        error = _backend.lastError();
        if (error.empty()) error = "the renderer refused the texture";
        return false;
    }
    if (_onFirstFrame) {
        const FirstFrame callback = _onFirstFrame; // the callback may destroy this
        callback(_texture);
    }
    return true;
}

} // namespace wsp

#include "platform/render/RedrawSkippingBackend.h"

#include <cstring>
#include <utility>

namespace wsp {

TextureId RedrawSkippingBackend::createTexture(const PixelImage& image) {
    _invalid = true;
    return _inner.createTexture(image);
}

bool RedrawSkippingBackend::updateTexture(TextureId id, const PixelImage& image) {
    beforeTextureChange(id);
    return _inner.updateTexture(id, image);
}

void RedrawSkippingBackend::destroyTexture(TextureId id) {
    beforeTextureChange(id);
    _inner.destroyTexture(id);
}

void RedrawSkippingBackend::beforeTextureChange(TextureId id) {
    // A kept frame is drawn with the texture it was made with.
    if (_hasPending && uses(_pending, id)) drawPending();
    _invalid = true;
}

bool RedrawSkippingBackend::uses(const Frame& frame, TextureId id) {
    for (const Command& c : frame.commands) {
        if (!c.isClip && c.texture == id) return true;
    }
    return false;
}

PixelImage RedrawSkippingBackend::readPixels() {
    drawPending();
    return _inner.readPixels();
}

void RedrawSkippingBackend::beginFrame(std::uint32_t clearRgba) {
    _inFrame = true;
    _recording.clearAll();
    _recording.clear = clearRgba;
    _recording.width = _inner.pixelWidth();
    _recording.height = _inner.pixelHeight();
}

void RedrawSkippingBackend::setClip(std::optional<ClipRect> clip) {
    Command c;
    c.isClip = true;
    c.clip = clip;
    _recording.commands.push_back(c);
}

void RedrawSkippingBackend::drawTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                                          std::span<const int> indices) {
    Command c;
    c.texture = texture;
    c.blend = blend;
    c.firstVertex = static_cast<std::uint32_t>(_recording.vertices.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    c.firstIndex = static_cast<std::uint32_t>(_recording.indices.size());
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    _recording.vertices.insert(_recording.vertices.end(), vertices.begin(), vertices.end());
    _recording.indices.insert(_recording.indices.end(), indices.begin(), indices.end());
    _recording.commands.push_back(c);
}

bool RedrawSkippingBackend::same(const Frame& a, const Frame& b) {
    if (a.clear != b.clear || a.width != b.width || a.height != b.height || a.commands.size() != b.commands.size() ||
        a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const Command &x = a.commands[i], &y = b.commands[i];
        const bool clipSame = x.clip.has_value() == y.clip.has_value() &&
                              (!x.clip || (x.clip->x == y.clip->x && x.clip->y == y.clip->y &&
                                           x.clip->width == y.clip->width && x.clip->height == y.clip->height));
        if (x.isClip != y.isClip || !clipSame || x.texture != y.texture || x.blend != y.blend ||
            x.vertexCount != y.vertexCount || x.indexCount != y.indexCount) {
            return false;
        }
    }
    // Vertex is plain floats and bytes with no padding: compared as memory.
    static_assert(sizeof(Vertex) == 20);
    return (a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0) &&
           a.indices == b.indices;
}

void RedrawSkippingBackend::replay(const Frame& frame) {
    _inner.beginFrame(frame.clear);
    for (const Command& c : frame.commands) {
        if (c.isClip) {
            _inner.setClip(c.clip);
        } else {
            _inner.drawTriangles(c.texture, c.blend,
                                 std::span<const Vertex>(frame.vertices.data() + c.firstVertex, c.vertexCount),
                                 std::span<const int>(frame.indices.data() + c.firstIndex, c.indexCount));
        }
    }
    _inner.endFrame();
}

void RedrawSkippingBackend::endFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    if (_hasPending) ++_skipped; // never read
    std::swap(_recording, _pending);
    _hasPending = true;
    if (_when == DrawWhen::Changed) drawPending();
}

void RedrawSkippingBackend::drawPending() {
    if (!_hasPending) return;
    _hasPending = false;
    if (!_invalid && same(_pending, _shown)) {
        ++_skipped;
        return;
    }
    _invalid = false;
    replay(_pending);
    ++_drawn;
    std::swap(_pending, _shown);
}

} // namespace wsp

#include "platform/render/RedrawSkippingBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

namespace wsp {

namespace {

// Far beyond any target: what a vertex that is not a number may touch.
constexpr ClipRect kEverywhere{-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};

// The pixels that triangles over these vertices may touch, a pixel wider on each side for the
// rasteriser's rounding and the texture filter.
ClipRect boxOf(const Vertex* vertices, std::size_t count) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::abs(v.x) > 1e8f || std::abs(v.y) > 1e8f) return kEverywhere;
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    if (count == 0) return {};
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

bool overlaps(const ClipRect& a, const ClipRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

ClipRect unite(const ClipRect& a, const ClipRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

ClipRect intersect(const ClipRect& a, const ClipRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool empty(const ClipRect& r) { return r.width <= 0 || r.height <= 0; }

} // namespace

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
    c.box = boxOf(vertices.data(), vertices.size());
    _recording.commands.push_back(c);
}

bool RedrawSkippingBackend::alike(const Frame& a, const Frame& b, std::size_t& head, std::size_t& tail) {
    head = tail = 0;
    if (a.clear != b.clear || a.width != b.width || a.height != b.height) return false;
    auto same = [](const Command& x, const Command& y) {
        const bool clipSame = x.clip.has_value() == y.clip.has_value() &&
                              (!x.clip || (x.clip->x == y.clip->x && x.clip->y == y.clip->y &&
                                           x.clip->width == y.clip->width && x.clip->height == y.clip->height));
        return x.isClip == y.isClip && clipSame && x.texture == y.texture && x.blend == y.blend;
    };
    const std::size_t na = a.commands.size(), nb = b.commands.size();
    while (head < na && head < nb && same(a.commands[head], b.commands[head])) ++head;
    if (head == na && head == nb) return true;
    while (tail < na - head && tail < nb - head && same(a.commands[na - 1 - tail], b.commands[nb - 1 - tail])) ++tail;
    // A clip in the run would change what the batches after it are clipped to.
    for (const Frame* f : {&a, &b}) {
        for (std::size_t i = head; i + tail < f->commands.size(); ++i) {
            if (f->commands[i].isClip) return false;
        }
    }
    return true;
}

bool RedrawSkippingBackend::changedAreas(const Frame& now, const Frame& before, std::size_t head, std::size_t tail) {
    _areas.clear();
    _areaDepth.clear();
    const ClipRect frame{0, 0, now.width, now.height};
    // The batch (its index in `now`) whose change is being added.
    std::size_t at = 0;
    auto add = [&](ClipRect box) {
        box = intersect(box, frame);
        if (empty(box)) return;
        std::size_t depth = at;
        // Boxes that overlap become one, so no pixel is drawn twice.
        for (std::size_t i = 0; i < _areas.size();) {
            if (overlaps(_areas[i], box)) {
                box = unite(box, _areas[i]);
                depth = std::min(depth, _areaDepth[i]);
                _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(i));
                _areaDepth.erase(_areaDepth.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        _areas.push_back(box);
        _areaDepth.push_back(depth);
        if (_areas.size() > MAX_PARTS) {
            ClipRect all = _areas.front();
            for (const ClipRect& r : _areas) all = unite(all, r);
            _areas.assign(1, all);
            _areaDepth.assign(1, *std::min_element(_areaDepth.begin(), _areaDepth.end()));
        }
    };
    // Vertex is plain floats and bytes with no padding: compared as memory.
    static_assert(sizeof(Vertex) == 20);
    auto sameVertex = [](const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; };
    // Corner k of triangle t of a batch; false for an index off the batch (drawn whole then).
    auto corner = [](const Frame& f, const Command& c, std::uint32_t t, int k, Vertex& out) {
        const std::int64_t i = c.indexCount > 0 ? f.indices[c.firstIndex + t * 3 + static_cast<std::uint32_t>(k)] : t * 3 + k;
        if (i < 0 || i >= c.vertexCount) return false;
        out = f.vertices[c.firstVertex + static_cast<std::size_t>(i)];
        return true;
    };
    auto sameTriangle = [&](const Command& nc, std::uint32_t nt, const Command& bc, std::uint32_t bt) {
        for (int k = 0; k < 3; ++k) {
            Vertex x, y;
            if (!corner(now, nc, nt, k, x) || !corner(before, bc, bt, k, y) || !sameVertex(x, y)) return false;
        }
        return true;
    };
    // The boxes of the triangles between the common start and end of a batch before and now.
    auto changedRun = [&](const Command& nc, const Command& bc) {
        const std::uint32_t nt = (nc.indexCount > 0 ? nc.indexCount : nc.vertexCount) / 3;
        const std::uint32_t bt = (bc.indexCount > 0 ? bc.indexCount : bc.vertexCount) / 3;
        std::uint32_t head = 0;
        while (head < nt && head < bt && sameTriangle(nc, head, bc, head)) ++head;
        std::uint32_t tail = 0;
        while (tail < nt - head && tail < bt - head && sameTriangle(nc, nt - 1 - tail, bc, bt - 1 - tail)) ++tail;
        for (const auto& [f, c, count] : {std::tuple{&now, &nc, nt}, std::tuple{&before, &bc, bt}}) {
            std::vector<Vertex>& run = _run;
            run.clear();
            for (std::uint32_t t = head; t + tail < count; ++t) {
                for (int k = 0; k < 3; ++k) {
                    Vertex v;
                    if (!corner(*f, *c, t, k, v)) return false;
                    run.push_back(v);
                }
            }
            if (!run.empty()) add(boxOf(run.data(), run.size()));
        }
        return true;
    };
    // One batch of `now` against the same one `before`; false when it must be drawn whole.
    auto compare = [&](const Command& n, const Command& b) {
        if (n.isClip || (n.vertexCount == 0 && b.vertexCount == 0)) return true;
        // A batch that gained or lost triangles (a sparkle born, a gem gone): the triangles it
        // starts and ends with as before are kept, and the run between is drawn again where it
        // was and where it is, so the rest of the frame stays kept.
        if (n.vertexCount != b.vertexCount || n.indexCount != b.indexCount) {
            if (!changedRun(n, b)) {
                if (b.vertexCount > 0) add(b.box);
                if (n.vertexCount > 0) add(n.box);
            }
            return true;
        }
        const Vertex* nv = now.vertices.data() + n.firstVertex;
        const Vertex* bv = before.vertices.data() + b.firstVertex;
        const int* ni = now.indices.data() + n.firstIndex;
        const int* bi = before.indices.data() + b.firstIndex;
        if (std::memcmp(nv, bv, n.vertexCount * sizeof(Vertex)) == 0 &&
            (n.indexCount == 0 || std::memcmp(ni, bi, n.indexCount * sizeof(int)) == 0)) {
            return true;
        }
        // Triangle by triangle: where it was and where it is now, when either differs.
        const std::uint32_t corners = n.indexCount > 0 ? n.indexCount : n.vertexCount;
        for (std::uint32_t t = 0; t + 2 < corners; t += 3) {
            Vertex was[3], is[3];
            bool changed = false;
            for (int k = 0; k < 3; ++k) {
                const std::int64_t a = n.indexCount > 0 ? ni[t + k] : t + k;
                const std::int64_t o = n.indexCount > 0 ? bi[t + k] : t + k;
                // An index off its batch is the backend's to refuse; drawn whole here.
                if (a < 0 || o < 0 || a >= n.vertexCount || o >= b.vertexCount) return false;
                is[k] = nv[a];
                was[k] = bv[o];
                changed = changed || a != o || !sameVertex(is[k], was[k]);
            }
            if (!changed) continue;
            add(boxOf(was, 3));
            add(boxOf(is, 3));
        }
        return true;
    };
    const std::size_t nn = now.commands.size(), nb = before.commands.size();
    for (at = 0; at < head; ++at) {
        if (!compare(now.commands[at], before.commands[at])) return false;
    }
    for (std::size_t k = 0; k < tail; ++k) {
        at = nn - 1 - k;
        if (!compare(now.commands[at], before.commands[nb - 1 - k])) return false;
    }
    // The run that differs: its batches where they were and where they are.
    at = head;
    for (std::size_t i = head; i + tail < nn; ++i) {
        if (now.commands[i].vertexCount > 0) add(now.commands[i].box);
    }
    for (std::size_t i = head; i + tail < nb; ++i) {
        if (before.commands[i].vertexCount > 0) add(before.commands[i].box);
    }
    double area = 0;
    for (const ClipRect& r : _areas) area += static_cast<double>(r.width) * r.height;
    return area <= MAX_PART_SHARE * static_cast<double>(frame.width) * frame.height;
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

void RedrawSkippingBackend::drawRange(const Frame& frame, std::size_t from, std::size_t to, const ClipRect& area) {
    std::optional<ClipRect> own;
    for (std::size_t i = 0; i < from; ++i) {
        if (frame.commands[i].isClip) own = frame.commands[i].clip;
    }
    // The frame's own clip, narrowed to the part.
    ClipRect clip = own ? intersect(*own, area) : area;
    _inner.setClip(clip);
    for (std::size_t i = from; i < to; ++i) {
        const Command& c = frame.commands[i];
        if (c.isClip) {
            clip = c.clip ? intersect(*c.clip, area) : area;
            _inner.setClip(clip);
        } else if (!empty(clip) && overlaps(c.box, clip)) {
            _inner.drawTriangles(c.texture, c.blend,
                                 std::span<const Vertex>(frame.vertices.data() + c.firstVertex, c.vertexCount),
                                 std::span<const int>(frame.indices.data() + c.firstIndex, c.indexCount));
        }
    }
}

bool RedrawSkippingBackend::replayParts(const Frame& frame) {
    if (!_inner.beginFrameOver(frame.clear, _areas)) return false;
    const std::size_t count = frame.commands.size();
    // The depth the largest part asks for, once it has asked for it long enough.
    std::size_t largest = 0;
    auto size = [](const ClipRect& r) { return static_cast<double>(r.width) * r.height; };
    for (std::size_t i = 1; i < _areas.size(); ++i) {
        if (size(_areas[i]) > size(_areas[largest])) largest = i;
    }
    // The lowest depth it asked for over the last UNDERLAY_SETTLE frames: animations below a
    // moving hand that change every other frame (chips pulsing under it) settle it at their
    // depth instead of keeping it from settling at all. A lower one is taken at once, since the
    // parts below the held depth are drawn twice until then; a higher one after it has been asked
    // for UNDERLAY_RAISE runs of frames in a row, so a sparkle now and then does not remake it.
    const std::size_t asked = _areaDepth[largest];
    _wantDepth = _wantFrames == 0 ? asked : std::min(_wantDepth, asked);
    std::size_t want = _underDepth;
    if (++_wantFrames >= UNDERLAY_SETTLE) {
        _wantFrames = 0;
        if (_underDepth == 0 || _wantDepth < _underDepth) {
            want = _wantDepth;
            _raiseRuns = 0;
        } else if (_wantDepth > _underDepth && ++_raiseRuns >= UNDERLAY_RAISE) {
            want = _wantDepth;
            _raiseRuns = 0;
        } else if (_wantDepth == _underDepth) {
            _raiseRuns = 0;
        }
    }
    bool fresh = false;
    if (want != _underDepth) {
        _raiseRuns = 0;
        _underDepth = 0;
        // A copy costs about what a layer of the part's pixels does: over less than a few it
        // saves nothing and its picture only takes memory (an idle map's wings over its ground).
        double cover = 0;
        for (std::size_t i = 0; i < want; ++i) {
            if (!frame.commands[i].isClip)
                cover += size(intersect(frame.commands[i].box, _areas[largest])) / size(_areas[largest]);
        }
        if (cover >= UNDERLAY_MIN_COVER && _inner.beginUnderlay(frame.clear, {})) {
            drawRange(frame, 0, want, ClipRect{0, 0, frame.width, frame.height});
            _inner.endUnderlay();
            _underDepth = want;
            fresh = true;
        }
    }
    if (_underDepth > 0 && !fresh) {
        // Parts where a batch the underlay holds changed: drawn into it again first.
        _deep.clear();
        for (std::size_t i = 0; i < _areas.size(); ++i) {
            if (_areaDepth[i] < _underDepth) _deep.push_back(_areas[i]);
        }
        if (!_deep.empty()) {
            if (_inner.beginUnderlay(frame.clear, _deep)) {
                for (const ClipRect& area : _deep) drawRange(frame, 0, _underDepth, area);
                _inner.endUnderlay();
            } else {
                _underDepth = 0;
            }
        }
    }
    if (_underDepth > 0) {
        _inner.copyUnderlay(_areas);
        for (const ClipRect& area : _areas) drawRange(frame, _underDepth, count, area);
    } else {
        for (const ClipRect& area : _areas) drawRange(frame, 0, count, area);
    }
    _inner.endFrame();
    return true;
}

void RedrawSkippingBackend::shiftUnderlay(const Frame& now, const Frame& before, std::size_t head, std::size_t tail) {
    const std::size_t nn = now.commands.size(), nb = before.commands.size();
    if (nn == nb) return;
    _wantFrames = 0;
    _raiseRuns = 0;
    // Held batches before the run keep their places; after it they move with the batches.
    // The run's parts are drawn into the underlay again only when it holds batches above them.
    if (_underDepth <= head) return;
    _underDepth = _underDepth + tail >= nb ? _underDepth + nn - nb : 0;
    if (_underDepth <= head) _underDepth = 0;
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
    std::size_t head = 0, tail = 0;
    const bool parts =
        !_invalid && alike(_pending, _shown, head, tail) && changedAreas(_pending, _shown, head, tail);
    if (parts && _areas.empty()) {
        ++_skipped;
        return;
    }
    _invalid = false;
    if (parts) shiftUnderlay(_pending, _shown, head, tail);
    if (parts && replayParts(_pending)) {
        ++_parts;
    } else {
        _underDepth = 0;
        _wantFrames = 0;
        _raiseRuns = 0;
        replay(_pending);
    }
    ++_drawn;
    std::swap(_pending, _shown);
}

} // namespace wsp

/*
 * Turns the display tree into triangle batches in backend pixels. drawStage seeds the state stack
 * with the stage-to-pixels matrix, then objects push states, filter passes and clips on top as
 * they render. batchMesh applies the top state to each vertex and appends to the pending batch,
 * which goes out when the texture or blend mode changes, when it would grow too large, around clip
 * changes and at the end.
 */
#include "platform/display/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Mesh.h"
#include "platform/display/Stage.h"

namespace wsp {

namespace {
// Large batches are split so a single buffer never grows without bound.
constexpr std::size_t kMaxBatchVertices = 1u << 16;

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128.
std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
} // namespace

void Painter::drawFrame(Stage& stage) {
    _backend.beginFrame(stage.color());
    drawStage(stage);
    _backend.endFrame();
}

void Painter::drawStage(Stage& stage) {
    _states.clear();
    _states.push_back({stage.stageToPixels(), 1.0, BlendMode::Normal, std::nullopt});
    _vertices.clear();
    _indices.clear();
    _clips.clear();
    stage.render(*this);
    flush();
    // Entries remain here only if a render pushed a clip without popping it; lifting the clip
    // keeps it from outlasting this call.
    if (!_clips.empty()) _backend.setClip(std::nullopt);
    _clips.clear();
}

bool Painter::pushClip(const Rectangle& local) {
    const Matrix& m = _states.back().matrix;
    // Under a rotation the clip is the upright box around the four turned corners, which is larger
    // than the rectangle itself.
    BoundsBuilder b;
    b.add(m.transform({local.left(), local.top()}));
    b.add(m.transform({local.right(), local.top()}));
    b.add(m.transform({local.left(), local.bottom()}));
    b.add(m.transform({local.right(), local.bottom()}));
    const Rectangle r = b.result();
    // Whole pixels that the rectangle covers by their centres, so adjacent masks neither overlap
    // nor leave a gap.
    const double l = std::round(r.left()), t = std::round(r.top());
    // Edges at 10.4 and 20.6 become 10 and 21, and a neighbour starting at 20.6 also starts at 21.
    const double rr = std::round(r.right()), bb = std::round(r.bottom());
    ClipRect clip;
    if (std::isfinite(l) && std::isfinite(t) && std::isfinite(rr) && std::isfinite(bb)) {
        constexpr double kLimit = 1 << 28; // keeps the casts defined for absurd transforms
        const double cl = std::clamp(l, -kLimit, kLimit), ct = std::clamp(t, -kLimit, kLimit);
        const double cr = std::clamp(rr, -kLimit, kLimit), cb = std::clamp(bb, -kLimit, kLimit);
        clip = {static_cast<int>(cl), static_cast<int>(ct), static_cast<int>(std::max(0.0, cr - cl)),
                static_cast<int>(std::max(0.0, cb - ct))};
    }
    if (!_clips.empty() && _clips.back()) {
        const ClipRect& o = *_clips.back();
        // An outer clip spanning x 0 to 100 and an inner one spanning 50 to 150 leave 50 to 100.
        // Clips that don't meet end with size 0, not a negative one.
        const int x0 = std::max(o.x, clip.x), y0 = std::max(o.y, clip.y);
        const int x1 = std::min(o.x + o.width, clip.x + clip.width), y1 = std::min(o.y + o.height, clip.y + clip.height);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // Pending triangles were batched under the previous clip, so they must go out before it
    // changes.
    flush();
    // An empty clip is pushed too, so that popClip stays matched. The backend's clip isn't changed
    // for it, so a caller that gets false must skip its drawing.
    _clips.push_back(clip);
    const bool drawable = clip.width > 0 && clip.height > 0;
    if (drawable) _backend.setClip(clip);
    return drawable;
}

void Painter::popClip() {
    if (_clips.empty()) return;
    // What was drawn inside the clip has to leave before the outer one returns.
    flush();
    _clips.pop_back();
    _backend.setClip(_clips.empty() ? std::nullopt : _clips.back());
}

void Painter::pushState(const DisplayObject& object) {
    const State& top = _states.back();
    State s;
    s.matrix = object.transformationMatrix().concat(top.matrix);
    // Alpha multiplies down the tree, so 0.5 inside 0.5 draws at 0.25, while an unset blend mode
    // takes the parent's.
    s.alpha = top.alpha * object.alpha();
    s.blend = object.blendMode().value_or(top.blend);
    s.color = top.color;
    _states.push_back(s);
}

void Painter::pushPass(const FilterPass& pass) {
    State s = _states.back();
    // Expects pushState to have run for the object, which puts the parent's state one below the
    // top. If the parent scales by 2, a dx of 5 moves the pass 10 pixels, whatever the object's
    // own rotation.
    const Matrix& parent = _states.size() >= 2 ? _states[_states.size() - 2].matrix : s.matrix;
    s.matrix.tx += parent.a * pass.dx + parent.c * pass.dy;
    s.matrix.ty += parent.b * pass.dx + parent.d * pass.dy;
    // Skipping an identity matrix leaves the colour unset, so batchMesh can copy the colour bytes
    // directly.
    if (!pass.color.isIdentity()) s.color = s.color ? pass.color.then(*s.color) : pass.color;
    _states.push_back(s);
}

void Painter::popState() {
    // The bottom state stays, because currentMatrix, pushState and batchMesh read the top without
    // checking.
    if (_states.size() > 1) _states.pop_back();
}

void Painter::batchMesh(const Mesh& mesh) {
    const auto& verts = mesh.vertices();
    const auto& idx = mesh.indices();
    if (verts.empty() || idx.size() < 3) return;
    const State& st = _states.back();
    if (st.alpha <= 0) return;

    const TexturePtr& texture = mesh.texture();
    const TextureId tex = texture ? texture->backendId() : 0;
    // With no triangles pending, the batch can switch texture or blend mode without a draw. A mesh
    // that alone exceeds the limit still goes in whole.
    if (!_indices.empty() &&
        (tex != _batchTexture || st.blend != _batchBlend || _vertices.size() + verts.size() > kMaxBatchVertices)) {
        flush();
    }
    _batchTexture = tex;
    _batchBlend = st.blend;

    const int base = static_cast<int>(_vertices.size());
    const Matrix& m = st.matrix;
    for (const MeshVertex& v : verts) {
        Vertex out;
        out.x = static_cast<float>(m.a * v.x + m.c * v.y + m.tx);
        out.y = static_cast<float>(m.b * v.x + m.d * v.y + m.ty);
        if (st.color) {
            double rgba[4] = {((v.color >> 16) & 0xFF) / 255.0, ((v.color >> 8) & 0xFF) / 255.0, (v.color & 0xFF) / 255.0,
                              static_cast<double>(v.alpha)};
            // The matrix sees the vertex's own alpha; the inherited alpha is multiplied in
            // afterwards, so fading an object doesn't alter its filtered colours.
            st.color->apply(rgba);
            out.r = toByte(rgba[0]);
            out.g = toByte(rgba[1]);
            out.b = toByte(rgba[2]);
            out.a = toByte(rgba[3] * st.alpha);
        } else {
            out.r = static_cast<std::uint8_t>((v.color >> 16) & 0xFF);
            out.g = static_cast<std::uint8_t>((v.color >> 8) & 0xFF);
            out.b = static_cast<std::uint8_t>(v.color & 0xFF);
            out.a = toByte(v.alpha * st.alpha);
        }
        if (texture) {
            const Point uv = texture->texCoords(v.u, v.v);
            out.u = static_cast<float>(uv.x);
            out.v = static_cast<float>(uv.y);
        }
        _vertices.push_back(out);
    }
    const int n = static_cast<int>(verts.size());
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        _indices.push_back(base + a);
        _indices.push_back(base + b);
        _indices.push_back(base + c);
    }
}

void Painter::flush() {
    if (!_indices.empty()) _backend.drawTriangles(_batchTexture, _batchBlend, _vertices, _indices);
    // Both lists are emptied together, since the indices count from the start of the vertices.
    _vertices.clear();
    _indices.clear();
}

} // namespace wsp

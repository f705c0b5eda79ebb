#pragma once

#include <optional>
#include <vector>
#include "platform/geom/Rectangle.h"

#include "platform/filters/DisplayFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/render/IRenderBackend.h"

namespace wsp {

class DisplayObject;
class Mesh;
class Stage;

// Walks the display tree once per frame and hands the backend as few batches as it can:
// consecutive meshes with the same texture and blend mode go out in one draw call. Nothing is
// cached between frames, so one subtree may be drawn several times in a frame (views sharing it)
// and a mesh rewritten every frame costs nothing extra. Buffers are kept between frames.
class Painter {
public:
    explicit Painter(IRenderBackend& backend) : _backend(backend) {}

    // Clears, draws the stage scaled to the backend's pixels and finishes the frame.
    void drawFrame(Stage& stage);
    // Draws the stage into a frame the caller has begun (the application loop begins and ends it).
    void drawStage(Stage& stage);

    // For display objects' render(): the state of the object being drawn.
    void pushState(const DisplayObject& object);
    void popState();
    // One pass of the current object's filter: its offset is in the space of the state below
    // (the parent's); its colour matrix goes before any inherited from outer filters.
    // Matched by popState.
    void pushPass(const FilterPass& pass);
    void batchMesh(const Mesh& mesh);
    // Clips drawing to a rectangle of the current object's space (its pixel bounding box,
    // intersected with any outer clip). False when nothing of it is left to draw into; every
    // pushClip is matched by a popClip either way.
    bool pushClip(const Rectangle& local);
    void popClip();
    // Sends the pending batch; draw-order changes that the batching can't see call this.
    void flush();

    const Matrix& currentMatrix() const { return _states.back().matrix; }
    double currentAlpha() const { return _states.back().alpha; }
    IRenderBackend& backend() { return _backend; }

private:
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        std::optional<ColorMatrix> color; // none: colours as they are
    };

    IRenderBackend& _backend;
    std::vector<State> _states{State{}};
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<std::optional<ClipRect>> _clips;
    TextureId _batchTexture = 0;
    BlendMode _batchBlend = BlendMode::Normal;
};

} // namespace wsp

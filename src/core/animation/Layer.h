#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/animation/LayerMold.h"
#include "platform/display/DisplayObject.h"

namespace wsp {

class Library;
class Movie;

// The runtime of one layer of a movie: one display per run of keyframes showing the same symbol
// (so a layer makes one display per change of symbol), a cursor that walks forward from where it
// stands, and the display now current, which alone bears the layer's name so that placeholder
// lookups by layer name find it. A layer whose keyframes show nothing keeps one empty container.
class Layer {
public:
    Layer(Movie& movie, const LayerMold& mold, Library& library, bool flipbook);

    void drawFrame(std::int32_t frame);
    // Puts an empty container in place of the removed current display, for every keyframe that
    // showed it.
    void replaceCurrentDisplay(const DisplayObjectPtr& display);
    // The cursor's keyframe shows a symbol.
    bool currentShowsSymbol() const;

    const std::string& name() const { return _name; }
    std::int32_t frames() const { return _frames; }
    const DisplayObjectPtr& currentDisplay() const { return _currentDisplay; }
    // The current display when it is a nested movie, else null; kept so advancing needs no cast.
    Movie* currentMovie() const { return _currentMovie; }
    bool disabled = false;
    std::int32_t numDisplays() const { return _numDisplays; }

private:
    void makeCurrent(const DisplayObjectPtr& display);

    Movie& _movie;
    std::string _name;
    const std::vector<KeyframeMold>& _keyframes;
    std::int32_t _frames = 0;
    std::vector<DisplayObjectPtr> _displays; // one per keyframe; empty for a layer that shows nothing
    std::size_t _cursor = 0;
    DisplayObjectPtr _currentDisplay;
    Movie* _currentMovie = nullptr;
    std::int32_t _numDisplays = 0;
};

} // namespace wsp

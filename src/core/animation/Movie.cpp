/*
 * Plays one movie symbol by frame number. create constructs the object, then build fills the label
 * maps and layers and shows frame 0. Frame changes from goTo and advanceTime pass through
 * updateFrame, which emits the labels first and lets the layers draw afterwards. During the label
 * dispatch _isUpdatingFrame is set: goToInternal then only records its request in _pendingFrame,
 * and removeChildAt throws.
 */
#include "core/animation/Movie.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Mesh.h"

namespace wsp {

std::shared_ptr<Movie> Movie::create(std::shared_ptr<const MovieMold> mold, double frameRate, Library& library) {
    auto movie = std::make_shared<Movie>(std::move(mold), frameRate);
    movie->build(library);
    return movie;
}

Movie::Movie(std::shared_ptr<const MovieMold> mold, double frameRate) : _mold(std::move(mold)), _frameRate(frameRate) {
    setName(_mold->id);
}

void Movie::build(Library& library) {
    const MovieMold::Labels& labels = _mold->labels;
    // Sequences: walked from the end, so a label that starts several frames maps to the earliest.
    std::int32_t counter = 0;
    // The counter holds the frames since the sequence start found before. With ten frames, "a" on
    // 0, "b" on 4 and the end marker on 9, the walk stores a length of 1 for the marker, 5 for "b"
    // and 4 for "a". A repeated label is overwritten on the way down, so start and length both
    // describe its earliest occurrence.
    for (std::int32_t f = static_cast<std::int32_t>(labels.size()) - 1; f >= 0; --f) {
        ++counter;
        const auto& list = labels[static_cast<std::size_t>(f)];
        if (list && !list->empty()) {
            _frameByAnimation[list->front()] = f;
            _durationsByAnimation[list->front()] = counter;
            counter = 0;
        }
    }
    for (const auto& list : labels) {
        if (!list) continue;
        for (const std::string& label : *list) {
            // Takes at most one label per frame, the first that is neither empty nor the end
            // marker. A label on the last frame is therefore listed here although the marker names
            // that frame's sequence.
            if (!label.empty() && label != MovieMold::LAST_FRAME) {
                _keyFramesList.push_back(label);
                break;
            }
        }
    }
    if (_keyFramesList.empty()) _keyFramesList.push_back(MovieMold::LAST_FRAME);

    // A flipbook movie uses its first layer alone; further layers in the mold are ignored.
    if (_mold->flipbook()) {
        _layers.push_back(std::make_unique<Layer>(*this, _mold->layers.front(), library, true));
        _numFrames = _layers.front()->frames();
    } else {
        for (const LayerMold& layer : _mold->layers) {
            _layers.push_back(std::make_unique<Layer>(*this, layer, library, false));
            _numFrames = std::max(_numFrames, _layers.back()->frames());
        }
    }
    // updateFrame indexes the label table by frame, so the table must cover every frame. An
    // unfilled mold has an empty table and is refused here.
    if (_numFrames < 1 || labels.size() < static_cast<std::size_t>(_numFrames)) {
        throw std::runtime_error("Movie '" + _mold->id + "' has no frames or no label table");
    }
    // _frame starts at -1, so this call counts as a change and makes the layers draw frame 0.
    updateFrame(0);
}

std::int32_t Movie::getSequenceLength(const std::string& label) const {
    const auto it = _durationsByAnimation.find(label);
    return it == _durationsByAnimation.end() ? 0 : it->second;
}

void Movie::updateFrame(std::int32_t frame) {
    if (frame < 0 || frame >= _numFrames) {
        throw std::runtime_error("Invalid frame [frame=" + std::to_string(frame) + ", validRange=0-" +
                                 std::to_string(_numFrames - 1) + "]");
    }
    if (_isUpdatingFrame) throw std::runtime_error("updateFrame called recursively");
    _pendingFrame = -1;
    _isUpdatingFrame = true;
    const std::int32_t old = _frame;
    // Set before the labels go out, so that listeners reading frame() see the frame being entered.
    _frame = frame;
    try {
        if (const auto& list = _mold->labels[static_cast<std::size_t>(frame)]) {
            for (const std::string& label : *list) {
                labelPassed.emit(label);
                // If a listener on frame 3 asks for frame 7, _frame becomes 7 and the layers draw
                // once, at 7; frame 3 is not drawn.
                if (_pendingFrame != -1) {
                    _frame = _pendingFrame;
                    break;
                }
            }
        }
    } catch (...) {
        // Without this reset a throwing listener would leave the flag set, and each later
        // updateFrame would throw as recursive.
        _isUpdatingFrame = false;
        throw;
    }
    _isUpdatingFrame = false;
    if (_frame != old) {
        for (const auto& layer : _layers) layer->drawFrame(_frame);
    }
}

void Movie::goTo(std::int32_t frame) {
    if (frame < 0) return;
    goToInternal(frame, false);
}

void Movie::goTo(const std::string& label) {
    const auto it = _frameByAnimation.find(label);
    if (it != _frameByAnimation.end()) goToInternal(it->second, false);
}

void Movie::recursiveGoTo(std::int32_t frame) {
    if (frame < 0) return;
    goToInternal(frame, true);
}

void Movie::recursiveGoTo(const std::string& label) {
    const auto it = _frameByAnimation.find(label);
    if (it != _frameByAnimation.end()) goToInternal(it->second, true);
}

void Movie::goToInternal(std::int32_t frame, bool recursive) {
    // Frames past the end are ignored here, whereas updateFrame would throw. Nested movies rely on
    // this: a recursive jump to frame 20 leaves a nested movie of 10 frames, and whatever is
    // inside it, where it was.
    if (frame == -1 || frame >= _numFrames) return;
    if (_isUpdatingFrame) {
        _pendingFrame = frame;
        return;
    }
    updateFrame(frame);
    if (!recursive) return;
    // Runs after updateFrame so that the jump reaches the movies shown on the new frame. They get
    // the frame number, even when the jump was asked for by label.
    for (const auto& layer : _layers) {
        if (Movie* nested = layer->currentMovie()) nested->goToInternal(frame, true);
    }
}

void Movie::advanceTime(double time) {
    if (_state == State::STOPPED) return;
    if (_state == State::PLAYING && _numFrames > 1) {
        // The limit matters after a goTo to the last frame: the next step enters that frame again,
        // emitting its labels without a redraw, and then wraps.
        updateFrame(std::min(_frame + 1, _numFrames - 1));
        // With five frames, frame() reports 0 while the layers still show frame 4; the next step
        // goes to 1.
        if (_frame == _numFrames - 1) _frame = 0;
    }
    // Reached in PLAYING_CHILDREN_ONLY and by single-frame movies too; only STOPPED halts the
    // nested movies.
    for (const auto& layer : _layers) {
        if (Movie* nested = layer->currentMovie()) nested->advanceTime(time);
    }
}

DisplayObject* Movie::setLayerEnabled(const std::string& name, bool enabled) {
    for (const auto& layer : _layers) {
        if (layer->name() != name) continue;
        // Only the first layer of that name is switched. The returned display is the one it shows
        // now, or null.
        layer->disabled = !enabled;
        return layer->currentDisplay().get();
    }
    return nullptr;
}

bool Movie::isLayerEnabled(const std::string& name) const {
    for (const auto& layer : _layers) {
        if (layer->name() == name) return !layer->disabled;
    }
    return false;
}

std::vector<std::string> Movie::getLayerNames() const {
    std::vector<std::string> names;
    getLayerNames(names);
    return names;
}

void Movie::getLayerNames(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& layer : _layers) out.push_back(layer->name());
}

void Movie::addChildToPlaceHolder(const std::string& name, DisplayObjectPtr child) {
    if (auto* holder = dynamic_cast<DisplayObjectContainer*>(getChildByName(name))) holder->addChild(std::move(child));
}

std::optional<Point> Movie::getChildPositionByName(const std::string& name) const {
    const DisplayObject* child = getChildByName(name);
    if (child == nullptr) return std::nullopt;
    return Point{child->x(), child->y()};
}

DisplayObject* Movie::getPlaceholder(const std::string& name) const {
    for (const DisplayObjectPtr& child : children()) {
        if (child->visible() && child->name() == name) return child.get();
    }
    return nullptr;
}

Rectangle Movie::getBounds(const DisplayObject* targetSpace) const {
    if (_fixedBounds) return *_fixedBounds;
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& layer : _layers) {
        if (!layer->currentShowsSymbol() || !layer->currentDisplay()) continue;
        const Rectangle r = layer->currentDisplay()->getBounds(targetSpace);
        // The first rectangle seeds the limits, so the initial zeros never widen the union. Boxes
        // 0,0,10,10 and 5,-5,10,10 give 0,-5,15,15.
        if (!any) {
            minX = r.x, minY = r.y, maxX = r.x + r.width, maxY = r.y + r.height;
            any = true;
        } else {
            minX = std::min(minX, r.x), minY = std::min(minY, r.y);
            maxX = std::max(maxX, r.x + r.width), maxY = std::max(maxY, r.y + r.height);
        }
    }
    if (!any) {
        // With no symbol showing, the result is an empty rectangle at the movie's own origin,
        // expressed in the target space.
        const Point origin = getTransformationMatrix(targetSpace).transform(Point{0, 0});
        return Rectangle{origin.x, origin.y, 0, 0};
    }
    return Rectangle{minX, minY, maxX - minX, maxY - minY};
}

DisplayObjectPtr Movie::removeChildAt(int index, bool dispose) {
    if (_isUpdatingFrame) throw std::runtime_error("Can't remove a layer while the Movie is being updated.");
    DisplayObject* child = getChildAt(index);
    if (child == nullptr) return nullptr;
    Layer* owner = nullptr;
    std::size_t ownerIndex = 0;
    // Layer and child positions usually agree, so that slot is tried first. The owner must be
    // found before the removal, while the child is still in place.
    if (index >= 0 && static_cast<std::size_t>(index) < _layers.size() && _layers[static_cast<std::size_t>(index)]->currentDisplay().get() == child) {
        owner = _layers[static_cast<std::size_t>(index)].get();
        ownerIndex = static_cast<std::size_t>(index);
    } else {
        for (std::size_t i = 0; i < _layers.size(); ++i) {
            if (_layers[i]->currentDisplay().get() == child) {
                owner = _layers[i].get();
                ownerIndex = i;
                break;
            }
        }
    }
    DisplayObjectPtr removed = DisplayObjectContainer::removeChildAt(index, dispose);
    if (owner != nullptr) {
        if (owner->numDisplays() == 1) {
            _layers.erase(_layers.begin() + static_cast<std::ptrdiff_t>(ownerIndex));
        } else {
            // A layer with further displays stays alive; an empty sprite takes the freed index, so
            // the children above keep their positions.
            auto empty = std::make_shared<Sprite>();
            addChildAt(empty, index);
            owner->replaceCurrentDisplay(empty);
        }
    }
    return removed;
}

void Movie::setColor(std::uint32_t rgb) {
    _color = rgb;
    for (const auto& layer : _layers) {
        // Displays that are not a Mesh are skipped.
        if (auto* mesh = dynamic_cast<Mesh*>(layer->currentDisplay().get())) mesh->setColor(rgb);
    }
}

} // namespace wsp

/*
 * Plays one layer of a movie by choosing a display for each frame and setting its transform. The
 * constructor creates the displays and adds them to the movie at once, so playing only switches
 * visibility. drawFrame() moves the cursor to the keyframe in force, swaps displays through
 * makeCurrent() when needed, then blends towards the next keyframe. _displays runs parallel to
 * _keyframes, so the one cursor indexes both, and an empty _displays marks a layer with nothing to
 * draw.
 */
#include "core/animation/Layer.h"

#include "core/animation/Library.h"
#include "core/animation/Movie.h"
#include "platform/display/Mesh.h"
#include "platform/display/Sprite.h"

namespace wsp {

// _keyframes refers to the mold's own list, so the mold must outlive the layer.
Layer::Layer(Movie& movie, const LayerMold& mold, Library& library, bool flipbook)
    : _movie(movie), _name(mold.name), _keyframes(mold.keyframes), _frames(mold.frames()) {
    bool showsSomething = false;
    for (const KeyframeMold& keyframe : _keyframes) showsSomething = showsSomething || keyframe.ref.has_value();
    // _displays stays empty here, so drawFrame() never touches this container.
    if (!flipbook && !showsSomething) {
        _currentDisplay = std::make_shared<Sprite>();
        _movie.addChild(_currentDisplay);
        _numDisplays = 1;
        _currentDisplay->setName(_name);
        return;
    }
    for (std::size_t i = 0; i < _keyframes.size(); ++i) {
        // Neighbours with the same symbol share a display, and so do neighbouring empty ones.
        // Symbols A, A, B, A make three displays: the last A gets its own.
        if (i > 0 && _keyframes[i].ref == _keyframes[i - 1].ref) {
            _displays.push_back(_displays.back());
            continue;
        }
        DisplayObjectPtr display = _keyframes[i].ref ? library.createDisplayObject(*_keyframes[i].ref)
                                                     : DisplayObjectPtr(std::make_shared<Sprite>());
        display->setVisible(false);
        _movie.addChild(display);
        _displays.push_back(std::move(display));
        ++_numDisplays;
    }
    if (_displays.empty()) return;
    _currentDisplay = _displays.front();
    _currentMovie = dynamic_cast<Movie*>(_currentDisplay.get());
    _currentDisplay->setVisible(true);
    if (auto* mesh = dynamic_cast<Mesh*>(_currentDisplay.get())) mesh->setColor(_movie.color());
    _currentDisplay->setName(_name);
}

bool Layer::currentShowsSymbol() const {
    if (_displays.empty()) return false;
    return _keyframes[_cursor].ref.has_value();
}

// Leaves the new display's visibility to drawFrame(), which sets it from the keyframe. The old one
// loses its name so that a lookup finds only the current one.
void Layer::makeCurrent(const DisplayObjectPtr& display) {
    if (_currentDisplay) {
        _currentDisplay->setName({});
        _currentDisplay->setVisible(false);
    }
    _currentMovie = dynamic_cast<Movie*>(display.get());
    // A nested movie starts again from frame 0 whenever its display becomes current.
    if (_currentMovie != nullptr) _currentMovie->goToInternal(0, false);
    _currentDisplay = display;
    _currentDisplay->setName(_name);
    if (auto* mesh = dynamic_cast<Mesh*>(_currentDisplay.get())) mesh->setColor(_movie.color());
}

void Layer::drawFrame(std::int32_t frame) {
    if (_displays.empty() || disabled) return;
    // Past its end the layer is hidden; a later call with an earlier frame shows it again.
    if (frame >= _frames) {
        if (_currentDisplay) _currentDisplay->setVisible(false);
        _cursor = _keyframes.size() - 1;
        return;
    }
    // The cursor only walks forward, so a jump back restarts it from the first keyframe.
    if (_keyframes[_cursor].index > frame) _cursor = 0;
    while (_cursor + 1 < _keyframes.size() && _keyframes[_cursor + 1].index <= frame) ++_cursor;

    if (_displays[_cursor] != _currentDisplay) makeCurrent(_displays[_cursor]);

    const KeyframeMold& k = _keyframes[_cursor];
    double x = k.x, y = k.y, scaleX = k.scaleX, scaleY = k.scaleY, skewX = k.skewX, skewY = k.skewY, alpha = k.alpha;
    // The keyframe's own first frame needs no blending, and the last keyframe has nothing to blend
    // towards.
    if (_cursor + 1 < _keyframes.size() && frame != k.index && k.tweened) {
        const KeyframeMold& n = _keyframes[_cursor + 1];
        // Index 10 with duration 4 gives t 0.5 at frame 12.
        double t = static_cast<double>(frame - k.index) / k.duration;
        double e = k.ease;
        if (e != 0) {
            double q;
            if (e > 0) {
                q = t * t;
            } else {
                q = 1 - (1 - t) * (1 - t);
                e = -e;
            }
            // Positive ease starts slowly, negative starts fast, and its size sets how much of the
            // curve is mixed in. At t 0.5, ease 0.5 gives q 0.25 and t 0.375; ease -0.5 gives q
            // 0.75 and t 0.625.
            t = e * q + (1 - e) * t;
        }
        x += (n.x - x) * t;
        y += (n.y - y) * t;
        scaleX += (n.scaleX - scaleX) * t;
        scaleY += (n.scaleY - scaleY) * t;
        skewX += (n.skewX - skewX) * t;
        skewY += (n.skewY - skewY) * t;
        alpha += (n.alpha - alpha) * t;
    }
    DisplayObject& d = *_currentDisplay;
    d.setX(x);
    d.setY(y);
    d.setScaleX(scaleX);
    d.setScaleY(scaleY);
    d.setSkewX(skewX);
    d.setSkewY(skewY);
    d.setAlpha(alpha);
    // Pivot and visibility are not blended; they hold until the next keyframe.
    d.setPivotX(k.pivotX);
    d.setPivotY(k.pivotY);
    d.setVisible(k.visible);
}

void Layer::replaceCurrentDisplay(const DisplayObjectPtr& display) {
    for (DisplayObjectPtr& entry : _displays) {
        // Changes the whole run sharing the display, so a later frame of it does not bring the old
        // one back. The movie's child list is not touched here.
        if (entry == _currentDisplay) entry = display;
    }
    _currentDisplay = display;
    _currentMovie = dynamic_cast<Movie*>(display.get());
    _currentDisplay->setName(_name);
}

} // namespace wsp

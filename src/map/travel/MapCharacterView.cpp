/*
 * Drives a map character from its state model: init picks the movie, then activatePoint and
 * moveToNextPoint hand control to each other, directly or through the scheduler, until the last
 * point wraps back to index 0. The idle re-arms run beside the route under a separate key, so idle
 * labels can change while the route waits. Both read _activePoint, which activatePoint sets first.
 * The scheduled lambdas hold a bare this, so init and dispose cancel them before touching the
 * model or the player.
 */
#include "map/travel/MapCharacterView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "core/Logger.h"
#include "core/animation/Library.h"
#include "core/animation/QuavlePlayer.h"
#include "core/utils/RavariUtils.h"
#include "map/MapCharacterStatePrototype.h"
#include "map/MovingDecorRoutePoint.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

namespace {

// Ignores case, so "Idle_1" and "sitIDLE" both match. The unsigned char parameter matters:
// std::tolower is undefined for most negative values, which a plain char may hold.
bool isIdleLabel(const std::string& label) {
    std::string lower = label;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("idle") != std::string::npos;
}

} // namespace

MapCharacterView::MapCharacterView(Scheduler& scheduler, Random random, std::shared_ptr<IdleLabels> idleLabels,
                                   IAssetLoader* assets, LibraryAssetManager* animations)
    : BaseViewer(assets, animations), _scheduler(scheduler), _random(std::move(random)),
      _idleCache(idleLabels ? std::move(idleLabels) : std::make_shared<IdleLabels>()) {}

// Route waits, idle re-arms and the walking tween are registered under different keys, so each
// needs its own removal.
void MapCharacterView::cancelAll() {
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    _scheduler.removeDelayedCalls(Scheduler::CallKey(&_idleKey));
    _scheduler.removeTweens(this);
}

void MapCharacterView::init(std::shared_ptr<MapCharacterStatePrototype> model, Library* aniationsLibrary) {
    cancelAll();
    _model = std::move(model);
    if (!_model || !_model->m_clip()) {
        // Nothing of an earlier state stays on show.
        if (_animation) {
            _animation->removeFromParent();
            _animation->dispose();
            _animation.reset();
        }
        _prevClipName.clear();
        return;
    }
    setName(_model->m_name().value_or(""));
    const std::string& clip = *_model->m_clip();
    // A repeated clip name keeps the player. After a failed load _animation is null, and the
    // second test makes the next init try again even for the same name.
    if (clip != _prevClipName || !_animation) {
        if (_animation) {
            _animation->removeFromParent();
            _animation->dispose();
            _animation.reset();
        }
        _prevClipName = clip;
        if (aniationsLibrary == nullptr) {
            log(LOG_NAME, "no library for clip", clip, ": an empty view");
        } else {
            try {
                _animation = RavariUtils::createQuavleAnimation(clip, *aniationsLibrary, _scheduler);
            } catch (const std::exception& error) {
                log(LOG_NAME, "no movie", clip, ":", error.what());
            }
        }
    }
    if (_animation) {
        _animation->playAnimation(_model->m_animation().value_or(""), true);
        addChild(_animation);
    }
    if (!_model->m_routePoints().empty()) {
        const std::string name = _model->m_name().value_or("");
        auto cached = _idleCache->find(name);
        // A view whose movie failed adds no entry, so a later view of the same name can still fill
        // it. A movie without idle labels does get one, an empty list.
        if (cached == _idleCache->end() && _animation) {
            std::vector<std::string> labels;
            for (const std::string& label : _animation->getKeyFrameLabels()) {
                if (isIdleLabel(label)) labels.push_back(label);
            }
            cached = _idleCache->emplace(name, std::move(labels)).first;
        }
        _idleAnims = cached != _idleCache->end() ? cached->second : std::vector<std::string>();
        _currentPointIndex = 0;
        const auto& first = _model->m_routePoints().front();
        setPosition(first->m_x(), first->m_y());
        activatePoint();
    }
    // Mirrors the whole view, while moveToNextPoint flips the player inside it. The two multiply:
    // -1 and -1 show the movie unmirrored.
    setScaleX(_model->m_mirrored() ? -1 : 1);
}

void MapCharacterView::activatePoint() {
    const auto& points = _model->m_routePoints();
    if (_currentPointIndex < 0 || std::size_t(_currentPointIndex) >= points.size()) return;
    _activePoint = points[std::size_t(_currentPointIndex)];
    if (_activePoint->m_layer() != displayintLayer) {
        // Stored before the event goes out, so a listener reads the new layer.
        displayintLayer = _activePoint->m_layer();
        dispatchEventWith(EVENT_LAYER_CHANGE);
    }
    const bool last = std::size_t(_currentPointIndex) + 1 >= points.size();
    if (last && points.size() == 1) {
        if (_activePoint->m_idleTime() > 0) setIdleState();
        return;
    }
    // End of a longer route: back to the first point at once, then a wait of the last point's
    // idlePauseTime, as _activePoint is still the last one. The scheduler also ends the run of
    // nested direct calls that points without idle time or speed build up.
    if (last) {
        _currentPointIndex = 0;
        setPosition(points.front()->m_x(), points.front()->m_y());
        _scheduler.delayCall(Scheduler::CallKey(this), _activePoint->m_idlePauseTime(), [this] { activatePoint(); });
        return;
    }
    if (_activePoint->m_idleTime() > 0) {
        setIdleState();
        _scheduler.delayCall(Scheduler::CallKey(this), _activePoint->m_idleTime(), [this] { moveToNextPoint(); });
    } else {
        moveToNextPoint();
    }
}

void MapCharacterView::moveToNextPoint() {
    const auto& points = _model->m_routePoints();
    if (std::size_t(_currentPointIndex) + 1 >= points.size()) return;
    ++_currentPointIndex;
    const auto& next = points[std::size_t(_currentPointIndex)];
    const double speed = _activePoint->m_walkSpeed();
    const double dx = double(next->m_x() - _activePoint->m_x());
    const double dy = double(next->m_y() - _activePoint->m_y());
    setMovingState();
    // Faces along x: 100 to 160 gives 1, while 160 to 100 or a vertical leg gives -1.
    if (_animation) _animation->setScaleX(_activePoint->m_x() < next->m_x() ? 1 : -1);
    // A speed of 0, below 0 or no number walks the leg at once.
    if (!(speed > 0)) {
        setPosition(next->m_x(), next->m_y());
        activatePoint();
        return;
    }
    // A leg with dx 180 and dy 240 is 300 long; at speed 2 it lasts 300 / 2 / 60 = 2.5.
    const double duration = std::hypot(dx, dy) / speed / 60;
    _scheduler.tween(std::static_pointer_cast<ITweenTarget>(shared_from_this()), duration)
        .animate("x", next->m_x())
        .animate("y", next->m_y())
        .onComplete([this] { activatePoint(); });
}

void MapCharacterView::setIdleState() {
    _state = STATE_IDLE;
    _scheduler.removeDelayedCalls(Scheduler::CallKey(&_idleKey));
    // Without an idle label the character keeps what it plays and nothing re-arms.
    if (_idleAnims.empty() || !_animation) return;
    // With 3 labels a draw of 0.5 gives 1.5, cut to index 1. The min keeps the index in range
    // should a draw reach 1.
    const std::size_t pick = std::min(_idleAnims.size() - 1, std::size_t(_random() * double(_idleAnims.size())));
    const std::string& label = _idleAnims[pick];
    _animation->playAnimation(label, false);
    // A label lasting 2, a draw of 0.5 and an idlePauseTime of 4 re-arm after 2 + 0.5 * 4 = 4.
    const double pause = _animation->getSequenceDuration(label) + _random() * _activePoint->m_idlePauseTime();
    _scheduler.delayCall(Scheduler::CallKey(&_idleKey), pause, [this] { setIdleState(); });
}

void MapCharacterView::setMovingState() {
    _state = STATE_MOVING;
    // A re-arm left pending would put an idle label over the walk.
    _scheduler.removeDelayedCalls(Scheduler::CallKey(&_idleKey));
    if (_animation) _animation->playAnimation(_activePoint->m_walkAnimation().value_or("Run"), true);
}

void MapCharacterView::playAnimation(const std::string& animationName, bool loop) {
    if (_animation) _animation->playAnimation(animationName, loop);
}

std::int32_t MapCharacterView::getSequenceFramesCount(const std::string& sequenceLabel) const {
    return _animation ? _animation->getSequenceLength(sequenceLabel) : 0;
}

void MapCharacterView::dispose() {
    cancelAll();
    if (_animation) {
        _animation->removeFromParent();
        _animation->dispose();
        _animation.reset();
    }
    BaseViewer::dispose();
}

} // namespace wsp

/*
 * Draws a tutorial step from pieces made in the constructor, which show attaches and hide
 * detaches. setTutorialStepData starts the hand, whose phases chain through tween callbacks, and
 * update sets the highlight, the dimmer and the text before place positions the bubble and the
 * arrow. The controller must set the cell size and the step's hand points before it gives the
 * step. A generation counter ties each callback to the step that started it, so raising it ends
 * the older chain. Tweens need a scheduler; without one the pieces are still placed but do not
 * move.
 */
#include "level/tutorial/overlay/TutorialComponentViewer.h"

#include <cmath>
#include <numbers>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "level/tutorial/TutorialStepData.h"
#include "level/tutorial/masks/TutorialStepDataMasks.h"
#include "level/tutorial/overlay/ControlTutorialText.h"
#include "level/tutorial/overlay/HandContainer.h"
#include "level/tutorial/overlay/TutorialMesh.h"
#include "level/tutorial/overlay/VirtualDisplayObject.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

using SM = TutorialStepDataMasks;

TutorialComponentViewer::TutorialComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {
    // If the control is not already a ControlTutorialText, a second one is built and its children
    // are moved into a bubble. The result may still be null, so the bubble is tested before each
    // use.
    _tutorialTextControl = std::dynamic_pointer_cast<ControlTutorialText>(createControl("control_tutorial_text_view"));
    if (!_tutorialTextControl) {
        _tutorialTextControl = ControlTutorialText::wrap(
            ControlArgs{"control_tutorial_text_view", _services, _assetManager, _animations}, createControl("control_tutorial_text_view"));
    }
    if (!_tutorialTextControl) log(LOG_NAME, "error: the text bubble \"control_tutorial_text_view\" could not be made");
    _tutorialMesh = std::make_shared<TutorialMesh>();
    _arrow = picture("tutorial_arrow", 80, 80, 0xFFB02A);
    // The pivot is the picture's middle, so the arrow turns about its centre and its position
    // means that centre.
    _arrow->setPivotX(_arrow->width() / 2);
    _arrow->setPivotY(_arrow->height() / 2);
    _arrow->setTouchable(false);
    _handContainer = std::make_shared<HandContainer>(_assetManager != nullptr ? _assetManager->getTexture("tutorial_hand") : nullptr);
    _divorcesContainer = std::make_shared<Sprite>();
    _divorcesContainer->setTouchable(false);
}

std::shared_ptr<DisplayObject> TutorialComponentViewer::picture(const char* texture, double w, double h, std::uint32_t rgb) const {
    if (TexturePtr t = _assetManager != nullptr ? _assetManager->getTexture(texture) : nullptr) return std::make_shared<Image>(t);
    return std::make_shared<Quad>(w, h, rgb);
}

Scheduler* TutorialComponentViewer::scheduler() const {
    return _uiBuilder != nullptr ? &_uiBuilder->scheduler() : (_services != nullptr ? _services->scheduler : nullptr);
}

bool TutorialComponentViewer::soft() const {
    return _tutorialStepData && SM::getSoft(_tutorialStepData->getFlags()) != 0;
}

void TutorialComponentViewer::addPiece(const std::shared_ptr<DisplayObject>& piece) {
    if (!piece) return;
    if (_layout) {
        _layout->addChild(piece);
        // The pieces are placed in stage coordinates, so the layout must not arrange them.
        _layout->setIncludeInLayout(piece.get(), false);
    } else {
        addChild(piece);
    }
}

void TutorialComponentViewer::show() {
    BaseComponentViewer::show();
    // The order added is the stacking order: the dimmer lies lowest and the hand on top.
    addPiece(_tutorialMesh);
    if (_virtualDisplayObject) addPiece(_virtualDisplayObject);
    if (_tutorialTextControl) {
        // Hidden until place has a position for it and knows that the step has text.
        _tutorialTextControl->setVisible(false);
        addPiece(_tutorialTextControl);
    }
    addPiece(_arrow);
    addPiece(_divorcesContainer);
    addPiece(_handContainer);
}

void TutorialComponentViewer::setTutorialStepData(std::shared_ptr<TutorialStepData> step) {
    _tutorialStepData = std::move(step);
    // Callbacks of the former step hold the old number and so start no further phase.
    ++_generation;
    if (!_tutorialStepData) return;
    _arrow->setVisible(SM::getUseArrow(_tutorialStepData->getFlags()) != 0);
    // No first point means no hand, one point means a tap, and two mean a swipe.
    if (!_tutorialStepData->absoluteHand1Point) {
        _handContainer->setVisible(false);
        return;
    }
    _handContainer->setVisible(true);
    if (_tutorialStepData->absoluteHand2Point) {
        swipePhase(0);
        return;
    }
    // This runs again for the same step after a resize, so the old ripples are removed before two
    // new ones are added.
    _divorcesContainer->removeChildren();
    _divorce = picture("hand_divorce", 96, 96, 0xFFFFFF);
    _divorce1 = picture("hand_divorce", 96, 96, 0xFFFFFF);
    const Point p = *_tutorialStepData->absoluteHand1Point;
    for (const auto& ripple : {_divorce, _divorce1}) {
        ripple->setTouchable(false);
        ripple->setPivotX(ripple->width() / 2);
        ripple->setPivotY(ripple->height() / 2);
        const Point at = handAt(p, 35, 36);
        ripple->setPosition(at.x, at.y);
        ripple->setAlpha(0);
        _divorcesContainer->addChild(ripple);
    }
    tapPhase(0);
}

// Offsets are measured from the centre of a 70 px cell and are not scaled. For a cell at (100,
// 200) the offset (35, 36) gives (135, 236) at size 70 and (170, 271) at size 140, one pixel below
// the centre both times.
Point TutorialComponentViewer::handAt(Point cell, double x, double y) const {
    const double centre = _cellSize / 2;
    return {cell.x + centre + (x - CELL / 2), cell.y + centre + (y - CELL / 2)};
}

// One step of the endless tap: 0 moves the hand in, 1 squeezes it and starts the ripples, 2
// releases it, and 3 moves it back out and returns to 0. A round takes 0.5 + 0.15 + 0.15 + 0.5 =
// 1.3 seconds, and only the hand's tweens carry the chain.
void TutorialComponentViewer::tapPhase(int phase) {
    Scheduler* s = scheduler();
    if (s == nullptr || !_tutorialStepData || !_tutorialStepData->absoluteHand1Point) return;
    const Point p = *_tutorialStepData->absoluteHand1Point;
    const unsigned generation = _generation;
    auto next = [this, generation](int n) {
        return [this, generation, n] {
            if (generation == _generation) tapPhase(n);
        };
    };
    std::shared_ptr<ITweenTarget> hand = _handContainer;
    switch (phase) {
    case 0: {
        const Point from = handAt(p, 35, 80), to = handAt(p, 15, 60);
        _handContainer->setPosition(from.x, from.y);
        Tween& t = s->tween(hand, 0.5);
        t.animate("x", to.x).animate("y", to.y).onComplete(next(1));
        _handAnimationID = t.id();
        break;
    }
    case 1: {
        double delay = 0;
        for (const auto& ripple : {_divorce, _divorce1}) {
            if (!ripple) continue;
            ripple->setScale(0.25);
            ripple->setAlpha(0);
            Tween& r = s->tween(std::shared_ptr<ITweenTarget>(ripple), 0.3);
            // The alpha is raised in onStart, so the second ripple stays invisible during its 0.2
            // second delay.
            r.setDelay(delay).onStart([ripple] { ripple->setAlpha(0.75); }).animate("scale", 0.5).animate("alpha", 0);
            delay += 0.2;
        }
        Tween& t = s->tween(hand, 0.15);
        t.animate("scaleY", 0.9).onComplete(next(2));
        _handAnimationID = t.id();
        break;
    }
    case 2: {
        Tween& t = s->tween(hand, 0.15);
        t.animate("scaleY", 1).onComplete(next(3));
        _handAnimationID = t.id();
        break;
    }
    default: {
        const Point from = handAt(p, 15, 60), to = handAt(p, 35, 80);
        _handContainer->setPosition(from.x, from.y);
        Tween& t = s->tween(hand, 0.5);
        t.animate("x", to.x).animate("y", to.y).onComplete(next(0));
        _handAnimationID = t.id();
        break;
    }
    }
}

// One step of the endless swipe: fade in at the first cell for 0.75 seconds, glide to the second
// for 1, fade out for 0.75, then begin again. Phase 0 resets alpha and position, so the hand's way
// back is not seen.
void TutorialComponentViewer::swipePhase(int phase) {
    Scheduler* s = scheduler();
    if (s == nullptr || !_tutorialStepData || !_tutorialStepData->absoluteHand1Point || !_tutorialStepData->absoluteHand2Point) {
        return;
    }
    const Point p1 = *_tutorialStepData->absoluteHand1Point, p2 = *_tutorialStepData->absoluteHand2Point;
    const unsigned generation = _generation;
    auto next = [this, generation](int n) {
        return [this, generation, n] {
            if (generation == _generation) swipePhase(n);
        };
    };
    std::shared_ptr<ITweenTarget> hand = _handContainer;
    Tween* t = nullptr;
    if (phase == 0) {
        _handContainer->setAlpha(0);
        const Point from = handAt(p1, 15, 60);
        _handContainer->setPosition(from.x, from.y);
        t = &s->tween(hand, 0.75);
        t->animate("alpha", 1).onComplete(next(1));
    } else if (phase == 1) {
        t = &s->tween(hand, 1, "easeOut");
        const Point to = handAt(p2, 15, 60);
        t->animate("x", to.x).animate("y", to.y).onComplete(next(2));
    } else {
        t = &s->tween(hand, 0.75);
        t->animate("alpha", 0).onComplete(next(0));
    }
    _handAnimationID = t->id();
}

void TutorialComponentViewer::update(std::optional<Rectangle> rectangle, std::shared_ptr<DisplayObject> control) {
    _displayObject = control;
    _illuminationRectangle = rectangle;
    // A lifted copy is made only for a step that is not soft. The former copy is removed first,
    // since update runs again on every resize.
    if (control && !soft()) {
        if (_virtualDisplayObject) _virtualDisplayObject->removeFromParent(true);
        _virtualDisplayObject = std::make_shared<VirtualDisplayObject>(control);
        const Point origin = control->localToGlobal({0, 0});
        _virtualDisplayObject->setPosition(origin.x, origin.y);
        addPiece(_virtualDisplayObject);
    }
    _tutorialMesh->setVisible(!soft());
    const double W = _uiBuilder != nullptr ? _uiBuilder->stage().stageWidth() : 1024;
    const double H = _uiBuilder != nullptr ? _uiBuilder->stage().stageHeight() : 650;
    // A lifted control needs no hole, so the dimmer is cut only when there is a rectangle and no
    // control.
    if (!soft()) _tutorialMesh->draw(W, H, rectangle && !control ? rectangle : std::nullopt, TutorialMesh::RADIUS);
    if (_tutorialStepData && _tutorialStepData->text() && !_tutorialStepData->text()->empty() && _tutorialTextControl) {
        const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
        const std::string& key = *_tutorialStepData->text();
        _tutorialTextControl->setText(localization != nullptr ? localization->getLocalizedText(key, {}) : key);
        // The group must be laid out with the new text before place reads its box size.
        _tutorialTextControl->validate();
    }
    place();
}

void TutorialComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    // The redraw still uses the old rectangle and only fits the new stage size; the event then
    // lets the controller find the new one.
    if (_tutorialStepData) update(_illuminationRectangle, _displayObject);
    dispatchEventWith(STAGE_RESIZED);
}

// On a 1024 by 650 stage a 300 by 100 bubble without shifts goes to (372, 275) for the screen
// centre. For the bottom left it starts at (-150, 600), is held to x 0 and y 575, and returns (10,
// 575). A control pivot without a rectangle matches no branch, so its shifts are ignored and the
// result is (10, 0).
Point TutorialComponentViewer::placeBubble(std::uint32_t pivot, double W, double H, double w, double h, int shiftX, int shiftY,
                                           const std::optional<Rectangle>& rectangle) {
    double x = 0, y = 0;
    if (pivot == SM::PIVOT_CENTER_SCREEN) {
        x = std::trunc((W - w) / 2) + shiftX;
        y = std::trunc((H - h) / 2) + shiftY;
    } else if (pivot == SM::PIVOT_CENTER_CONTROL && rectangle) {
        x = std::trunc(rectangle->x + (rectangle->width - w) / 2) + shiftX;
        y = std::trunc(rectangle->y + (rectangle->height - h) / 2) + shiftY;
    } else if (pivot == SM::PIVOT_BOTTOM_LEFT_SCREEN) {
        x = std::trunc(-w / 2) + shiftX;
        y = std::trunc(H - h / 2) + shiftY;
    }
    if (x < 0) x = 0;
    if (x + w > W) x = W - w;
    if (y < 0) y = 0;
    // A bubble that would pass the bottom hangs 25 px below it.
    if (y + h > H) y = H - h + 25;
    return {std::trunc(x) + 10, std::trunc(y)};
}

// The arrow bobs 30 px along the way it is turned: 0 is up, 90 right, 180 down and 270 left. Only
// these exact values match, so 360 or -90 stays at the start.
Point TutorialComponentViewer::bobTarget(Point start, int degrees) {
    switch (degrees) {
    case 0: return {start.x, start.y - 30};
    case 180: return {start.x, start.y + 30};
    case 270: return {start.x - 30, start.y};
    case 90: return {start.x + 30, start.y};
    default: return start;
    }
}

void TutorialComponentViewer::place() {
    if (!_tutorialStepData) return;
    const double W = _uiBuilder != nullptr ? _uiBuilder->stage().stageWidth() : 1024;
    const double H = _uiBuilder != nullptr ? _uiBuilder->stage().stageHeight() : 650;
    const std::uint32_t pivot = SM::getPivot(_tutorialStepData->getFlags());
    if (_tutorialTextControl) {
        // The group's box is the size validate has just laid out; the control's own size serves
        // only when there is no group.
        const LayoutGroup* group = _tutorialTextControl->layoutGroupTextView().get();
        const double w = group != nullptr ? group->boxWidth() : _tutorialTextControl->width();
        const double h = group != nullptr ? group->boxHeight() : _tutorialTextControl->height();
        const Point at = placeBubble(pivot, W, H, w, h, _tutorialStepData->textShiftX(), _tutorialStepData->textShiftY(),
                                     _illuminationRectangle);
        _tutorialTextControl->setPosition(at.x, at.y);
        _tutorialTextControl->setVisible(_tutorialStepData->text() && !_tutorialStepData->text()->empty());
    }
    // Only the two centre pivots place the arrow, and the control pivot also needs a rectangle.
    if (pivot == SM::PIVOT_CENTER_SCREEN) {
        startArrow({std::trunc(W / 2) + _tutorialStepData->arrowShiftX(), std::trunc(H / 2) + _tutorialStepData->arrowShiftY()});
    } else if (pivot == SM::PIVOT_CENTER_CONTROL && _illuminationRectangle) {
        const Rectangle& r = *_illuminationRectangle;
        startArrow({std::trunc(r.x + r.width / 2) + _tutorialStepData->arrowShiftX(),
                    std::trunc(r.y + r.height / 2) + _tutorialStepData->arrowShiftY()});
    }
}

void TutorialComponentViewer::startArrow(Point at) {
    Scheduler* s = scheduler();
    // place runs on each update, so the earlier bob is cancelled first; otherwise two tweens would
    // write the same x and y.
    if (s != nullptr && _arrowTween != 0) s->cancel(_arrowTween);
    _arrowTween = 0;
    _arrow->setPosition(at.x, at.y);
    const int degrees = _tutorialStepData ? _tutorialStepData->getRotationArrow() : 0;
    _arrow->setRotation(degrees * std::numbers::pi / 180.0);
    if (s == nullptr) return;
    const Point to = bobTarget(at, degrees);
    Tween& t = s->tween(std::shared_ptr<ITweenTarget>(_arrow), 1, "easeIn");
    t.setRepeatCount(0).setReverse(true).animate("x", to.x).animate("y", to.y);
    _arrowTween = t.id();
}

void TutorialComponentViewer::stopTweens() {
    // Raising the generation stops the hand's chain even if a completion callback still arrives,
    // since it would otherwise start the next phase.
    ++_generation;
    if (Scheduler* s = scheduler()) {
        s->cancel(_handAnimationID);
        s->cancel(_arrowTween);
    }
    _handAnimationID = 0;
    _arrowTween = 0;
}

void TutorialComponentViewer::hide() {
    BaseComponentViewer::hide();
    // The highlighted control gets full alpha back while the pointer to it is still held.
    if (_displayObject) _displayObject->setAlpha(1);
    _displayObject.reset();
    for (const auto& piece : std::initializer_list<std::shared_ptr<DisplayObject>>{_tutorialMesh, _tutorialTextControl, _arrow,
                                                                                   _divorcesContainer, _handContainer}) {
        if (piece) piece->removeFromParent();
    }
    // Unlike the other pieces, which are only detached and return with the next show, the copy
    // belongs to one control and is disposed of.
    if (_virtualDisplayObject) {
        _virtualDisplayObject->removeFromParent();
        _virtualDisplayObject->dispose();
        _virtualDisplayObject.reset();
    }
    stopTweens();
}

} // namespace wsp

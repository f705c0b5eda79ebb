/*
 * Turns a step id into what the overlay shows. post_component_show looks the step up, has
 * placeHand write the hand's points into the shared step data, hands the step to the viewer and
 * then seeks the highlight, from a named control or from the cell mask. A highlight that is found
 * goes through applyRectangle, which stores it and updates the viewer. A control may be measured
 * later, by a delayed call or a SHOW_COMPLETE listener, and the stored ids tell relocate what is
 * still pending.
 */
#include "level/tutorial/overlay/TutorialComponentController.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentViewerEvent.h"
#include "level/IGameScene.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"
#include "level/tutorial/TutorialData.h"
#include "level/tutorial/TutorialStepData.h"
#include "level/tutorial/masks/TutorialStepDataMasks.h"
#include "level/tutorial/overlay/TutorialComponentViewer.h"
#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

namespace {

// A control of a viewer by name: the first object of that name (or "_" and that name) in its tree.
DisplayObject* findByName(DisplayObject& root, std::string_view name) {
    // The root itself is not tested. Its direct children are all compared before their subtrees
    // are searched, so a shallow match wins; "play" accepts "play" or "_play".
    auto* container = dynamic_cast<DisplayObjectContainer*>(&root);
    if (container == nullptr) return nullptr;
    for (int i = 0; i < container->numChildren(); ++i) {
        DisplayObject* child = container->getChildAt(i);
        if (child == nullptr) continue;
        const std::string& n = child->name();
        if (n == name || (n.size() == name.size() + 1 && n.front() == '_' && std::string_view(n).substr(1) == name)) return child;
    }
    for (int i = 0; i < container->numChildren(); ++i) {
        if (DisplayObject* child = container->getChildAt(i)) {
            if (DisplayObject* found = findByName(*child, name)) return found;
        }
    }
    return nullptr;
}

} // namespace

TutorialComponentController::TutorialComponentController(TutorialComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent), _tutorialComponentViewer(viewer) {}

// Looked up on each call instead of being kept; callers must expect null when there is no game
// screen controller or it has no scene.
std::shared_ptr<IGameScene> TutorialComponentController::gameScene() const {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return nullptr;
    const auto controller = manager->takeController(LevelClassNames::COMPONENT_GAME);
    const auto* screen = dynamic_cast<const IGameScreenController*>(controller.get());
    return screen != nullptr ? screen->gameScene() : nullptr;
}

std::optional<Rectangle> TutorialComponentController::rectangleFromMask(const std::optional<std::string>& mask,
                                                                        const IGameScene* scene) {
    if (!mask || scene == nullptr) return std::nullopt;
    // Only the first and last "1" count, as opposite corners in either direction. With 70 px cells
    // at (240, 100) and (170, 170) the result starts at (170, 100) and measures 140 by 140; a
    // single "1" gives one cell.
    const std::size_t first = mask->find('1');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = mask->rfind('1');
    const Point p1 = scene->getCellCoordinates(static_cast<int32_t>(first));
    const Point p2 = scene->getCellCoordinates(static_cast<int32_t>(last));
    const double cell = cellSize(*scene);
    return Rectangle{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::abs(p1.x - p2.x) + cell, std::abs(p1.y - p2.y) + cell};
}

double TutorialComponentController::cellSize(const IGameScene& scene) {
    // Cell 1 stands right of cell 0, or below it on a board one cell wide: either way one cell
    // away, at the scale the board is fitted to the screen with.
    const Point a = scene.getCellCoordinates(0), b = scene.getCellCoordinates(1);
    // Cells at (100, 100) and (156, 100) give 56. If both report the same point, the fallback
    // keeps the size above zero.
    const double size = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    return size > 0 ? size : CELL;
}

void TutorialComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // Without a step id there is nothing to teach, so the component hides itself again.
    if (!additionalControllerParams.isString() || additionalControllerParams.asString().empty()) {
        if (manager != nullptr) manager->hide(_component.componentName());
        return;
    }
    SystemData* root = systemData();
    const auto* tutorial = root != nullptr ? dynamic_cast<const TutorialData*>(&root->tutorial()) : nullptr;
    _tutorialStepData = tutorial != nullptr ? tutorial->getTutorialStepDataById(additionalControllerParams.asString()) : nullptr;
    if (!_tutorialStepData) return;
    TutorialStepData& step = *_tutorialStepData;

    const std::shared_ptr<IGameScene> scene = gameScene();
    // Must come before the step is given to the viewer, which reads the hand's points and the cell
    // size as soon as it receives it.
    placeHand();
    if (scene && step.startIndexHand() != -1 && step.finishIndexHand() != -1) {
        scene->setAvailableSwapIndexes(step.startIndexHand(), step.finishIndexHand());
    }
    _tutorialComponentViewer.setTutorialStepData(_tutorialStepData);
    // The id guards against a second listener when the component is shown again without a hide in
    // between.
    if (_resizeListener == 0) {
        _resizeListener = _tutorialComponentViewer.addEventListener(TutorialComponentViewer::STAGE_RESIZED, [this](const Event&) {
            _relocateCall = doDelay([this] { relocate(); }, 0);
        });
    }

    if (step.getComponentName() && step.controlName()) {
        // The new name is written into the step itself, so later lookups and log lines use it too.
        if (*step.getComponentName() == "component_organizer") step.setComponentName(std::string("component_organizer_tab_quests"));
        _targetViewer = manager != nullptr ? manager->takeComponent(*step.getComponentName()) : nullptr;
        if (_targetViewer) {
            // The target viewer stays set after a failure, so a later resize searches for the
            // control again.
            if (!findControl()) {
                log(*this, "error: no control", *step.controlName(), "in component", *step.getComponentName());
                return;
            }
            // The control is measured only once its viewer is complete: on a delayed call if it
            // already is, otherwise when it reports SHOW_COMPLETE.
            if (_targetViewer->isViewerComplete()) {
                _locateCall = doDelay([this] { locateControl(); }, 0);
            } else {
                _showCompleteListener = _targetViewer->addEventListener(ComponentViewerEvent::SHOW_COMPLETE, [this](const Event&) {
                    if (_targetViewer) _targetViewer->removeEventListener(ComponentViewerEvent::SHOW_COMPLETE, _showCompleteListener);
                    _showCompleteListener = 0;
                    locateControl();
                });
            }
            return;
        }
    }
    applyRectangle(rectangleFromMask(step.illuminationIndexes(), scene.get()), nullptr);
}

void TutorialComponentController::placeHand() {
    if (!_tutorialStepData) return;
    TutorialStepData& step = *_tutorialStepData;
    // Old points are cleared first, so a step without a start index, or without a scene, leaves
    // none behind and the viewer hides the hand. A start without a finish gives a tap, both give a
    // swipe.
    step.absoluteHand1Point.reset();
    step.absoluteHand2Point.reset();
    const std::shared_ptr<IGameScene> scene = gameScene();
    _tutorialComponentViewer.setCellSize(scene ? cellSize(*scene) : CELL);
    if (scene && step.startIndexHand() != -1) {
        step.absoluteHand1Point = scene->getCellCoordinates(step.startIndexHand());
        if (step.finishIndexHand() != -1) step.absoluteHand2Point = scene->getCellCoordinates(step.finishIndexHand());
    }
}

void TutorialComponentController::relocate() {
    _relocateCall = 0;
    if (!_tutorialStepData) return;
    placeHand();
    _tutorialComponentViewer.setTutorialStepData(_tutorialStepData);
    if (_targetViewer) {
        // A pending listener or delayed call will measure the control itself, so relocate leaves
        // the highlight to it.
        if (_showCompleteListener == 0 && _locateCall == 0) locateControl();
        return;
    }
    applyRectangle(rectangleFromMask(_tutorialStepData->illuminationIndexes(), gameScene().get()), nullptr);
}

std::shared_ptr<DisplayObject> TutorialComponentController::findControl() const {
    if (!_targetViewer || !_tutorialStepData || !_tutorialStepData->controlName()) return nullptr;
    // The viewer's own names first: a map's items and guide are not in its tree.
    if (auto named = _targetViewer->namedControl(*_tutorialStepData->controlName())) return named;
    DisplayObject* found = findByName(*_targetViewer, *_tutorialStepData->controlName());
    return found != nullptr ? found->shared_from_this() : nullptr;
}

void TutorialComponentController::locateControl() {
    _locateCall = 0;
    if (!_tutorialStepData) return;
    if (!_targetViewer) {
        applyRectangle(rectangleFromMask(_tutorialStepData->illuminationIndexes(), gameScene().get()), nullptr);
        return;
    }
    const std::shared_ptr<DisplayObject> control = findControl();
    if (!control) {
        log(*this, "error: no control", _tutorialStepData->controlName().value_or(""), "in component",
            _tutorialStepData->getComponentName().value_or(""));
        return;
    }
    // The control's origin is converted to stage coordinates, but its width and height are used as
    // the control reports them.
    const Point origin = control->localToGlobal({0, 0});
    applyRectangle(Rectangle{origin.x, origin.y, control->width(), control->height()}, control);
}

void TutorialComponentController::applyRectangle(std::optional<Rectangle> rectangle, std::shared_ptr<DisplayObject> control) {
    _illuminationRectangle = rectangle;
    // With the rectangle flag set the control is withheld, which makes the viewer cut a hole in
    // the dimmer instead of lifting a copy of the control. The stored rectangle is the same either
    // way.
    const bool hole = _tutorialStepData && TutorialStepDataMasks::getRectangle(_tutorialStepData->getFlags()) != 0;
    _tutorialComponentViewer.update(rectangle, hole ? nullptr : std::move(control));
}

void TutorialComponentController::component_hide() {
    BaseComponentController::component_hide();
    if (_targetViewer && _showCompleteListener != 0) {
        _targetViewer->removeEventListener(ComponentViewerEvent::SHOW_COMPLETE, _showCompleteListener);
    }
    _showCompleteListener = 0;
    if (_resizeListener != 0) _tutorialComponentViewer.removeEventListener(TutorialComponentViewer::STAGE_RESIZED, _resizeListener);
    _resizeListener = 0;
    _locateCall = 0;
    _relocateCall = 0;
    _targetViewer.reset();
    // The flag is read from the step that is closing. Unless that step was soft, a last update
    // without rectangle or control makes the viewer drop both.
    const bool wasSoft = _tutorialStepData && TutorialStepDataMasks::getSoft(_tutorialStepData->getFlags()) != 0;
    _illuminationRectangle.reset();
    if (!wasSoft) _tutorialComponentViewer.update(std::nullopt, nullptr);
}

} // namespace wsp

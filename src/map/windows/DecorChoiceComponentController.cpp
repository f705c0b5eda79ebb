/*
 * Turns the map's request into what the viewer needs, then answers the viewer's two events with
 * the map's calls, statistics and sounds. pre_component_show() keeps the request and attaches the
 * listeners; SELECT may come many times and each one refreshes _nextAnimationVariant, which
 * COMPLETE then hands on. component_hide() drops the listeners and the request.
 */
#include "map/windows/DecorChoiceComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "map/CustomComponentNames.h"
#include "map/windows/DecorChoiceComponentViewer.h"

namespace wsp {

DecorChoiceComponentController::DecorChoiceComponentController(DecorChoiceComponentViewer& viewer, IBaseController* parent,
                                                               IStatisticController* statistics)
    : BaseComponentController(viewer, parent), _viewer(viewer), _statistics(statistics) {}

DecorChoiceComponentController::~DecorChoiceComponentController() { stopListening(); }

void DecorChoiceComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    _request = params;
    _nextAnimationVariant.clear();
    const bool tutorial = params["animCast"].asString() == TUTORIAL_CAST && params["data"].asString() == TUTORIAL_ITEM;
    DecorChoiceRequest request;
    request.variantsImageIdent = params["variantsImageIdent"].asString();
    // A null or missing choice leaves the optional empty, which the viewer takes as a first choice
    // rather than a rechoice.
    if (params["choice"].isString()) request.choice = params["choice"].asString();
    if (request.variantsImageIdent.empty()) log(*this, "decor request without variant pictures");
    _viewer.init(std::move(request), tutorial);
    stopListening();
    // Attached before the window is shown, because the viewer's show() can select a variant by
    // itself and its SELECT has to reach the map's preview.
    _select = _viewer.addEventListener(DecorChoiceComponentViewer::SELECT, [this](const Event&) { onSelect(); });
    _complete = _viewer.addEventListener(DecorChoiceComponentViewer::COMPLETE, [this](const Event&) { onComplete(); });
}

void DecorChoiceComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _shown = true;
    sendComponentEvent("show");
}

void DecorChoiceComponentController::onSelect() {
    const int variant = _viewer.selectedVariant();
    // With a "nextAnimation" of "bridge" and variant 2 this gives "bridge_v2".
    _nextAnimationVariant = _request["nextAnimation"].asString() + "_v" + std::to_string(variant);
    const Value select = _request["select"];
    if (select.isCallable()) select.call({variant, _nextAnimationVariant});
    // Restarted when a quick second tap finds it still playing.
    if (services() != nullptr && services()->sound != nullptr) services()->sound->playSound("decor_select", 1, 1, true, true);
}

void DecorChoiceComponentController::onComplete() {
    const int variant = _viewer.selectedVariant();
    // The viewer reports 0 until a variant is selected, and then nothing is recorded or hidden.
    if (variant < 1 || variant > 3) return;
    // The map's call may open the next step's windows; this window's part is kept first.
    const Value callback = _request["callback"];
    const bool rechoice = _viewer.decorHasSelect();
    const std::string proto = _request["protoIdent"].asString();
    if (callback.isCallable()) callback.call({variant, _nextAnimationVariant});
    sendComponentEvent("decorChoiceButton_" + std::to_string(variant));
    if (_statistics != nullptr) {
        _statistics->sendExtraEvent(Value::object(
            {{"event_type", "decor"}, {"str1", rechoice ? "rechoice" : "choice"}, {"str2", proto}, {"str3", std::to_string(variant)}}));
    }
    if (services() != nullptr && services()->sound != nullptr) services()->sound->playSound("decor_apply");
    // Comes last, since hiding leads to component_hide(), which clears the request and records
    // "hide" after the choice's own records.
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        manager->hide(CustomComponentNames::COMPONENT_DECOR_CHOICE);
    }
}

void DecorChoiceComponentController::sendComponentEvent(const std::string& type) const {
    // Statistics are optional; without a controller the event is dropped.
    if (_statistics == nullptr) return;
    _statistics->sendExtraEvent(
        Value::object({{"event_type", "component"}, {"str1", CustomComponentNames::COMPONENT_DECOR_CHOICE}, {"str2", type}, {"str3", ""}}));
}

void DecorChoiceComponentController::stopListening() {
    if (_select != 0) _viewer.removeEventListener(DecorChoiceComponentViewer::SELECT, _select);
    if (_complete != 0) _viewer.removeEventListener(DecorChoiceComponentViewer::COMPLETE, _complete);
    _select = _complete = 0;
}

void DecorChoiceComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
    // _shown ties each "hide" record to an earlier "show", so a repeated hide, or one before the
    // window was shown, records nothing.
    if (_shown) sendComponentEvent("hide");
    _shown = false;
    // Lets go of the map's request, its calls included, until the next showing brings a new one.
    _request = Value();
}

} // namespace wsp

/*
 * Runs a two-step entrance on a header and an info text each time the control reaches the stage.
 * The first tween widens the header, and its completion starts the header's move and the info's
 * fade together. Leaving the stage, destruction and a fresh entrance all go through removeTweens,
 * so one run never overlaps another.
 */
#include "level/BoosterTutorialControl.h"

#include "core/ApplicationServices.h"
#include "platform/anim/Scheduler.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {
constexpr double STEP = 0.25;
} // namespace

BoosterTutorialControl::BoosterTutorialControl(const ControlArgs& args) : BaseControl(args) {}

BoosterTutorialControl::~BoosterTutorialControl() { removeTweens(); }

void BoosterTutorialControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_headerTf", _headerTf);
    bindings.bind("_infoTf", _infoTf);
}

void BoosterTutorialControl::partsBound() {
    addEventListener(DisplayObject::ADDED_TO_STAGE, [this](const Event&) { entrance(); });
    addEventListener(DisplayObject::REMOVED_FROM_STAGE, [this](const Event&) { removeTweens(); });
}

void BoosterTutorialControl::setText(const std::string& header, const std::string& info) {
    if (_headerTf) _headerTf->setText(header);
    if (_infoTf) _infoTf->setText(info);
}

void BoosterTutorialControl::entrance() {
    Scheduler* s = _services != nullptr ? _services->scheduler : nullptr;
    if (s == nullptr || !_headerTf || !_infoTf) return;
    // Old tweens go before the start values are set; one still running would overwrite the zero
    // scale and zero alpha.
    removeTweens();
    _headerTf->setScaleX(0);
    _infoTf->setAlpha(0);
    // The completion callback holds the fields weakly, so it does not keep them alive; if either
    // is gone, the second step is skipped.
    std::weak_ptr<TextField> header = _headerTf, info = _infoTf;
    _headerScaleTween = s->tween(_headerTf, STEP).animate("scaleX", 1).onComplete([this, s, header, info] {
        auto h = header.lock();
        auto i = info.lock();
        if (!h || !i) return;
        _headerTween = s->tween(h, STEP, "easeOutBack").animate("y", 0).id();
        _infoTween = s->tween(i, STEP, Transitions::kLinear).animate("alpha", 1).id();
    }).id();
}

void BoosterTutorialControl::removeTweens() {
    Scheduler* s = _services != nullptr ? _services->scheduler : nullptr;
    if (s == nullptr) return;
    if (_headerTf) s->removeTweens(_headerTf);
    if (_infoTf) s->removeTweens(_infoTf);
    _headerScaleTween = _headerTween = _infoTween = 0;
}

} // namespace wsp

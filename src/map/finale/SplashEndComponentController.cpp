/*
 * Times the splash while its viewer draws it: the controller asks for the text, later for the
 * burn, and then waits for the viewer's ADD_FAKE_CASH event. That event starts the counting into
 * the overlay and schedules the close. The overlay is looked up by name through the component
 * manager when it is needed, so the splash also runs without one. _open and _cashListener keep
 * late or repeated steps from acting twice.
 */
#include "map/finale/SplashEndComponentController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "map/CustomComponentNames.h"
#include "map/finale/IMagicTimeComponentController.h"
#include "map/finale/SplashEndComponentViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticleEmitterPool.h"
#include "platform/texture/TextureAtlas.h"

namespace wsp {

namespace {

constexpr char PARTICLE_ATLAS[] = "particles";

// The flame that follows the burning edge of the goals text: violet sparks rising and fading.
constexpr char FLAME_EMITTER[] = R"(<particleEmitterConfig>
  <animation><loops value="1"/><firstFrame value="particle_002"/></animation>
  <sourcePosition x="0" y="0"/>
  <sourcePositionVariance x="0" y="15"/>
  <speed value="0"/>
  <speedVariance value="108.33"/>
  <particleLifeSpan value="0.7"/>
  <particleLifespanVariance value="0.5"/>
  <angle value="270"/>
  <angleVariance value="2"/>
  <gravity x="0" y="-170.74"/>
  <radialAcceleration value="0"/>
  <radialAccelVariance value="0"/>
  <tangentialAcceleration value="0"/>
  <tangentialAccelVariance value="0"/>
  <startColor red="0.93" green="0.05" blue="1" alpha="1"/>
  <startColorVariance red="0" green="0" blue="0" alpha="0"/>
  <finishColor red="0.42" green="0" blue="0.87" alpha="0"/>
  <finishColorVariance red="0" green="0" blue="0" alpha="0"/>
  <maxParticles value="70"/>
  <startParticleSize value="70"/>
  <startParticleSizeVariance value="70"/>
  <finishParticleSize value="10"/>
  <FinishParticleSizeVariance value="5"/>
  <duration value="-1"/>
  <emitterType value="0"/>
  <maxRadius value="100"/>
  <maxRadiusVariance value="0"/>
  <minRadius value="0"/>
  <minRadiusVariance value="0"/>
  <rotatePerSecond value="0"/>
  <rotatePerSecondVariance value="0"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
  <rotationStart value="0"/>
  <rotationStartVariance value="0"/>
  <rotationEnd value="0"/>
  <rotationEndVariance value="0"/>
</particleEmitterConfig>)";

} // namespace

// An ease-in that first pulls back: it starts at 0, ends at 1 and is negative until r reaches s /
// (s + 1), about 0.53. At r = 0.5 it gives 0.25 * (1.06579 - 1.13158), about -0.016, so a tween
// using it briefly moves the wrong way.
double SplashEndComponentController::endSplashOut(double r) {
    const double s = TRANSITION_OVERSHOOT;
    return r * r * ((s + 1) * r - s);
}

SplashEndComponentController::SplashEndComponentController(BaseComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent) {
    if (_services == nullptr) return;
    // Registered before the atlas check, so the transition is available even when the flame is
    // not.
    if (_services->scheduler != nullptr) _services->scheduler->transitions().add(TRANSITION, &endSplashOut);
    const auto atlas = _services->loader != nullptr ? _services->loader->getTextureAtlas(PARTICLE_ATLAS) : nullptr;
    if (!atlas) {
        log(*this, "no atlas", PARTICLE_ATLAS, "- the text burns without a flame");
        return;
    }
    std::string error;
    _particleOptions = ParticleEmitterPool::describe(FLAME_EMITTER, *atlas, &error);
    if (!_particleOptions) log(*this, "flame emitter refused:", error);
}

SplashEndComponentController::~SplashEndComponentController() { stopListening(); }

SplashEndComponentViewer* SplashEndComponentController::view() const {
    return dynamic_cast<SplashEndComponentViewer*>(&_component);
}

void SplashEndComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _open = true;
    const Value& cash = additionalControllerParams;
    // Rounded to the nearest whole unit and kept from going below zero, because it becomes a
    // repeat count: 12.6 gives 13, -3 gives 0.
    _cashRewardAmount = cash.isNumber() ? std::max(0, static_cast<std::int32_t>(std::lround(cash.asNumber()))) : 0;
    doDelay(
        [this] {
            if (SplashEndComponentViewer* v = view()) v->showGoalsCompletedText(_cashRewardAmount);
        },
        0);
    doDelay(
        [this] {
            if (SplashEndComponentViewer* v = view()) v->showDestroyTextAnimation(_particleOptions);
        },
        DELAY_FOR_MAGIC_TEXT_FLY);
    // Drops a listener left from an earlier show, so one event cannot start two counts.
    stopListening();
    _cashListener = _component.addEventListener(SplashEndComponentViewer::ADD_FAKE_CASH, [this](const Event&) { onAddFakeCash(); });
}

void SplashEndComponentController::onAddFakeCash() {
    // The event is taken once per show; a second one would pour the cash in again.
    stopListening();
    ComponentManager* m = _services != nullptr ? _services->componentManager : nullptr;
    const bool overlay = m != nullptr && dynamic_cast<IMagicTimeComponentController*>(
                                             m->takeController(CustomComponentNames::COMPONENT_MAGIC_TIME).get()) != nullptr;
    if (overlay && _cashRewardAmount > 0) {
        doRepeatCall(
            [m] {
                // Looked up again for each unit, since the overlay may close during the count; the
                // remaining units are then skipped.
                if (auto* o = dynamic_cast<IMagicTimeComponentController*>(
                        m->takeController(CustomComponentNames::COMPONENT_MAGIC_TIME).get())) {
                    o->incrementCollectedValue(1, false);
                }
            },
            CASH_UNIT_INTERVAL, _cashRewardAmount);
    }
    // The extra interval leaves room after the last unit. For 40 units the close comes at 0.025 *
    // 41 + 0.7 = 1.725 s, and for 0 units with an overlay at 0.725 s.
    const double closeAt = overlay ? CASH_UNIT_INTERVAL * (_cashRewardAmount + 1) + CLOSE_DELAY : CLOSE_DELAY;
    doDelay([this] { close(); }, closeAt);
}

void SplashEndComponentController::close() {
    // component_hide clears _open, so a close that arrives after the splash was hidden does
    // nothing.
    if (!_open) return;
    ComponentManager* m = _services != nullptr ? _services->componentManager : nullptr;
    if (m != nullptr && m->isOpened(CustomComponentNames::COMPONENT_SPLASH_END)) m->hide(CustomComponentNames::COMPONENT_SPLASH_END);
}

// Has to arrive before the diamonds start, because each flight reads the target at its launch and
// keeps it.
void SplashEndComponentController::setBagPoint(Point value) {
    if (SplashEndComponentViewer* v = view()) v->setCashTweenPosition(value);
}

// An id of 0 means no listener, so this can be called repeatedly, from show, the event, hide and
// the destructor alike.
void SplashEndComponentController::stopListening() {
    if (_cashListener != 0) _component.removeEventListener(SplashEndComponentViewer::ADD_FAKE_CASH, _cashListener);
    _cashListener = 0;
}

void SplashEndComponentController::component_hide() {
    _open = false;
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp

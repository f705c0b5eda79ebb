/*
 * Builds the row of rewards step by step on the scheduler, waits for one tap and then moves the
 * pictures to their targets. createRewardsContainer() queues the rows and, after the last one, the
 * touch listener that sends TAKE_REWARD; showFlightAnimations() then staggers tweenReward() over
 * the rows, and COMPLETE follows when the flight count reaches zero. Much of this runs in delayed
 * calls that can outlive an opening, so they carry a weak pointer to the view and the value of
 * _generation, which hide() raises to make the old ones drop out.
 */
#include "data/reward/TakeRewardComponentViewer.h"

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "core/utils/CashFlyAnimator.h"
#include "core/utils/ICashCounterViewer.h"
#include "data/RewardPrototype.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

constexpr double COMPLETE_DELAY = 0.8;
// A reward's amount under its picture (up to 110 across), in the view's own units (the view is
// drawn at 0.75).
constexpr double CAPTION_WIDTH = 180, CAPTION_HEIGHT = 64, CAPTION_SIZE = 50, CAPTION_TOP = 56, CAPTION_PAD = 18;
constexpr std::uint32_t CAPTION_COLOR = 0xFFF2D0;
constexpr const char* CAPTION_PILL = "hud_counter_bg";

// Used both to decide whether flights are started and to end a row's flight at once. A type added
// here goes to the lives target unless targetFor() or tweenReward() treats it separately.
bool flies(const std::string& type) {
    return type == "cash" || type == "booster" || type == "start_booster" || type == "lives" || type == "unlim";
}

} // namespace

TakeRewardComponentViewer::TakeRewardComponentViewer(const ComponentViewerArgs& args, RewardView::Services services,
                                                     const ILocalization* localization)
    : BaseComponentViewer(args), _services(std::move(services)), _localization(localization) {
    if (_services.assets == nullptr) _services.assets = args.assetManager;
    if (_uiBuilder != nullptr) {
        const Stage& stage = _uiBuilder->stage();
        // Fixed points used when the cash counter is not the target. On a stage of 1024 by 768 the
        // play target is (954, 698).
        _livesTarget = {40, 40};
        _playTarget = {stage.stageWidth() - 70, stage.stageHeight() - 70};
    }
}

void TakeRewardComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_rewardsContainer", _rewardsContainer);
}

void TakeRewardComponentViewer::resize() {
    BaseComponentViewer::resize();
    // Only a container made here is centred again; one bound from the layout keeps the place the
    // layout gives it.
    if (_ownContainer && _rewardsContainer && _uiBuilder != nullptr) {
        _rewardsContainer->setPosition(_uiBuilder->stage().stageWidth() / 2, _uiBuilder->stage().stageHeight() / 2);
    }
    if (!_layout) return;
    _layout->setAlpha(0);
    // Held weakly, so the delayed call does not keep the layout alive when the window is destroyed
    // within that frame.
    std::weak_ptr<LayoutGroup> layout = _layout;
    doDelayByFrames([layout] {
        if (auto l = layout.lock()) l->setAlpha(1);
    }, 1);
}

void TakeRewardComponentViewer::createRewardsContainer(const std::vector<std::shared_ptr<RewardPrototype>>& rewards) {
    if (_uiBuilder == nullptr) return;
    if (!_rewardsContainer) {
        // A layout without the part still shows the rewards, centred on the stage.
        _rewardsContainer = std::make_shared<Sprite>();
        _ownContainer = true;
        _rewardsContainer->setPosition(_uiBuilder->stage().stageWidth() / 2, _uiBuilder->stage().stageHeight() / 2);
        addChild(_rewardsContainer);
    }
    Scheduler& scheduler = _uiBuilder->scheduler();
    const double stageWidth = _uiBuilder->stage().stageWidth();
    const auto n = static_cast<int>(rewards.size());
    // Centres the slots on the container's origin: three rewards give x0 = -140 and slots at -140,
    // 0 and 140, two give -70 and 70.
    const double x0 = -(n - 1) * SLOT_WIDTH / 2;
    // Each queued call compares this copy with the member, so a row queued before hide() is not
    // added to the next opening.
    const unsigned generation = _generation;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    for (int i = 0; i < n; ++i) {
        auto add = [this, weak, generation, reward = rewards[static_cast<std::size_t>(i)], i, x0] {
            if (weak.expired() || generation != _generation || !reward) return;
            auto row = std::make_shared<RewardView>(_services, *reward, _localization, CAPTION_COLOR);
            row->setPosition(std::trunc(x0 + SLOT_WIDTH * i), 30);
            row->setScale(0.75);
            // The amount large and centred under the picture (the view's own caption stands at its
            // side, as on the ruler's small bubbles).
            if (const auto& caption = row->caption()) {
                caption->setAutoScale(true);
                caption->setSize(CAPTION_WIDTH, CAPTION_HEIGHT);
                caption->setFontSize(CAPTION_SIZE);
                caption->setPosition(-CAPTION_WIDTH / 2, CAPTION_TOP);
                // On the HUD's dark pill: the window opens over any other (the wheel's purple,
                // the map's grass), and a bare coloured amount is lost on some of them.
                TexturePtr pill = _services.assets != nullptr ? _services.assets->getTexture(CAPTION_PILL) : nullptr;
                const Rectangle drawn = caption->textBounds();
                auto* holder = caption->parent();
                if (pill && !drawn.isEmpty() && holder != nullptr) {
                    auto back = std::make_shared<Image>(pill);
                    back->setName("_amountPill");
                    back->setTouchable(false);
                    // The pill is the drawn text plus padding, at most the caption's width: text
                    // 60 wide gives 96, while 150 would give 186 and is cut to 180. The x offset
                    // centres it, (180 - 96) / 2 = 42 in the first case.
                    const double w = std::min(CAPTION_WIDTH, drawn.width + 2 * CAPTION_PAD);
                    back->setSize(w, CAPTION_HEIGHT - 4);
                    back->setPosition(caption->x() + (CAPTION_WIDTH - w) / 2, caption->y() + 2);
                    // Inserting at the caption's own index pushes the caption one place up, so the
                    // pill is drawn behind the text.
                    holder->addChildAt(back, holder->getChildIndex(caption.get()));
                }
            }
            _rewardsContainer->addChild(row);
            _rows.push_back(row);
        };
        if (i == 0) {
            scheduler.delayCallByFrames(0, add);
        } else {
            // Later rows follow at steps of 0.1 s, so the third one appears after 0.2 s.
            scheduler.delayCall(i * 0.1, add);
        }
    }
    // Right edge of the row with a whole slot kept free after the last origin: 280 for three
    // rewards. On a stage 480 wide only 240 is available, so the container shrinks to 240 / 280,
    // about 0.86. An empty list gives 0 and keeps scale 1.
    const double right = n > 0 ? std::trunc(x0 + SLOT_WIDTH * (n - 1) + SLOT_WIDTH) : 0;
    _rewardsContainer->setScale(right > stageWidth / 2 ? stageWidth / 2 / right : 1);

    if (_services.animations) {
        if (auto background = _services.animations("reward_bg_anim")) {
            background->setPivotX(background->width() / 2);
            background->setPivotY(background->height() / 2);
            _rewardsContainer->addChild(background);
            background->play(true);
        }
    }
    if (_services.assets != nullptr) {
        if (TexturePtr texture = _services.assets->getTexture("reward_bg")) {
            auto image = std::make_shared<Image>(texture);
            // Divided by the container's scale, which is applied again on drawing, so the image
            // spans the stage whatever the row's scale. This is why the scale has to be set
            // before.
            image->setWidth(stageWidth / _rewardsContainer->scaleX());
            // Pivots are in the image's unscaled units, so the scale that setWidth() caused is
            // taken out before halving.
            image->setPivotX(image->width() / image->scaleX() / 2);
            image->setPivotY(image->height() / image->scaleY() / 2);
            _rewardsContainer->addChild(image);
        }
    }

    // Not fully shown until the tap that takes the rewards is heard: a script's tap before that
    // would be lost.
    _startTweensCount = std::max(0, _startTweensCount) + 1;
    // Comes 0.2 s after the last row is due: for three rows that is 0.4 s against 0.2 s. With no
    // rewards the tap is heard after 0.1 s.
    scheduler.delayCall(n * 0.1 + 0.1, [this, weak, generation] {
        if (weak.expired() || generation != _generation || _uiBuilder == nullptr) return;
        Stage& stage = _uiBuilder->stage();
        stopTouches();
        _touchListener = stage.addEventListener(TouchEvent::TOUCH, [this, &stage](const Event& e) {
            const TouchEvent* touch = TouchEvent::from(e);
            if (touch == nullptr || touch->getTouch(stage, TouchPhase::Ended) == nullptr) return;
            // Removed before the event goes out, so one opening sends TAKE_REWARD for a single
            // tap.
            stopTouches();
            dispatchEventWith(TAKE_REWARD);
        });
        tweenComplete();
    });
}

// A zero id means that nothing is registered, so repeated calls do nothing.
void TakeRewardComponentViewer::stopTouches() {
    if (_touchListener != 0 && _uiBuilder != nullptr) {
        _uiBuilder->stage().removeEventListener(TouchEvent::TOUCH, _touchListener);
    }
    _touchListener = 0;
}

void TakeRewardComponentViewer::showFlightAnimations(ICashCounterViewer* cashViewer, bool needFlyBoosterInCash,
                                                     bool needFlyLivesInCash) {
    _cashViewer = cashViewer;
    _needFlyBoosterInCash = needFlyBoosterInCash;
    _needFlyLivesInCash = needFlyLivesInCash;
    // Rows of types that do not fly are counted too, since tweenReward() also reports an end for
    // them.
    _flights = static_cast<int>(_rows.size());
    const bool anyFlies = cashViewer != nullptr && std::any_of(_rows.begin(), _rows.end(), [](const auto& row) {
        return flies(row->rewardPrototype().getType().value_or(""));
    });
    // Also the way out for an empty list, where no flight would ever end and lower the count to
    // zero.
    if (!anyFlies) {
        completeLater();
        return;
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        // The row is captured by shared pointer, so it stays valid until its turn even if hide()
        // empties _rows first.
        doDelay([this, row = _rows[i]] { tweenReward(row); }, static_cast<double>(i) * 0.2);
    }
}

// Boosters and the remaining types each have their own flag; a set flag picks the cash counter,
// otherwise the fixed point is used.
Point TakeRewardComponentViewer::targetFor(const std::string& type) const {
    const bool booster = type == "booster" || type == "start_booster";
    const bool toCash = booster ? _needFlyBoosterInCash : _needFlyLivesInCash;
    if (toCash && _cashViewer != nullptr) return _cashViewer->getTweenTargetPosition();
    return booster ? _playTarget : _livesTarget;
}

void TakeRewardComponentViewer::tweenReward(const std::shared_ptr<RewardView>& row) {
    if (!row || _uiBuilder == nullptr) return;
    Scheduler& scheduler = _uiBuilder->scheduler();
    row->clearText();
    const std::string type = row->rewardPrototype().getType().value_or("");
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // A money flight outlives the window; its end counts only for the opening it belongs to.
    auto ended = [this, weak, generation = _generation] {
        if (!weak.expired() && generation == _generation) flightEnded();
    };
    auto removeRow = [row] { row->removeFromParent(true); };
    if (type == "cash") {
        scheduler.tween(row, 0.2).animate("alpha", 0).setDelay(0.08);
        scheduler.delayCall(0.2, [&scheduler, row, ended, removeRow] {
            // The tween ends where it starts, so it serves as a wait: the row is removed 0.4 s
            // after the flight began, when its fade, over at 0.28 s, has finished.
            scheduler.tween(row, 0.2).animate("x", row->x()).animate("y", row->y()).onComplete([ended, removeRow] {
                removeRow();
                ended();
            });
        });
        TexturePtr diamond = _services.assets != nullptr ? _services.assets->getTexture("diamond") : nullptr;
        if (_cashViewer != nullptr && diamond) {
            const Point from = row->localToGlobal({0.2 * row->width(), 0});
            // The amount is clamped first because converting a double outside the 32-bit range is
            // undefined: 5e9 becomes 2000000000.
            CashFlyAnimator::start(scheduler, _uiBuilder->stage(), nullptr, from, *_cashViewer, ended, diamond,
                                   static_cast<std::int32_t>(std::clamp(row->rewardPrototype().getValue(), -2e9, 2e9)),
                                   false);
        } else {
            log(*this, "no money flight without the cash counter's texture");
            ended();
        }
        return;
    }
    if (!flies(type)) {
        ended();
        return;
    }
    Point target = targetFor(type);
    // The target is a stage position, while the row's x and y count in its parent, which is moved
    // and may be scaled.
    if (auto* parent = row->parent()) target = parent->globalToLocal(target);
    // Separate tweens let y ease out on its own. Both last 1 s, so only the second one reports the
    // end.
    scheduler.tween(row, 1).animate("x", target.x);
    scheduler.tween(row, 1, "easeOut").animate("y", target.y).onComplete([ended, removeRow] {
        removeRow();
        ended();
    });
}

void TakeRewardComponentViewer::flightEnded() {
    // Tests for exactly zero, so an end that arrives after that schedules no further COMPLETE.
    if (--_flights == 0) completeLater();
}

void TakeRewardComponentViewer::completeLater() {
    if (_uiBuilder == nullptr) return;
    // The delayed call does not keep the window alive; if it is gone by then, no event is sent.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    _uiBuilder->scheduler().delayCall(COMPLETE_DELAY, [weak] {
        if (auto alive = weak.lock()) alive->dispatchEventWith(COMPLETE);
    });
}

void TakeRewardComponentViewer::hide() {
    BaseComponentViewer::hide();
    // Raised before the rows are cleared, so calls still queued for this opening no longer match
    // and leave the next one's rows and flight count alone.
    ++_generation;
    stopTouches();
    for (const auto& row : _rows) {
        row->clearText();
        row->removeFromParent(true);
    }
    _rows.clear();
    _flights = 0;
    if (_rewardsContainer) _rewardsContainer->removeChildren(true);
    // The counter is not owned here, so the pointer is not kept past the opening.
    _cashViewer = nullptr;
}

} // namespace wsp

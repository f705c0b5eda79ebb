/*
 * Builds the choice window afresh at each show: loads the three pictures, wires the buttons,
 * applies the saved or first variant and, in tutorial mode, adds arrows and a text bubble. init()
 * has to come before show(), which reads the request and mode it stored. A tap goes through
 * onVariantTap() to select(), which moves the glow and dispatches SELECT; OK dispatches COMPLETE.
 * Variants are numbered 1 to 3 while the arrays run from 0 to 2. hide() takes down what was added.
 */
#include "map/windows/DecorChoiceComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "core/sound/SoundManager.h"
#include "level/tutorial/overlay/ControlTutorialText.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

DecorChoiceComponentViewer::~DecorChoiceComponentViewer() { stopListening(); }

void DecorChoiceComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    for (int i = 0; i < 3; ++i) {
        bindings.bind("_decor" + std::to_string(i + 1), _decor[i]);
        bindings.bind("_decorImgContainer" + std::to_string(i + 1), _decorImgContainer[i]);
    }
    bindings.bind("_okButton", _okButton);
}

Scheduler* DecorChoiceComponentViewer::scheduler() const {
    return _uiBuilder != nullptr ? &_uiBuilder->scheduler() : (_services != nullptr ? _services->scheduler : nullptr);
}

void DecorChoiceComponentViewer::init(DecorChoiceRequest data, bool showTutorial) {
    _data = std::move(data);
    _tutorial = showTutorial;
}

void DecorChoiceComponentViewer::show() {
    BaseComponentViewer::show();
    // 0 means nothing is selected yet, which stays so in a tutorial without a saved choice until
    // the first tap.
    _selectedVariant = 0;
    // A tutorial keeps OK hidden until a variant is tapped; onVariantTap() reveals it.
    if (_okButton) _okButton->setVisible(!_tutorial);
    Scheduler* s = scheduler();
    if (_animations != nullptr && s != nullptr) {
        // The glow is decoration, so an exception while making it is logged and the window goes on
        // without it; select() checks for a null glow.
        try {
            if (auto movie = _animations->createMovie(GLOW)) {
                // No fixed bounds: a movie reports those in every space alike, and inside the
                // anchored panel they would pull the panel to the stage's corner.
                _glow = std::make_shared<QuavlePlayer>(*s, std::move(movie), true);
                _glow->setTouchable(false);
            }
        } catch (const std::exception& error) {
            log(*this, "no selection glow:", error.what());
        }
    }
    int pictures = 0;
    for (int i = 0; i < 3; ++i) {
        const auto& holder = _decorImgContainer[i];
        if (!holder) continue;
        holder->removeChildren();
        holder->setTouchable(false);
        const TexturePtr texture =
            _assetManager != nullptr ? _assetManager->getTexture(_data.variantsImageIdent + std::to_string(i + 1)) : nullptr;
        if (!texture) continue;
        ++pictures;
        auto image = std::make_shared<Image>(texture);
        image->setTouchable(false);
        holder->addChild(image);
    }
    // A holder absent from the layout counts here like a picture that was not found.
    if (pictures < 3) log(*this, "variant pictures", _data.variantsImageIdent + "1..3: only", pictures, "found");
    stopListening();
    for (int i = 0; i < 3; ++i) {
        if (_decor[i]) _decorListeners[i] = _decor[i]->addEventListener(Button::TRIGGERED, [this, i](const Event&) { onVariantTap(i + 1); });
    }
    if (_okButton) _okListener = _okButton->addEventListener(Button::TRIGGERED, [this](const Event&) { onOk(); });

    _decorHasSelect = _data.choice.has_value() && !_data.choice->empty();
    if (_decorHasSelect) {
        // The last character carries the variant: a choice ending in "_v3" gives '3' - '0' = 3,
        // while one ending in "7" or a letter falls outside 1 to 3 and becomes 1.
        const char last = _data.choice->back();
        int variant = last - '0';
        if (variant < 1 || variant > 3) {
            log(*this, "saved choice", *_data.choice, "names no variant; 1 selected");
            variant = 1;
        }
        select(variant);
    } else if (!_tutorial) {
        select(1);
    }
    if (!_tutorial) return;
    // The arrows are placed from where the panel's anchors put the pictures.
    if (_layout) _layout->validate();
    for (const auto& holder : _decorImgContainer) {
        if (holder) {
            if (auto arrow = pointAt(*holder)) _arrows.push_back(arrow);
        }
    }
    if (!_tutorialText) {
        // The bubble may come straight from createControl() as the right class; if not, a control
        // is wrapped. It is kept after hiding and reused at the next show.
        _tutorialText = std::dynamic_pointer_cast<ControlTutorialText>(createControl("control_tutorial_text_view"));
        if (!_tutorialText) {
            _tutorialText = ControlTutorialText::wrap(ControlArgs{"control_tutorial_text_view", _services, _assetManager, _animations},
                                                      createControl("control_tutorial_text_view"));
        }
        if (!_tutorialText) log(*this, "the text bubble \"control_tutorial_text_view\" could not be made");
    }
    if (_tutorialText) {
        const ILocalization* l = _services != nullptr ? _services->localization() : nullptr;
        _tutorialText->setText(l != nullptr ? l->getLocalizedText(HINT_TEXT) : HINT_TEXT);
        _tutorialText->validate();
        const Stage* stage = _services != nullptr ? _services->stage : nullptr;
        // Without a stage an area of 1024 by 650 is assumed, which puts the bubble's y at 130.
        const double w = stage != nullptr ? stage->stageWidth() : 1024, h = stage != nullptr ? stage->stageHeight() : 650;
        _tutorialText->setTouchable(false);
        _tutorialText->setPosition((w - _tutorialText->width()) / 2, h / 5);
        addChild(_tutorialText);
    }
}

// Callers pass 1 to 3, the range the index variant - 1 relies on. The variant is stored before
// SELECT goes out, since the event carries no number and the controller reads selectedVariant().
void DecorChoiceComponentViewer::select(int variant) {
    _selectedVariant = variant;
    const auto& button = _decor[variant - 1];
    if (_glow && button) {
        // Removed first so that the child index read below is not shifted by the glow's old place
        // in the same group.
        _glow->removeFromParent();
        // Over the button's frame and under its picture, about the picture's middle (the glow is
        // drawn about its origin).
        const auto& holder = _decorImgContainer[variant - 1];
        DisplayObjectContainer* group = holder ? holder->parent() : nullptr;
        if (group != nullptr && holder->numChildren() > 0) {
            const Rectangle b = holder->getBounds(group);
            _glow->setPosition(b.x + b.width / 2, b.y + b.height / 2);
            // Taking the holder's index moves the holder up by one: with the holder at 2, the glow
            // lands at 2 and the picture at 3, drawn over it.
            group->addChildAt(_glow, group->getChildIndex(holder.get()));
        } else {
            // Without a picture to centre on, the glow goes to the middle of the button, at index
            // 0 under its other children.
            const Rectangle b = button->getBounds(button.get());
            _glow->setPosition(b.x + b.width / 2, b.y + b.height / 2);
            button->addChildAt(_glow, 0);
        }
        _glow->play(true);
    }
    dispatchEventWith(SELECT);
}

void DecorChoiceComponentViewer::onVariantTap(int variant) {
    select(variant);
    if (!_tutorial) return;
    removeArrows();
    if (_okButton) {
        _okButton->setVisible(true);
        // Validated so that pointAt() measures the button where the layout puts it now that it is
        // visible.
        if (_layout) _layout->validate();
        // Later taps find the arrow already there and add no second one.
        if (!_okArrow) _okArrow = pointAt(*_okButton);
    }
    removeTutorialText();
}

void DecorChoiceComponentViewer::onOk() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    dispatchEventWith(COMPLETE);
}

std::shared_ptr<DisplayObject> DecorChoiceComponentViewer::pointAt(const DisplayObject& target) {
    const TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(ARROW) : nullptr;
    if (!texture) {
        log(*this, "no texture", ARROW, "to point with");
        return nullptr;
    }
    auto arrow = std::make_shared<Image>(texture);
    arrow->setTouchable(false);
    arrow->setPivotX(arrow->width() / 2);
    arrow->setPivotY(arrow->height() / 2);
    // The pack's arrow is drawn pointing down already, so it needs no half turn.
    const Rectangle b = target.getBounds(this);
    // At the low end of its bob the tip just touches the picture.
    const double y = b.y - arrow->height() / 2 - ARROW_BOB;
    // The pivot is the arrow's centre. For a target top at 300 and an arrow 60 high, the low end
    // of the bob puts the centre at 270 and the lower edge at 300.
    arrow->setPosition(b.x + b.width / 2, y);
    addChild(arrow);
    if (Tween* bob = doTween(arrow, ARROW_TIME, "easeOut")) {
        bob->animate("y", y + ARROW_BOB).setRepeatCount(0).setReverse(true);
    }
    return arrow;
}

void DecorChoiceComponentViewer::removeArrow(const std::shared_ptr<DisplayObject>& arrow) {
    if (!arrow) return;
    if (Scheduler* s = scheduler()) s->removeTweens(arrow);
    arrow->removeFromParent();
}

void DecorChoiceComponentViewer::removeArrows() {
    for (const auto& arrow : _arrows) removeArrow(arrow);
    _arrows.clear();
}

void DecorChoiceComponentViewer::removeTutorialText() {
    if (_tutorialText) _tutorialText->removeFromParent();
}

void DecorChoiceComponentViewer::stopListening() {
    for (int i = 0; i < 3; ++i) {
        if (_decor[i] && _decorListeners[i] != 0) _decor[i]->removeEventListener(Button::TRIGGERED, _decorListeners[i]);
        _decorListeners[i] = 0;
    }
    if (_okButton && _okListener != 0) _okButton->removeEventListener(Button::TRIGGERED, _okListener);
    _okListener = 0;
}

void DecorChoiceComponentViewer::hide() {
    for (const auto& holder : _decorImgContainer) {
        if (holder) holder->removeChildren();
    }
    if (_glow) {
        _glow->stop();
        _glow->removeFromParent();
        _glow->dispose();
        // show() makes a new player, so the disposed one must not be kept for select() to use.
        _glow = nullptr;
    }
    removeArrows();
    removeArrow(_okArrow);
    // Cleared so that the next tutorial places a new arrow; onVariantTap() skips that step while
    // one is held.
    _okArrow = nullptr;
    removeTutorialText();
    stopListening();
    BaseComponentViewer::hide();
}

} // namespace wsp

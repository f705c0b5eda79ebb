/*
 * Shows the window and turns button taps into events, leaving their meaning to the listeners. The
 * first show records the layout's places; after that, show resets the hearts and hooks up the
 * buttons, and hide unhooks them. The flight needs those recorded hearts and a target from
 * setTweenGlobalPos, and it ends by reporting a close just as the close button does.
 */
#include "store/GetMoreLivesComponentViewer.h"

#include <cstdlib>
#include <string>

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void GetMoreLivesComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_buyButton", _buyButton);
    bindings.bind("_playVideoButton", _playVideoButton);
    bindings.bind("_priceTF", _priceTF);
    bindings.bind("_itemContainer", _itemContainer);
}

namespace {
// The layout's row of still hearts, "hearts", is no bound part: it is looked up by name.
DisplayObjectContainer* findRow(DisplayObjectContainer& root) {
    for (const auto& child : root.children()) {
        // Only containers are entered or matched, so a plain picture named "hearts" is passed
        // over.
        auto* container = dynamic_cast<DisplayObjectContainer*>(child.get());
        if (container == nullptr) continue;
        if (child->name() == "hearts") return container;
        if (DisplayObjectContainer* found = findRow(*container)) return found;
    }
    return nullptr;
}
} // namespace

void GetMoreLivesComponentViewer::setLives(std::int32_t lives) {
    DisplayObjectContainer* row = _assetManager != nullptr ? findRow(*this) : nullptr;
    if (row == nullptr) return;
    for (const auto& child : row->children()) {
        auto heart = std::dynamic_pointer_cast<Image>(child);
        const std::string& name = child->name();
        // Tests that the name begins with "heart", so other pictures in the row keep their
        // texture.
        if (!heart || name.rfind("heart", 0) != 0) continue;
        // The number follows the five letters: with 3 lives "heart3" is full and "heart4" is
        // empty. A name without a number reads as 0.
        const int i = std::atoi(name.c_str() + 5);
        TexturePtr texture = _assetManager->getTexture(i <= lives ? "icon_heart" : "icon_heart_empty");
        // If the texture is not found, the heart keeps the one it has.
        if (texture) heart->setTexture(std::move(texture));
    }
}

void GetMoreLivesComponentViewer::tap(const char* event) {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    // Dispatched last, since a listener may close the window in answer.
    dispatchEventWith(event);
}

void GetMoreLivesComponentViewer::handler_closeTriggered() { tap(CLOSE); }

void GetMoreLivesComponentViewer::show() {
    BaseComponentViewer::show();
    // Taken only once, because setVideoMode moves the button and a later reading could return the
    // moved place.
    if (!_opened && _buyButton) _buyY = _buyButton->y();
    initTweenableImages();
    // Set after initTweenableImages, which reads the flag to know whether it has to record the
    // hearts.
    _opened = true;
    if (_priceTF) _priceTF->setText(std::to_string(_price));
    // The check for 0 keeps one listener per button when show runs twice; with two, a single tap
    // would be reported twice.
    if (_closeButton && _closeListener == 0) {
        _closeListener = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) { handler_closeTriggered(); });
    }
    if (_buyButton && _buyListener == 0) {
        _buyListener = _buyButton->addEventListener(Button::TRIGGERED, [this](const Event&) { tap(BUY_LIVES); });
    }
    if (_playVideoButton && _videoListener == 0) {
        _videoListener = _playVideoButton->addEventListener(Button::TRIGGERED, [this](const Event&) { tap(PLAY_AD_VIDEO); });
    }
}

void GetMoreLivesComponentViewer::hide() {
    if (_closeButton && _closeListener != 0) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_buyButton && _buyListener != 0) _buyButton->removeEventListener(Button::TRIGGERED, _buyListener);
    if (_playVideoButton && _videoListener != 0) _playVideoButton->removeEventListener(Button::TRIGGERED, _videoListener);
    // With the ids back at 0 the next show registers the buttons again.
    _closeListener = _buyListener = _videoListener = 0;
    BaseComponentViewer::hide();
}

void GetMoreLivesComponentViewer::setPrice(std::int32_t price) {
    _price = price;
    if (_priceTF) _priceTF->setText(std::to_string(price));
}

void GetMoreLivesComponentViewer::setVideoMode(bool on) {
    _videoMode = on;
    if (_playVideoButton) _playVideoButton->setVisible(on);
    if (!_buyButton) return;
    if (on) {
        // Needs an earlier show: until then _buyY is 0, not the layout's place.
        _buyButton->setY(_buyY);
    } else {
        _buyButton->setY(_playVideoButton ? BUY_Y_ALONE : BUY_Y_NO_VIDEO_BUTTON);
    }
}

void GetMoreLivesComponentViewer::initTweenableImages() {
    if (!_itemContainer) return;
    if (!_opened) {
        _hearts.clear();
        for (int i = 1; i <= HEARTS; ++i) {
            DisplayObject* found = _itemContainer->getChildByName("_heartIcon_" + std::to_string(i));
            // A missing heart leaves no hole in the list. Without "_heartIcon_2" the third icon
            // becomes the second entry and starts at 0.1.
            if (found == nullptr) continue;
            const int index = _itemContainer->getChildIndex(found);
            HeartPlace place;
            // The lookup by name returns a bare pointer; going through the index gets the shared
            // pointer, which the tweens need.
            place.heart = _itemContainer->children()[static_cast<std::size_t>(index)];
            place.x = found->x();
            place.y = found->y();
            place.scaleX = found->scaleX();
            place.scaleY = found->scaleY();
            place.rotation = found->rotation();
            _hearts.push_back(std::move(place));
        }
    }
    // A finished flight leaves a heart at the target with scale 0, so place, scale and rotation
    // are all put back.
    for (const HeartPlace& place : _hearts) {
        place.heart->setPosition(place.x, place.y);
        place.heart->setScaleX(place.scaleX);
        place.heart->setScaleY(place.scaleY);
        place.heart->setRotation(place.rotation);
        // The first opening keeps the layout's opacity.
        if (_opened) place.heart->setAlpha(0);
    }
}

void GetMoreLivesComponentViewer::flyHeart(const std::shared_ptr<DisplayObject>& heart, double start, Point target) {
    const double width = heart->width();
    // Turns the landing width into a scale, taking the width as measured at the present scale: a
    // heart 130 wide at scale 1 lands at 0.5. It is worked out before the tweens change the scale.
    // A width of 0 gives 0 instead of a division by zero.
    const double landed = width > 0 ? LANDED_WIDTH / width * heart->scaleX() : 0;
    doTween(heart, GROW_TIME)->animate("scale", GROW_SCALE).animate("alpha", 1).setDelay(start);
    // Height and side movement are separate tweens because only the latter is eased out, which
    // bends the path. Both end 0.60 after the start, just before the shrinking begins at 0.61, so
    // the two scale tweens do not overlap.
    doTween(heart, FLY_TIME)->animate("y", target.y).setDelay(start + GROW_TIME);
    doTween(heart, FLY_TIME, "easeOut")->animate("x", target.x).animate("scale", landed).setDelay(start + GROW_TIME);
    doTween(heart, SHRINK_TIME)->animate("scale", 0).setDelay(start + SHRINK_AT);
}

void GetMoreLivesComponentViewer::playHeartAnimation() {
    // Bought: every life is there.
    setLives(HEARTS);
    if (_itemContainer) {
        // The hearts are direct children of this container, so one converted point serves them
        // all.
        const Point target = _itemContainer->globalToLocal(tweenGlobalPos);
        for (std::size_t i = 0; i < _hearts.size() && i < static_cast<std::size_t>(HEARTS); ++i) {
            flyHeart(_hearts[i].heart, HEART_STARTS[i], target);
        }
    }
    // The last heart starts at 0.5 and is gone at 1.21, before this call at 1.4. It is set even
    // when there are no hearts, so the window closes in that case too.
    doDelay([this] { handler_closeTriggered(); }, CLOSE_AFTER);
}

} // namespace wsp

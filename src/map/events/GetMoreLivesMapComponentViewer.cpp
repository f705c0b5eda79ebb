/*
 * Adds the event's picture and hearts created in code to the ordinary get-lives display.
 * initForEvent() should precede playHeartAnimation(), which names its texture after the stored
 * event. Hearts in flight are remembered in `_flying` until a new flight or hide() removes them.
 */
#include "map/events/GetMoreLivesMapComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "map/events/EventData.h"
#include "map/events/EventWindowParts.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void GetMoreLivesMapComponentViewer::bindParts(LayoutBindings& bindings) {
    GetMoreLivesComponentViewer::bindParts(bindings);
    bindings.bind("_liveImg", _liveImg);
}

void GetMoreLivesMapComponentViewer::initForEvent(const std::shared_ptr<EventData>& event) {
    _event = event;
    if (!event) return;
    EventWindowParts::setPicture(_picture, _liveImg.get(), _services, "get_lives_" + EventWindowParts::sharedIdent(event->m_proto().get()));
    // A group's explicit width wins over its measured one; with no container the width stays 0.
    double width = 0;
    if (auto* group = dynamic_cast<LayoutGroup*>(_liveImg.get()); group != nullptr && group->explicitWidth() > 0) {
        width = group->explicitWidth();
    } else if (_liveImg) {
        width = _liveImg->width();
    }
    // In a 400 wide container a 120 wide picture gets x = 140.
    _picture->setX(width / 2 - _picture->width() / 2);
}

void GetMoreLivesMapComponentViewer::playHeartAnimation() {
    removeFlyingHearts();
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    TexturePtr texture;
    if (_event && _services != nullptr && _services->loader != nullptr) {
        texture = _services->loader->getTexture("lives_" + EventWindowParts::sharedIdent(_event->m_proto().get()));
    }
    if (stage != nullptr && texture) {
        const Point start = _buyButton ? _buyButton->localToGlobal({100, 0}) : Point{0, 0};
        // The hearts are children of the stage, so the global target is converted to its
        // coordinates.
        const Point target = stage->globalToLocal(tweenGlobalPos);
        for (int i = 0; i < HEARTS; ++i) {
            auto heart = std::make_shared<Image>(texture);
            heart->setPosition(start.x, start.y);
            stage->addChild(heart);
            _flying.push_back(heart);
            flyHeart(heart, HEART_STARTS[i], target);
        }
    }
    // Outside the condition above, so the window closes even when no heart could be made.
    doDelay([this] { handler_closeTriggered(); }, CLOSE_AFTER);
}

void GetMoreLivesMapComponentViewer::removeFlyingHearts() {
    for (const auto& heart : _flying) heart->removeFromParent(true);
    _flying.clear();
}

void GetMoreLivesMapComponentViewer::hide() {
    GetMoreLivesComponentViewer::hide();
    // The hearts hang on the stage, not in this window, so hiding the window alone would leave
    // them there.
    removeFlyingHearts();
}

} // namespace wsp

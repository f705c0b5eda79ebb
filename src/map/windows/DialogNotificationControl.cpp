/*
 * Fills the quest popup's bound layout parts with texts and a picture fitted to its frame. Parts
 * that the layout lacks are skipped, and setContent can be called again because it takes out the
 * previous picture first.
 */
#include "map/windows/DialogNotificationControl.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void DialogNotificationControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_headerTf", _headerTf);
    bindings.bind("_infoTf", _infoTf);
    bindings.bind("_taskImg", _taskImg);
}

void DialogNotificationControl::setContent(const std::string& header, const std::string& message, TexturePtr picture) {
    if (_headerTf) _headerTf->setText(header);
    if (_infoTf) _infoTf->setText(message);
    if (!_taskImg) return;
    if (_picture) _picture->removeFromParent();
    _picture.reset();
    if (!picture) return;
    _picture = std::make_shared<Image>(picture);
    _picture->readjustSize();
    double frameW = _picture->width(), frameH = _picture->height();
    if (auto* group = dynamic_cast<LayoutGroup*>(_taskImg.get()); group != nullptr && group->explicitWidth() > 0) {
        frameW = group->explicitWidth();
        frameH = group->explicitHeight();
    }
    // Never enlarges. A 200 by 100 picture in a 100 by 100 frame gets min(1, 0.5, 1) = 0.5,
    // becomes 100 by 50 and stands at (0, 25).
    const double scale = std::min({1.0, frameW / std::max(1.0, _picture->width()), frameH / std::max(1.0, _picture->height())});
    _picture->setScale(scale);
    _picture->setPosition((frameW - _picture->width()) / 2, (frameH - _picture->height()) / 2);
    _taskImg->addChild(_picture);
}

} // namespace wsp

/*
 * Builds a cell from layers added in order: the invisible frame, the picture if there is one, and
 * the text on top.
 */
#include "map/windows/wheel/WheelRewardHintItem.h"

#include <string>

#include "data/WheelOfFortuneRewardProto.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"

namespace wsp {

WheelRewardHintItem::WheelRewardHintItem(const WheelOfFortuneRewardProto& sector, TexturePtr picture, BitmapFontPtr font) {
    // An invisible frame gives the cell its fixed size.
    auto frame = std::make_shared<Quad>(WIDTH, HEIGHT);
    frame->setAlpha(0);
    frame->setTouchable(false);
    addChild(frame);
    if (picture) {
        auto image = std::make_shared<Image>(std::move(picture));
        image->setTouchable(false);
        addChild(image);
    }
    // The weight is printed as it stands, without dividing by a total, so it reads as a share only
    // where the weights add up to 100.
    _text = std::make_shared<TextField>(WIDTH / 2, HEIGHT, std::to_string(sector.getWeight()) + "%", std::move(font), FONT_SIZE, COLOR);
    _text->setAutoScale(true);
    _text->setPosition(80, 4);
    _text->setTouchable(false);
    addChild(_text);
}

} // namespace wsp

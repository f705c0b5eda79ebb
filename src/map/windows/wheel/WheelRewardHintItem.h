#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp {

class TextField;
class WheelOfFortuneRewardProto;

// One cell of the odds window: the sector's picture at the top-left corner and its normal weight as
// a percentage beside it. The cell always reports 200 by 100, whatever it holds, so the rows stay
// even with pictures of any size.
class WheelRewardHintItem : public Sprite {
public:
    static constexpr double WIDTH = 200;
    static constexpr double HEIGHT = 100;
    static constexpr const char* FONT = "marvin_bitmap";
    static constexpr double FONT_SIZE = 36;
    static constexpr std::uint32_t COLOR = 0x98491A;

    WheelRewardHintItem(const WheelOfFortuneRewardProto& sector, TexturePtr picture, BitmapFontPtr font);

    double cellWidth() const { return WIDTH; }
    double cellHeight() const { return HEIGHT; }
    const std::shared_ptr<TextField>& text() const { return _text; }

private:
    std::shared_ptr<TextField> _text;
};

} // namespace wsp

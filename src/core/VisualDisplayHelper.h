#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/BitmapFont.h"

namespace wsp {

class DisplayObject;
class Quad;
class Scheduler;
class Stage;
class TextField;

// One outline of the display inspector: a 1-pixel rectangle around one object of the display tree
// with a label naming it. It remembers the object's y and visibility from the moment it was made,
// so whatever the inspector does to the object (hiding it, pushing it out of the way) can be undone
// by restore(). Only the lines and the label take the pointer: an outline around a whole screen must
// not swallow every touch of what lies inside it.
class VisualDisplayHelper {
public:
    static constexpr std::uint32_t LINE_COLOR = 0xEE3E41;
    static constexpr std::uint32_t HOVER_COLOR = 0x00FF00;
    static constexpr std::uint32_t ON_TOP_COLOR = 0x0000FF;
    static constexpr double FILL_ALPHA = 0.3;
    static constexpr double FONT_SIZE = 14;
    // Labels closer than this to the top of the stage go to its top; at its bottom they move up by it.
    static constexpr double EDGE = 40;

    // text: the target's line as the tree listing gives it; parent: the outline of the nearest
    // outlined ancestor, or null.
    VisualDisplayHelper(DisplayObject& target, std::string text, VisualDisplayHelper* parent, BitmapFontPtr font);
    ~VisualDisplayHelper();
    VisualDisplayHelper(const VisualDisplayHelper&) = delete;
    VisualDisplayHelper& operator=(const VisualDisplayHelper&) = delete;

    // Measures the target on the stage and draws the outline into overlay; done once.
    void draw(Sprite& overlay, const Stage& stage);
    // The label's text as it stands, and a new one (placed again against the stage's edges).
    const std::string& label() const { return _label; }
    void setLabel(std::string label);

    // Hidden, the outline hides its target too; shown, the target gets its remembered visibility.
    void setShown(bool shown);
    bool shown() const { return _shown; }
    void setHovered(bool hovered);
    bool hovered() const { return _hovered; }
    void setOnTop(bool onTop);
    bool onTop() const { return _onTop; }
    bool selected = false;

    // The vertical offset now and the one it is moving to; the target follows by the same amount
    // from its remembered y. moveTo tweens there (replacing a running move), setBonusY jumps.
    double bonusY() const { return _bonusY; }
    double targetBonusY() const { return _targetBonusY; }
    void moveTo(double bonusY, Scheduler& scheduler);
    void setBonusY(double bonusY);

    // The target back at its remembered y and visibility; the outline stops moving it.
    void restore(Scheduler* scheduler);

    DisplayObject& target() const { return *_target; }
    const std::string& text() const { return _text; }
    VisualDisplayHelper* parent() const { return _parent; }
    const Rectangle& rectangle() const { return _rect; }
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    std::uint32_t color() const;
    bool filled() const;
    double savedY() const { return _savedY; }
    bool savedVisible() const { return _savedVisible; }

private:
    void paint();
    void placeLabel();

    std::shared_ptr<DisplayObject> _target;
    std::string _text;
    VisualDisplayHelper* _parent;
    BitmapFontPtr _font;
    double _savedY;
    bool _savedVisible;
    Rectangle _rect;
    double _stageWidth = 0, _stageHeight = 0;
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Quad> _fill;
    std::shared_ptr<Quad> _lines[4];
    std::shared_ptr<Quad> _labelGround;
    std::shared_ptr<TextField> _labelField;
    std::string _label;
    double _bonusY = 0, _targetBonusY = 0;
    bool _shown = true, _hovered = false, _onTop = false;
};

} // namespace wsp

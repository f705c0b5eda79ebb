#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp {

class Button;
class Image;
class Quad;
class Sprite;
class TextField;

// PLACEHOLDER viewer shared by the story windows a scenario opens until the map windows exist
// (the cinema, the movie and the decor choice): over the whole stage, letterbox bars,
// a black cover, a text box low on the screen or a text in the middle, and up to three pictures
// to pick from with a button to confirm. A tap anywhere sends TAP; a picture sends PICK with its
// number (from 1) as the event's data and the button CONFIRM. Made from code, no layout.
class PlaceholderStoryWindowViewer : public BaseComponentViewer {
public:
    static constexpr const char* TAP = "storyTap";
    static constexpr const char* PICK = "storyPick";
    static constexpr const char* CONFIRM = "storyConfirm";
    static constexpr double BAR_HEIGHT = 72;
    static constexpr double BOX_HEIGHT = 132;
    static constexpr double PICTURE_SIZE = 150;

    PlaceholderStoryWindowViewer(const ComponentViewerArgs& args, BitmapFontPtr font);

    void show() override;
    void stageResized() override;
    std::string_view logName() const override { return "PlaceholderStoryWindowViewer"; }

    void setLetterbox(bool on);
    void setBlack(bool on);
    // The text in the middle of the screen; empty hides it.
    void setCentreText(const std::string& text);
    // The text box low on the screen with the speaker's name above it; empty hides it.
    void setBoxText(const std::string& speaker, const std::string& text);
    // Pictures to pick from (a missing texture draws a plain tile) and the one marked.
    void setPictures(const std::vector<TexturePtr>& pictures, int marked);
    void setTapEnabled(bool on);

    const std::shared_ptr<TextField>& centreText() const { return _centre; }
    const std::shared_ptr<TextField>& boxText() const { return _boxText; }
    const std::vector<std::shared_ptr<Button>>& pictures() const { return _pictures; }
    const std::shared_ptr<Button>& confirmButton() const { return _confirm; }

private:
    void updateCentreBand();
    void build();
    // Sizes and places the pieces for the stage's size.
    void place();
    double width() const;
    double height() const;

    BitmapFontPtr _font;
    std::shared_ptr<Button> _tapZone;
    std::shared_ptr<Quad> _tapZoneQuad;
    std::shared_ptr<Quad> _black;
    std::shared_ptr<Quad> _barTop;
    std::shared_ptr<Quad> _barBottom;
    std::shared_ptr<TextField> _centre;
    std::shared_ptr<Quad> _centreBand;
    std::shared_ptr<Sprite> _box;
    std::shared_ptr<TextField> _speaker;
    std::shared_ptr<TextField> _boxText;
    std::shared_ptr<Sprite> _picker;
    std::vector<std::shared_ptr<Button>> _pictures;
    std::vector<std::shared_ptr<Quad>> _marks;
    std::shared_ptr<Button> _confirm;
};

} // namespace wsp

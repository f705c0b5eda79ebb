#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/text/BitmapFont.h"

namespace wsp {

class Button;
class Sprite;
class TextField;
class TextInput;

// The developer panel's face: plain rectangles with text, no layout. A toggle opens a grey list of
// twenty action buttons in two columns; most open an input dialog over one reused text input,
// whose "accept" (or Enter) dispatches the action with the typed text and closes the list, and
// whose "cancel" fires nothing. The info text beside the toggle takes no touches.
class CheatComponentViewer : public BaseComponentViewer {
public:
    static constexpr double BUTTON_WIDTH = 150;
    static constexpr double BUTTON_HEIGHT = 40;
    static constexpr double GAP = 6;
    static constexpr double MARGIN = 10;

    // One button of the list: its label, its action and what its dialog asks (empty: no dialog).
    struct Action {
        std::string label;
        std::string id;
        std::string question;
    };
    static const std::vector<Action>& buttons();

    CheatComponentViewer(const ComponentViewerArgs& args, BitmapFontPtr font);
    ~CheatComponentViewer() override;

    void show() override;
    void hide() override;
    void resize() override;

    void setInfo(const std::string& text);
    const std::string& info() const;

    bool listOpen() const;
    bool dialogOpen() const { return _dialogAction != nullptr; }
    const std::string& dialogQuestion() const;
    TextInput& input() const { return *_input; }

    // What a touch on each control does, for scripts and tests as for the player.
    void toggle();
    void press(const std::string& action);
    void accept();
    void cancel();

protected:
    void rebuild() override;

private:
    std::shared_ptr<Button> makeButton(const std::string& label, double width, double height, std::uint32_t color);
    std::shared_ptr<TextField> makeText(double width, double height, const std::string& text, double size);
    void build();
    void placeToggle();
    void openDialog(const Action& action);
    void closeDialog();
    void onKey(const Event& event);

    BitmapFontPtr _font;
    std::shared_ptr<Button> _toggle;
    std::shared_ptr<TextField> _info;
    std::shared_ptr<Sprite> _list;
    std::shared_ptr<Sprite> _dialog;
    std::shared_ptr<Sprite> _retired;
    std::shared_ptr<TextField> _question;
    std::shared_ptr<TextInput> _input;
    const Action* _dialogAction = nullptr;
    ListenerId _keyListener = 0;
    bool _built = false;
    std::string _infoText = "info:";
};

} // namespace wsp

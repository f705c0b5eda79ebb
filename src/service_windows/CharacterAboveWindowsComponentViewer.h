#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"
#include "platform/geom/Point.h"
#include "platform/core/Value.h"

namespace wsp {

class QuavlePlayer;

// The animated character above the out-of-moves window and its follow-ups
// ("component_character_above_window"): stands at the layout's anchor `_leftBottomPos` (on a
// portrait stage at `_portraitPos` where the layout has one: there the level's booster bar
// spans the bottom edge), slides in
// from 400 pixels to its left as it fades in, steps aside the same way for the bank, and changes
// its looping idle animation, through a transition played once.
//
// The player comes from the level's GUI animation pool; when there is no pool (no level played
// yet) or the pool cannot make the clip, it is made from the window animation library, and
// without either the window shows no character (logged). A player is never given back: the next
// show takes another one. A layout without the anchor puts the character at the stage's lower
// left corner. The entry slide counts as the window's show animation, so the window is complete
// once she stands at her anchor.
class CharacterAboveWindowsComponentViewer : public BaseComponentViewer {
public:
    static constexpr double SLIDE_DISTANCE = 400;
    static constexpr double SHOW_TIME = 0.618;
    static constexpr double HIDE_TIME = 0.318;
    // Past full opacity, so the character is solid before the slide ends.
    static constexpr double SHOW_ALPHA = 1.5;

    // A player of the named clip from the level's pool; null, or an error, when it has none.
    using ClipSource = std::function<std::shared_ptr<QuavlePlayer>(const std::string& clipName)>;

    CharacterAboveWindowsComponentViewer(const ComponentViewerArgs& args, ClipSource pool);

    void init(const std::string& clipName, const Value& pos, const std::string& animation);
    void hideChar();
    void showChar();
    void changeIdleAnimation(const std::string& nextAnimation, const std::string& transitionAnimation);

    void hide() override;
    void stageResized() override;
    std::string_view logName() const override { return "CharacterAboveWindowsComponentViewer"; }

    const std::shared_ptr<QuavlePlayer>& character() const { return _character; }
    // Where the character stands when it is not aside.
    Point anchor() const;
    bool aside() const { return _aside; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<QuavlePlayer> makePlayer(const std::string& clipName);
    void play(const std::string& label, bool loop);
    void slideIn();
    // The entry slide is over (or cut short): the window's show is complete.
    void entered();

    ClipSource _pool;
    std::shared_ptr<DisplayObject> _leftBottomPos;
    std::shared_ptr<DisplayObject> _portraitPos;
    std::shared_ptr<QuavlePlayer> _character;
    bool _aside = false;
    bool _entering = false;
    SchedulerId _idleCall = 0;
};

} // namespace wsp

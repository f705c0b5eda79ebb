#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObject;
class TextField;

// The map's play button ("component_main_play"): the next level's number without its leading
// zeros (an ident of zeros only shows nothing) and, where the layout has one, the ruler event's
// mark. A layout without the number's text shows no number and says so once.
class PlayBtnComponentViewer : public BaseComponentViewer {
public:
    explicit PlayBtnComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    // Kept for the next show.
    void setLevel(const std::string& ident) { _level = ident; }
    void setShowRuler(bool show);

    const std::string& level() const { return _level; }
    const std::shared_ptr<TextField>& levelText() const { return _levelTf; }
    const std::shared_ptr<Button>& playButton() const { return _playBtn; }
    const std::shared_ptr<DisplayObject>& rulerIcon() const { return _rulerIcon; }
    std::string_view logName() const override { return "PlayBtnComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::string _level;
    bool _showRuler = false;
    bool _toldNoText = false;
    std::shared_ptr<TextField> _levelTf;
    std::shared_ptr<Button> _playBtn;
    std::shared_ptr<DisplayObject> _rulerIcon;
};

} // namespace wsp

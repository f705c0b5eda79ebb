#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class ContainerButton;
class HintPrototype;
class QuavlePlayer;
class TextField;

// The hints window's display ("component_hint"): one hint of the level at a time, its animation
// looping over its title and text, arrows that wrap around the list.
//
// A hint whose ident has no animation in the library still shows its texts: the window never
// fails on a hint the art does not cover yet.
class HintComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* CHANGE_HINT = "change_hint";

    explicit HintComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;

    void setCurrentHintsList(std::vector<std::shared_ptr<HintPrototype>> list);
    void step(int direction);

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<ContainerButton>& nextButton() const { return _nextBtn; }
    const std::shared_ptr<ContainerButton>& prevButton() const { return _prevBtn; }
    const std::shared_ptr<TextField>& header() const { return _headerTf; }
    const std::shared_ptr<TextField>& info() const { return _infoTf; }
    const std::shared_ptr<LayoutGroup>& bonusField() const { return _bonusField; }
    std::int32_t currentHintIndex() const { return _currentHintIndex; }

    std::string_view logName() const override { return "HintComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::string localized(const std::string& key) const;

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<ContainerButton> _nextBtn;
    std::shared_ptr<ContainerButton> _prevBtn;
    std::shared_ptr<LayoutGroup> _bonusField;
    std::shared_ptr<TextField> _headerTf;
    std::shared_ptr<TextField> _infoTf;

    std::vector<std::shared_ptr<HintPrototype>> _currentHintsList;
    std::int32_t _currentHintIndex = 0;
    std::shared_ptr<QuavlePlayer> _animation;
    ListenerId _nextListener = 0;
    ListenerId _prevListener = 0;
};

} // namespace wsp

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class Button;
class ControlTutorialText;
class DisplayObject;
class DisplayObjectContainer;
class QuavlePlayer;
class Scheduler;

// What the decor choice window shows of a change request: the prefix of its three pictures and
// the item's saved choice (the chosen variant's animation name), when it has one.
struct DecorChoiceRequest {
    std::string variantsImageIdent;
    std::optional<std::string> choice;
};

// The decor choice window's display ("component_decor_choice"): three variant buttons with their
// pictures, the glow on the selected one and OK. Sends "select" for every selection (the first one
// at show) and "complete" at OK. A saved choice selects its variant; none selects 1, or nothing in
// the tutorial mode, which hides OK, points arrows at the three pictures and shows the hint text
// until the first tap, then points once at OK. A saved choice not ending in 1, 2 or 3 selects 1.
class DecorChoiceComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* SELECT = "select";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* GLOW = "Decor_variation_glow";
    static constexpr const char* ARROW = "tutorial_arrow";
    static constexpr const char* HINT_TEXT = "tutorial_choose_kind_of_decoration";
    static constexpr double ARROW_BOB = 30;
    static constexpr double ARROW_TIME = 1;

    explicit DecorChoiceComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~DecorChoiceComponentViewer() override;

    void init(DecorChoiceRequest data, bool showTutorial);
    void show() override;
    void hide() override;

    int selectedVariant() const { return _selectedVariant; }
    bool decorHasSelect() const { return _decorHasSelect; }
    const std::array<std::shared_ptr<Button>, 3>& decorButtons() const { return _decor; }
    const std::shared_ptr<Button>& okButton() const { return _okButton; }
    const std::shared_ptr<QuavlePlayer>& glow() const { return _glow; }
    // The arrows over the three pictures, and the one over OK after the first tap.
    const std::vector<std::shared_ptr<DisplayObject>>& arrows() const { return _arrows; }
    const std::shared_ptr<DisplayObject>& okArrow() const { return _okArrow; }
    const std::shared_ptr<ControlTutorialText>& tutorialText() const { return _tutorialText; }
    std::string_view logName() const override { return "DecorChoiceComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    Scheduler* scheduler() const;
    void select(int variant);
    void onVariantTap(int variant);
    void onOk();
    std::shared_ptr<DisplayObject> pointAt(const DisplayObject& target);
    void removeArrow(const std::shared_ptr<DisplayObject>& arrow);
    void removeArrows();
    void removeTutorialText();
    void stopListening();

    std::array<std::shared_ptr<Button>, 3> _decor;
    std::array<std::shared_ptr<DisplayObjectContainer>, 3> _decorImgContainer;
    std::shared_ptr<Button> _okButton;

    DecorChoiceRequest _data;
    bool _tutorial = false;
    int _selectedVariant = 0;
    bool _decorHasSelect = false;
    std::shared_ptr<QuavlePlayer> _glow;
    std::vector<std::shared_ptr<DisplayObject>> _arrows;
    std::shared_ptr<DisplayObject> _okArrow;
    std::shared_ptr<ControlTutorialText> _tutorialText;
    std::array<ListenerId, 3> _decorListeners{};
    ListenerId _okListener = 0;
};

} // namespace wsp
